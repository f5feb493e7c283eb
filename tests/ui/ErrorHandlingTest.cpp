// The central error handler: an error in a handler is shown and the program goes on.

#include "support/FormFixture.h"
#include "ui/AboutDialog.h"
#include "ui/Command.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

namespace {

class ErrorHandlingTest : public FormFixture {};

TEST_F(ErrorHandlingTest, ErrorInTimerMenuAndButtonHandlersIsShownAndProgramGoesOn) {
    StartProgram();
    QTimer timer;
    timer.setSingleShot(true);
    // This handler throws without Guarded, and the checks below expect its error to be shown all
    // the same.
    QObject::connect(&timer, &QTimer::timeout, [] { throw std::runtime_error("timer failed"); });
    QAction action;
    // Guarded wraps the menu handler, so its exception ends up in a message box.
    QObject::connect(&action, &QAction::triggered,
                     Guarded([] { throw std::runtime_error("menu failed"); }));
    timer.start(0);
    // At most five passes of the event loop, stopping once the timer's message has been shown.
    for (int i = 0; i < 5 && dialogs.asked.empty(); ++i)
        ProcessEvents();
    // A command's error is shown before control returns into Qt's action and button code.
    action.trigger();
    Control<QComboBox>("sampleRate").setCurrentText(QStringLiteral("fast"));
    // The button's handler fails on the text "fast", as in SampleRateOutsideTheListIsNotSent.
    Control<QPushButton>("setSampleRateButton").click();
    // Three messages appear, in the order the failures happened, and the window is still shown
    // afterwards.
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("timer failed"));
    EXPECT_EQ(dialogs.asked[0].icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral("menu failed"));
    EXPECT_EQ(dialogs.asked[2].text, QStringLiteral("'fast' is not a valid integer value"));
    EXPECT_EQ(dialogs.asked[2].icon, QMessageBox::Critical);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ErrorHandlingTest, AboutOpensModallyWithTheVersion) {
    StartProgram();
    QString build;
    // The version label is read while the dialog is being executed.
    dialogs.onExec = [&](QDialog*) {
        build = DialogControl<QLabel>("aboutDialog", "versionLabel").text();
        return QDialog::Accepted;
    };
    Control<QAction>("aboutAction").trigger();
    // A single exec means the dialog was opened modally.
    EXPECT_EQ(dialogs.execCount, 1);
    EXPECT_EQ(build, QStringLiteral("Build: ") + ProgramVersionText());
    EXPECT_TRUE(dialogs.asked.empty()); // about.jpg was found
}

} // namespace
