// The central error handler: an error in a handler is shown and the program goes on.

#include "ui/about.h"
#include "support/FormFixture.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <stdexcept>

namespace {

class ErrorHandlingTest : public FormFixture {};

TEST_F(ErrorHandlingTest, ErrorInTimerAndMenuHandlersIsShownAndProgramGoesOn) {
    StartProgram();
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] { throw std::runtime_error("timer failed"); });
    QAction action;
    QObject::connect(&action, &QAction::triggered, [] { throw std::runtime_error("menu failed"); });
    timer.start(0);
    for (int i = 0; i < 5 && dialogs.asked.empty(); ++i)
        ProcessEvents();
    // A menu command runs inside event dispatch too.
    QMetaObject::invokeMethod(
        &action, [&] { action.trigger(); }, Qt::QueuedConnection);
    ProcessEvents();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("timer failed"));
    EXPECT_EQ(dialogs.asked[0].icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral("menu failed"));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ErrorHandlingTest, AboutOpensModallyWithTheVersion) {
    StartProgram();
    QString build;
    dialogs.onExec = [&](QDialog*) {
        build = AboutForm->Label7->text();
        return QDialog::Accepted;
    };
    form->About->trigger();
    EXPECT_EQ(dialogs.execCount, 1);
    EXPECT_EQ(build, QStringLiteral("Build: ") + ProgramVersionText());
    EXPECT_TRUE(dialogs.asked.empty()); // about.jpg was found
}

} // namespace
