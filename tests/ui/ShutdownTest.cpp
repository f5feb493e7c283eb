// The end of the program: the save question and the settings written.

#include "logic/MeasurementDocument.h"
#include "support/FormFixture.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QSettings>

namespace {

class ShutdownTest : public FormFixture {
  protected:
    // Clears the modified flag before the fixture's own teardown, so that teardown meets an
    // unmodified document whatever state a test left behind.
    void TearDown() override {
        if (form)
            form->Document().SetModified(false);
        FormFixture::TearDown();
    }
};

TEST_F(ShutdownTest, ExitWithEditedMemoAsksOnceAndWritesSettings) {
    // Both ways out, the Exit action and closing the window, must ask the save question exactly
    // once and still write the settings; clearing the settings first makes their presence prove
    // this run wrote them.
    for (bool byExit : {false, true}) {
        SCOPED_TRACE(byExit ? "Exit" : "close");
        QSettings().clear();
        dialogs.asked.clear();
        StartProgram();
        form->Document().SetModified(true);
        // Answering No to the save question lets the shutdown go on without saving.
        dialogs.answers.push_back(QMessageBox::No);
        if (byExit)
            Control<QAction>("exitAction").trigger();
        else
            form->close();
        EndProgram();
        EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File not saved. Save now?")), 1);
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Question"));
        EXPECT_TRUE(QSettings().contains(QStringLiteral("Position/Width")));
        EXPECT_TRUE(QSettings().contains(QStringLiteral("Setup/Sprache")));
    }
}

TEST_F(ShutdownTest, FailedSaveAtExitKeepsTheWindowOpen) {
    StartProgram();
    ASSERT_TRUE(OpenAndWait(QStringLiteral(LUMI_TEST_DATA "/written_example.csv")));
    // Saving into a folder that does not exist fails: Yes answers the save question, Ok the
    // critical error that follows, and the window must stay open with the document still modified.
    form->Document().SetFileName(QStringLiteral("/no-such-folder/measurement.csv"));
    form->Document().SetModified(true);
    dialogs.answers = {QMessageBox::Yes, QMessageBox::Ok};
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Document().Modified());
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].icon, QMessageBox::Critical);
    // The next attempt asks again; declining closes the window.
    dialogs.answers = {QMessageBox::No};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File not saved. Save now?")), 2);
}

// Without edits no question is asked, and the window state is still written.
TEST_F(ShutdownTest, UnmodifiedMeasurementClosesWithoutQuestion) {
    StartProgram();
    EndProgram();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(QSettings().contains(QStringLiteral("Position/State")));
}

} // namespace
