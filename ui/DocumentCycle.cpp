// The pages of the open measurement, and the File menu's document commands handed to its
// document.

#include "logic/MeasurementDocument.h"
#include "logic/DriveRetrieval.h"
#include "logic/MeasurementEvaluator.h"
#include "logic/ProgramSettings.h"
#include "ui/Command.h"
#include "ui/GraphPage.h"
#include "ui/Main.h"
#include "ui/MeasurementInfoPage.h"
#include "ui/MeasurementReport.h"
#include "ui/MemoPage.h"
#include "ui/SampleTablePage.h"

#include <QAction>

// The order matters: the report takes the graph page, so graphPage_ must exist first, and all of
// them use document_ and evaluator_.
void TMainForm::CreateMeasurementPages() {
    infoPage_ = new TMeasurementInfoPage(MeasureTab, evaluator_->Lists());
    memoPage_ = new TMemoPage(MemoSheet, *document_);
    // The decimal setting is read each time the graph page asks, so a change to it applies from
    // then on.
    graphPage_ = new TGraphPage(Graph, *document_, *evaluator_, [this] { return Settings().Decimal(); });
    tablePage_ = new TSampleTablePage(Table, document_->Table());
    report_ = new TMeasurementReport(this, *document_, evaluator_->Lists(), *graphPage_);

    // The File menu's document commands; the tool buttons run the same actions.
    connect(Neu1, &QAction::triggered, this, Guarded(this, &TMainForm::NewMeasurementClick));
    // Each command runs guarded, so an error it throws is shown and does not pass through Qt's
    // action code.
    connect(ffnen1, &QAction::triggered, this, Guarded(this, &TMainForm::OpenMeasurementClick));
    connect(Speichern1, &QAction::triggered, this, Guarded(this, &TMainForm::SaveMeasurementClick));
    connect(Speichernunter1, &QAction::triggered, this,
            Guarded(this, &TMainForm::SaveMeasurementAsClick));
    connect(Drucken1, &QAction::triggered, this, Guarded(this, &TMainForm::PrintReportClick));
    connect(PDFexport1, &QAction::triggered, this, Guarded(this, &TMainForm::ExportReportPdfClick));
}

void TMainForm::NewMeasurementClick() {
    document_->New();
}

// Returns whether the document opened the file; EvaluateFile relies on this result.
bool TMainForm::OpenMeasurement(const QString& fileName) {
    return document_->Open(fileName);
}

void TMainForm::OpenMeasurementClick() {
    // An open click while the document is still reading is ignored.
    if (document_->Reading())
        return;
    ChooseAndOpenMeasurement();
}

void TMainForm::ChooseAndOpenMeasurement() {
    // The dialog starts on the logger's drive when one was found.
    document_->ChooseAndOpen(DriveRetrieval().DriveRoot());
}

void TMainForm::SaveMeasurementClick() {
    document_->Save();
}

void TMainForm::SaveMeasurementAsClick() {
    document_->SaveAs();
}

void TMainForm::PrintReportClick() {
    report_->Print();
}

void TMainForm::ExportReportPdfClick() {
    report_->ExportPdf();
}
