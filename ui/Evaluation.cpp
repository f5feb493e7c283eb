// The evaluation of the whole measurement (information list) and of the zoom window
// (detail list), and the copy of the sample table.

#include "core/TableText.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementEvaluator.h"
#include "ui/Chart.h"
#include "ui/Main.h"

#include <QClipboard>
#include <QGuiApplication>

TResultLists& TMainForm::Results() const {
    return evaluator_->Lists();
}

void TMainForm::EvaluateMeasurement() {
    evaluator_->EvaluateAll(Decimal);
}

void TMainForm::EvaluateZoomWindow() {
    evaluator_->EvaluateWindow(RChart2->xAxis->range().lower, RChart2->xAxis->range().upper,
                               Decimal);
}

void TMainForm::RetranslateResults() {
    evaluator_->Retranslate();
}

void TMainForm::CopyToClipClick() {
    QGuiApplication::clipboard()->setText(SampleTableText(document_->Table()));
}
