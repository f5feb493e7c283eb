// The measurement information page, the memo page and the sample table page.

#include "core/MeasurementResults.h"
#include "logic/MeasurementDocument.h"
#include "ui/Command.h"
#include "ui/ListCells.h"
#include "ui/Main.h"

#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

void TMainForm::CreateMeasurePages() {
    auto* info = new QVBoxLayout(MeasureTab);
    info->setContentsMargins(2, 2, 2, 2);
    InfoView = MakeReportList(MeasureTab, "InfoView", InformationRowCount, {117, 86, 70}, 16);
    InfoView->setFrameShape(QFrame::NoFrame);
    KeepValuesWhole(InfoView, TListWidth::FromLayout);
    info->addWidget(InfoView);

    auto* memo = new QVBoxLayout(MemoSheet);
    memo->setContentsMargins(2, 2, 2, 2);
    FileMemo = new QPlainTextEdit(MemoSheet);
    FileMemo->setObjectName(QStringLiteral("FileMemo"));
    FileMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->addWidget(FileMemo);

    auto* table = new QVBoxLayout(Table);
    table->setContentsMargins(2, 2, 2, 2);
    RL = new QTableView(Table);
    RL->setObjectName(QStringLiteral("RL"));
    RL->verticalHeader()->hide();
    RL->verticalHeader()->setDefaultSectionSize(18);
    RL->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    RL->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Room for the longer German column names.
    RL->horizontalHeader()->setDefaultSectionSize(130);
    RL->setSelectionBehavior(QAbstractItemView::SelectRows);
    RL->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed row heights keep scrolling instant over a million rows.
    RL->verticalHeader()->setMinimumSectionSize(18);
    RL->setModel(&document_->Table());
    table->addWidget(RL);

    // The File menu's document commands; the tool buttons run the same actions.
    connect(Neu1, &QAction::triggered, this, Guarded(this, &TMainForm::NewMeasurementClick));
    connect(ffnen1, &QAction::triggered, this, Guarded(this, &TMainForm::OpenMeasurementClick));
    connect(Speichern1, &QAction::triggered, this, Guarded(this, &TMainForm::SaveMeasurementClick));
    connect(Speichernunter1, &QAction::triggered, this,
            Guarded(this, &TMainForm::SaveMeasurementAsClick));
}
