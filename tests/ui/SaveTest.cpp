// Saving when something goes wrong: a save that fails at any step leaves the previous file
// whole and the document modified; memo lines that would end the memo read back whole.

#include "MeasurementFixture.h"
#include "core/SaveTarget.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The point at which TFailingTarget fails; at every other step it passes the call on to the real
// target.
enum class Step { Open, FirstWrite, SecondWrite, Flush, Commit };

// The real target, made to fail at one step as a full disk or a lost drive would.
class TFailingTarget final : public TSaveTarget {
  public:
    // Wraps the real file target for the same path, so every step that does not fail really
    // writes.
    TFailingTarget(const QString& path, Step step)
        : real_(CreateFileSaveTarget(path)), step_(step) {}
    // Short-circuits, so when Open is the failing step the real target is never opened.
    bool Open() override { return step_ != Step::Open && real_->Open(); }
    bool Write(std::string_view bytes) override {
        // Every call is counted, the failing one included. SecondWrite fails the second call only
        // after the first has reached the real target.
        ++writes_;
        if ((step_ == Step::FirstWrite && writes_ == 1) ||
            (step_ == Step::SecondWrite && writes_ == 2))
            return false;
        return real_->Write(bytes);
    }
    bool Flush() override { return step_ != Step::Flush && real_->Flush(); }
    bool Commit() override { return step_ != Step::Commit && real_->Commit(); }
    // Fixed text; the tests check the thrown message for "Cannot write the file", not for this.
    QString ErrorString() const override { return QStringLiteral("the test's failure"); }

  private:
    std::unique_ptr<TSaveTarget> real_;
    Step step_;
    int writes_ = 0;
};

class SaveTest : public MeasurementFixture {
  protected:
    void TearDown() override {
        // An empty factory is set before the fixture's teardown, so no later save uses a failing
        // target.
        SetSaveTargetFactory({});
        MeasurementFixture::TearDown();
    }
    // Every entry of a folder, hidden ones (a temporary file) included.
    static QStringList entries(const QString& folder) {
        // Hidden files are listed too, so a temporary file left by a failed save would show up.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
    // A measurement large enough to be written in more than one piece.
    QByteArray largeFile() const {
        QByteArray f = read(example("written_example.csv"));
        // Without 8000 extra rows the save might take a single write, and the SecondWrite case
        // could not fail.
        for (int i = 0; i < 8000; ++i)
            f += QByteArray::number(i) + ",5;1,25;\r\n";
        return f;
    }
};

TEST_F(SaveTest, ASaveFailingAtAnyStepLeavesTheFileAndTheEdits) {
    const QString file = write("a.csv", largeFile());
    ASSERT_TRUE(OpenAndWait(file));
    typeMemo(QStringLiteral("edited"));
    const TMeasurementState before = state();
    const QByteArray original = read(file);
    const struct {
        const char* name;
        Step step;
    } cases[] = {{"open", Step::Open},
                 {"first write", Step::FirstWrite},
                 {"a later write", Step::SecondWrite},
                 {"flush", Step::Flush},
                 {"commit", Step::Commit}};
    for (const auto& c : cases) {
        // The factory is replaced for each case; the lambda refers to the current case by
        // reference.
        SetSaveTargetFactory(
            [&](const QString& path) { return std::make_unique<TFailingTarget>(path, c.step); });
        for (const bool saveAs : {false, true}) {
            // Save As is answered with new.csv; the folder listing below shows it was not left
            // behind.
            if (saveAs)
                dialogs.fileNames = {path("new.csv")};
            try {
                saveAs ? form->Document().SaveAs() : form->Document().Save();
                // Reached only if the save returned without throwing.
                ADD_FAILURE() << c.name << ": no error";
            } catch (const std::runtime_error& e) {
                EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(
                    QStringLiteral("Cannot write the file")))
                    << c.name << ": " << e.what();
            }
            // After each failure the document state, the original bytes and the folder listing
            // must all be unchanged.
            EXPECT_EQ(state(), before) << c.name << (saveAs ? " (save as)" : "");
            EXPECT_EQ(read(file), original) << c.name;
            EXPECT_EQ(entries(dir.path()), QStringList{"a.csv"}) << c.name;
        }
    }
    // Once writing works again, the same edits are saved.
    SetSaveTargetFactory({});
    // With the default factory back, the edited memo is written as a SOM ... EOM block and the
    // document is no longer modified.
    form->Document().Save();
    EXPECT_FALSE(form->Document().Modified());
    EXPECT_TRUE(read(file).contains("SOM:\r\nedited\r\nEOM\r\n"));
    EXPECT_EQ(entries(dir.path()), QStringList{"a.csv"});
}

