#include "ui/MeasurementInfoPage.h"

#include "core/MeasurementResults.h"
#include "logic/ResultLists.h"
#include "ui/ListCells.h"

#include <QTableWidget>
#include <QVBoxLayout>

TMeasurementInfoPage::TMeasurementInfoPage(QWidget* container, const TResultLists& lists)
    : QObject(container), lists_(lists) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(2, 2, 2, 2);
    infoView_ = MakeReportList(container, "infoView", InformationRowCount, {117, 86, 70}, 16);
    infoView_->setFrameShape(QFrame::NoFrame);
    KeepValuesWhole(infoView_, TListWidth::FromLayout);
    // Value columns right-aligned, unit columns left-aligned.
    SetColumnAlignment(infoView_, 1, Qt::AlignRight);
    SetColumnAlignment(infoView_, 2, Qt::AlignLeft);
    layout->addWidget(infoView_);
    connect(&lists, &TResultLists::InformationChanged, this,
            &TMeasurementInfoPage::showInformation);
}

void TMeasurementInfoPage::showInformation() {
    for (int row = 0; row < InformationRowCount; ++row)
        for (int column = 0; column < 3; ++column)
            SetCellText(infoView_, row, column, lists_.InformationCell(row, column));
}
