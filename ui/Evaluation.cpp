// The evaluation of the whole measurement (information list) and of the zoom window
// (detail list), and the copy of the sample table.

#include "core/TableText.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementEvaluator.h"
#include "logic/ProgramSettings.h"
#include "ui/GraphPage.h"
#include "ui/Main.h"

#include <QClipboard>
#include <QGuiApplication>

TResultLists& TMainForm::Results() const {
    return evaluator_->Lists();
}

void TMainForm::EvaluateMeasurement() {
    evaluator_->EvaluateAll(Settings().Decimal());
}

void TMainForm::ShowGraph() {
    graphPage_->ShowCurve();
    SetMeasurementCommandsEnabled(true);
}

void TMainForm::EvaluateZoomWindow() {
    graphPage_->EvaluateZoomWindow();
}

void TMainForm::RetranslateResults() {
    evaluator_->Retranslate();
}

void TMainForm::CopyToClipClick() {
    QGuiApplication::clipboard()->setText(SampleTableText(document_->Table()));
}
