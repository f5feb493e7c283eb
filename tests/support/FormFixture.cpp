#include "support/FormFixture.h"

#include "app/Forms.h"
#include "app/global.h"

#include <QCoreApplication>
#include <QTest>

void FormFixture::SetUp() {
    QSettings().clear();
    QSettings().sync();
    FormatSettings = SystemFormatSettings();
    ServiceMode = false;
    DeviceConnected = false;
}

void FormFixture::TearDown() { EndProgram(); }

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
