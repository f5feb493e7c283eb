// The graph page: the overview chart above, the "Details" group with the detail list and
// the zoom chart below.

#include "app/ListCells.h"
#include "app/Main.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qcustomplot.h>

// Builds the graph tab. The overview chart and the Details box each get stretch 1, so they share
// the page's spare height equally. Inside the box, the list keeps a fixed width and the zoom chart
// takes the rest.
void TMainForm::CreateGraphPage() {
    auto* page = new QVBoxLayout(Graph);
    page->setContentsMargins(2, 2, 2, 2);
    RChart1 = new QCustomPlot(Graph);
    RChart1->setObjectName(QStringLiteral("RChart1"));
    RChart1->setMinimumHeight(200);
    page->addWidget(RChart1, 1);

    DetailsBox = new QGroupBox(QStringLiteral("Details"), Graph);
    DetailsBox->setObjectName(QStringLiteral("DetailsBox"));
    auto* details = new QHBoxLayout(DetailsBox);
    details->setContentsMargins(4, 4, 4, 4);
    DetailList = MakeReportList(DetailsBox, "DetailList", 9, {74, 101, 65}, 24);
    // The fixed width is the sum of the three column widths given to MakeReportList just above,
    // plus 4. If a column width changes there, this sum must change with it.
    DetailList->setFixedWidth(74 + 101 + 65 + 4);
    DetailList->setFrameShape(QFrame::NoFrame);
    RChart2 = new QCustomPlot(DetailsBox);
    RChart2->setObjectName(QStringLiteral("RChart2"));
    RChart2->setMinimumSize(215, 200);
    details->addWidget(DetailList);
    // Stretch 1 gives the zoom chart all the width left beside the fixed-width list. Its minimum
    // size keeps it usable when the window is narrow.
    details->addWidget(RChart2, 1);
    page->addWidget(DetailsBox, 1);
}
