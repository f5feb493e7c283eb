// The File menu's document commands, handed to the open measurement's document.

#include "logic/MeasurementDocument.h"
#include "ui/Main.h"

void TMainForm::NewMeasurementClick() {
    document_->New();
}

bool TMainForm::OpenMeasurement(const QString& fileName) {
    return document_->Open(fileName);
}

void TMainForm::OpenMeasurementClick() {
    if (document_->Reading())
        return;
    ChooseAndOpenMeasurement();
}

void TMainForm::ChooseAndOpenMeasurement() {
    // The dialog starts on the logger's drive when one was found.
    document_->ChooseAndOpen(DriveLetter);
}

void TMainForm::SaveMeasurementClick() {
    document_->Save();
}

void TMainForm::SaveMeasurementAsClick() {
    document_->SaveAs();
}
