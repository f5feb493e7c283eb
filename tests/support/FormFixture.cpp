#include "support/FormFixture.h"

#include "app/Forms.h"
#include "app/global.h"
#include "measurement/Measurement.h"
#include "measurement/SampleTable.h"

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
