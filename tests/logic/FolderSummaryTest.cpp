// The folder summary as the window runs it: the files it looks at, progress from the worker
// threads, and a cancelled run that says so and sums up nothing further.

#include "logic/FolderSummary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

namespace {

// A temporary folder holding five copies of the example measurement, some in a subfolder, a hidden
// folder or under a hidden name, plus notes.txt that is no measurement; QTemporaryDir removes it
// all after each test.
class FolderSummaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkpath creates sub and sub/.hidden in one call.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("sub/.hidden")));
        // b.csv is copied before a.csv, so the sorted order the tests expect cannot come from
        // creation order.
        for (const char* name : {"b.csv", "a.csv", "sub/c.csv", "sub/.hidden/d.csv", ".e.csv"})
            copy(QString::fromLatin1(name));
        QFile notes(dir_.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("notes");
    }
    void copy(const QString& name) {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(LUMI_TEST_DATA "/logger_example.csv"), dir_.filePath(name)));
    }
    // Files gives full paths; relative names compare independently of where the temporary folder
    // lies.
    QStringList relative(const QStringList& files) const {
        QStringList names;
        for (const QString& file : files)
            names.append(QDir(dir_.path()).relativeFilePath(file));
        return names;
    }

    QTemporaryDir dir_;
};

TEST_F(FolderSummaryTest, FilesLeaveOutHiddenOnesAndSubfoldersUnlessAsked) {
    EXPECT_EQ(relative(TFolderSummary(dir_.path(), false).Files()),
              (QStringList{"a.csv", "b.csv", "notes.txt"}));
    EXPECT_EQ(relative(TFolderSummary(dir_.path(), true).Files()),
              (QStringList{"a.csv", "b.csv", "notes.txt", "sub/c.csv"}));
}

// The callback may come from several worker threads, hence the atomic counter and the mutex around
// the set; four files mean total 4 and each n from 1 to 4 exactly once.
TEST_F(FolderSummaryTest, ProgressCountsEveryFileOnce) {
    TFolderSummary summary(dir_.path(), true);
    const QStringList files = summary.Files();
    std::mutex lock;
    std::set<int> done;
    std::atomic<int> calls{0};
    const TFolderSummaryResult result = summary.Run(files, [&](int n, int total) {
        ++calls;
        EXPECT_EQ(total, 4);
        const std::lock_guard guard(lock);
        done.insert(n);
    });
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(done, (std::set<int>{1, 2, 3, 4}));
    EXPECT_FALSE(result.Cancelled);
    // The three csv files are summed up in the order of the file list, and notes.txt counts as not
    // a measurement rather than unreadable.
    ASSERT_EQ(result.Summaries.size(), 3u);
    EXPECT_EQ(result.Summaries[2].ShownFile, QStringLiteral("sub/c.csv"));
    ASSERT_EQ(result.NotMeasurements.size(), 1u);
    EXPECT_EQ(result.NotMeasurements[0].File, dir_.filePath(QStringLiteral("notes.txt")));
    EXPECT_TRUE(result.Unreadable.empty());
}

TEST_F(FolderSummaryTest, ShownFilesAreRelativeToAFolderGivenRelatively) {
    // `lumisond --summary folder` from the folder's parent.
    const QString workingFolder = QDir::currentPath();
    // The working folder is restored right after Run, before the expectations; a failed setCurrent
    // ends the test before anything changes.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(dir_.path()).absolutePath()));
    const TFolderSummaryResult result =
        TFolderSummary(QFileInfo(dir_.path()).fileName(), true).Run();
    QDir::setCurrent(workingFolder);
    QStringList shown;
    for (const TMeasurementSummary& s : result.Summaries)
        shown.append(s.ShownFile);
    // Sorted because this test does not rely on the run's order.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"a.csv", "b.csv", "sub/c.csv"}));
}

TEST_F(FolderSummaryTest, CancelledRunSumsUpNoFurtherFile) {
    TFolderSummary summary(dir_.path(), true);
    const QStringList files = summary.Files();
    // Cancelled from within the run, as the window's Cancel does while files are read: the
    // files begun are finished, no other is begun.
    std::atomic<int> calls{0};
    // Cancel comes from the first progress call, so files already begun still finish but fewer
    // than four are handled.
    const TFolderSummaryResult result = summary.Run(files, [&](int, int) {
        ++calls;
        summary.Cancel();
    });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_LT(calls, 4);
    // Each finished file gives exactly one progress call and one entry, either a summary or a
    // non-measurement.
    EXPECT_EQ(static_cast<int>(result.Summaries.size() + result.NotMeasurements.size()), calls);
}

} // namespace
