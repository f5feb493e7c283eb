/*
 * Fills the container with a hidden verdict view above a three-column report list, then keeps both
 * current through two signals. Each InformationChanged from the result lists rewrites the list
 * from InformationCell, and each evaluated from the analysis hands the analysis and the current
 * decimal character to the verdict view.
 */
#include "ui/MeasurementInfoPage.h"

#include "core/MeasurementResults.h"
#include "logic/ExposureAnalysis.h"
#include "logic/ResultLists.h"
#include "ui/ListCells.h"
#include "ui/VerdictView.h"

#include <QTableWidget>
#include <QVBoxLayout>

TMeasurementInfoPage::TMeasurementInfoPage(QWidget* container, const TResultLists& lists,
                                           const TExposureAnalysis& analysis,
                                           std::function<QChar()> decimal)
    : QObject(container), lists_(lists), analysis_(analysis), decimal_(std::move(decimal)) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(2, 2, 2, 2);
    // The verdict first, where it is seen at once; hidden while no profile or target is in
    // use, and the list is as it always was.
    verdictView_ = new TVerdictView(container, QStringLiteral("info"));
    verdictView_->setContentsMargins(6, 4, 6, 4);
    verdictView_->hide();
    layout->addWidget(verdictView_);
    infoView_ = MakeReportList(container, "infoView", InformationRowCount, {117, 86, 70}, 16);
    infoView_->setFrameShape(QFrame::NoFrame);
    KeepValuesWhole(infoView_, TListWidth::FromLayout);
    // Value columns right-aligned, unit columns left-aligned.
    SetColumnAlignment(infoView_, 1, Qt::AlignRight);
    SetColumnAlignment(infoView_, 2, Qt::AlignLeft);
    layout->addWidget(infoView_);
    connect(&lists, &TResultLists::InformationChanged, this,
            &TMeasurementInfoPage::showInformation);
    // decimal_ is asked at each evaluation rather than once here, so a changed decimal setting
    // shows at the next verdict.
    connect(&analysis, &TExposureAnalysis::evaluated, this, &TMeasurementInfoPage::showVerdict);
}

// Every cell of every row is rewritten on each change, not only the changed ones, so the list
// always matches the lists as a whole.
void TMeasurementInfoPage::showInformation() {
    for (int row = 0; row < InformationRowCount; ++row)
        for (int column = 0; column < 3; ++column)
            SetCellText(infoView_, row, column, lists_.InformationCell(row, column));
}

void TMeasurementInfoPage::showVerdict() {
    verdictView_->Show(analysis_, decimal_());
}
