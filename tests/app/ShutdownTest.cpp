// The end of the program: the save question and the settings written.

#include "measurement/Measurement.h"
#include "support/FormFixture.h"

#include <QAction>
#include <QSettings>

namespace {

class ShutdownTest : public FormFixture {
  protected:
    // Clears FileModified after every test, so an unsaved flag left by a failed case cannot make
    // the next test's shutdown ask the save question.
    void TearDown() override {
        FileModified = false;
        FormFixture::TearDown();
    }
};

TEST_F(ShutdownTest, ExitWithEditedMemoAsksOnceAndWritesSettings) {
    // The same shutdown runs once through the Exit action and once by closing the form. Each run
    // starts from cleared settings and no recorded questions, so neither path can pass on what the
    // other left behind.
    for (bool byExit : {false, true}) {
        SCOPED_TRACE(byExit ? "Exit" : "close");
        QSettings().clear();
        dialogs.asked.clear();
        StartProgram();
        FileModified = true;
        // The queued No answers the save question, so the program ends without saving and the test
        // can check that the question came exactly once.
        dialogs.answers.push_back(QMessageBox::No);
        if (byExit)
            form->Beenden1->trigger();
        else
            form->close();
        EndProgram();
        EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File not saved. Save now?")), 1);
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Question"));
        EXPECT_TRUE(QSettings().contains(QStringLiteral("Position/Width")));
        EXPECT_TRUE(QSettings().contains(QStringLiteral("Setup/Sprache")));
        FileModified = false;
    }
}

TEST_F(ShutdownTest, UnmodifiedMeasurementClosesWithoutQuestion) {
    StartProgram();
    EndProgram();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(QSettings().contains(QStringLiteral("Position/State")));
}

} // namespace
