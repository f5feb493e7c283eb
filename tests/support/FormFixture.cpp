/*
 * Each test starts from an emptied settings store and the system number format. StartProgram
 * builds and shows the windows; EndProgram, which TearDown also runs, closes and frees them. The
 * wait helpers keep the event loop running until a document read ends or a condition holds.
 */
#include "support/FormFixture.h"

#include "core/FormatSettings.h"
#include "core/SampleTable.h"

#include "logic/MeasurementDocument.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

void FormFixture::SetUp() {
    // Clearing and then syncing writes the emptied store, so windows created later read nothing
    // left by an earlier test.
    QSettings().clear();
    QSettings().sync();
    FormatSettings = SystemFormatSettings();
}

void FormFixture::TearDown() {
    EndProgram();
}

void FormFixture::CreateWindows() {
    windows = std::make_unique<TProgramWindows>();
    form = &windows->MainWindow();
}

void FormFixture::StartProgram() {
    CreateWindows();
    form->show();
    ProcessEvents();
}

void FormFixture::EndProgram() {
    // Without windows this returns at once, so TearDown after an earlier EndProgram, or in a test
    // that never started, does nothing.
    if (!form)
        return;
    form->close();
    windows.reset();
    form = nullptr;
}

void FormFixture::ProcessEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool FormFixture::OpenAndWait(const QString& fileName) {
    QSignalSpy ended(&form->Document(), &TMeasurementDocument::readEnded);
    QSignalSpy completed(&form->Document(), &TMeasurementDocument::readCompleted);
    if (!form->OpenMeasurement(fileName))
        return false;
    // The read may already have ended inside OpenMeasurement; the spy then holds the signal and no
    // wait is needed.
    if (ended.isEmpty() && !ended.wait(60000)) {
        ADD_FAILURE() << "the read of " << fileName.toStdString() << " did not end";
        return false;
    }
    return !completed.isEmpty() && form->Document().Header().Loaded;
}

void FormFixture::WaitForRead() {
    if (!form || !form->Document().Reading())
        return;
    QSignalSpy ended(&form->Document(), &TMeasurementDocument::readEnded);
    if (!ended.wait(60000))
        ADD_FAILURE() << "the read did not end";
}

bool FormFixture::WaitUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}
