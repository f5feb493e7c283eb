#include "support/FormFixture.h"

#include "ui/Forms.h"
#include "core/global.h"
#include "core/Measurement.h"
#include "core/SampleTable.h"

#include <QCoreApplication>
#include <QTest>

void FormFixture::SetUp() {
    // The open measurement as at program start, whatever an earlier test left.
    MeasurementHeader = Daten();
    SampleInterval = MeasuringRange = 0;
    CurrentFileName.clear();
    FileModified = false;
    SampleTable().Clear();
    QSettings().clear();
    QSettings().sync();
    FormatSettings = SystemFormatSettings();
    ServiceMode = false;
    DeviceConnected = false;
}

void FormFixture::TearDown() {
    EndProgram();
}

void FormFixture::StartProgram() {
    CreateForms();
    form = MainForm;
    form->show();
    ProcessEvents();
}

void FormFixture::EndProgram() {
    if (!form)
        return;
    form->close();
    DestroyForms();
    form = nullptr;
}

void FormFixture::ProcessEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