TEST_F(SaveTest, AFullDiskLeavesTheFileWhole) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir mountPoint;
    const QByteArray where = mountPoint.path().toLocal8Bit();
    // A 64 KB tmpfs lets the test fill the disk; without root or mount support the test is
    // skipped.
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    struct TUnmount {
        QByteArray where;
        // Detaches the mount when the test leaves this scope, including on an ASSERT's early
        // return.
        ~TUnmount() { ::umount2(where.constData(), MNT_DETACH); }
    } unmount{where};

    const QString file = mountPoint.filePath(QStringLiteral("a.csv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(read(example("logger_example.csv")));
    }
    ASSERT_TRUE(OpenAndWait(file));
    // The rest of the file system filled up.
    const QString filler = mountPoint.filePath(QStringLiteral("filler"));
    {
        QFile f(filler);
        // Unbuffered, so each block reaches the file system and the loop ends on the first short
        // or failed write.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (f.write(block) == block.size()) {
        }
    }
    // A 3000-character memo makes the file need more room than the full disk has left.
    typeMemo(QString(3000, QLatin1Char('m')));
    const TMeasurementState before = state();
    const QByteArray original = read(file);
    try {
        form->Document().Save();
        ADD_FAILURE() << "a save on a full disk reported no error";
    } catch (const std::runtime_error& e) {
        // The error must name the file.
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(QStringLiteral("a.csv"))) << e.what();
    }
    EXPECT_EQ(read(file), original);
    EXPECT_EQ(state(), before);
    // The trailing " *" in the title shows the document is still marked modified.
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" *")));
    // Only the original and the filler remain: no temporary file.
    EXPECT_EQ(entries(mountPoint.path()), (QStringList{"a.csv", "filler"}));

    // With room again the save goes through.
    ASSERT_TRUE(QFile::remove(filler));
    form->Document().Save();
    EXPECT_FALSE(form->Document().Modified());
    EXPECT_TRUE(read(file).contains(QByteArray(3000, 'm')));
}

TEST_F(SaveTest, MemoLinesThatWouldEndTheMemoAreToldAndReadBackWhole) {
    const QString file = write("a.csv", read(example("logger_example.csv")));
    ASSERT_TRUE(OpenAndWait(file));
    const QByteArray original = read(file);
    // "EOM" and "\EOM" alone on a line are the lines that would end the memo. "Time;note" contains
    // the column separator.
    const QStringList memo = {"before", "EOM", "Time;note", "\\EOM", "EOM", "after"};
    typeMemo(memo.join(QLatin1Char('\n')));
    // Answering No to the warning cancels the save, so neither the file nor the modified flag
    // changes.
    dialogs.answers = {QMessageBox::No};
    form->Document().Save();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(dialogs.asked[0].text.contains(QStringLiteral("\"EOM\"")))
        << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(read(file), original);
    EXPECT_TRUE(form->Document().Modified());

    dialogs.answers = {QMessageBox::Yes};
    form->Document().Save();
    EXPECT_FALSE(form->Document().Modified());
    // The cells are kept from before reopening, so the check shows the memo lines did not leak
    // into the data.
    const std::vector<std::string> cells = state().cells;
    form->Document().New();
    ASSERT_TRUE(OpenAndWait(file));
    EXPECT_EQ(MemoLines(&Control<QPlainTextEdit>("memoEditor")), memo);
    EXPECT_EQ(state().cells, cells);
}

} // namespace
