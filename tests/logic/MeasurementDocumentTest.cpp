// The document's file reads, without a window: each read ends with exactly one of completed,
// missing, failed or cancelled, and only a completed read hands values over.

#include "logic/MeasurementDocument.h"
#include "logic/UserPrompts.h"

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a complete measurement file with the given number of rows "i,1.5,". With rows = 2 they
// are "0,1.5," and "1,1.5,".
QByteArray measurementFile(int rows) {
    QByteArray f = "Lumisond Data File\r\n\r\n"
                   "Lumisond SN 99 88 77 6655\r\n"
                   "Filename: 20230101\\235959.csv\r\n"
                   "Measurement range: 2500\r\n"
                   "Spectral range: UV-C\r\n"
                   "Unit: W/m2\r\n"
                   "Dose Unit: J/m2\r\n"
                   "Trigger threshold: 1.5\r\n"
                   "Sample Rate: 10 Samples per Second\r\n"
                   "Decimal: .\r\n"
                   "Seperator: ,\r\n"
                   "SOM:\r\nEOM\r\n\r\n"
                   "Time,Irradiance,\r\n";
    for (int i = 0; i < rows; ++i)
        f += QByteArray::number(i) + ",1.5,\r\n";
    return f;
}

// Prompts without a window: every question is answered No, messages are kept.
class TQuietPrompts : public TUserPrompts {
  public:
    // Every question is answered No and no file is ever chosen, so a test never blocks on a
    // dialog.
    bool Ask(TQuestion, const QString&, const QString&) override { return false; }
    void Inform(const QString& text) override { messages.append(text); }
    void ShowError(const QString& text) override { messages.append(text); }
    QString ChooseFileToOpen(const TFileDialogRequest&) override { return {}; }
    QString ChooseFileToSave(const TFileDialogRequest&) override { return {}; }
    QStringList messages;
};

class MeasurementDocumentTest : public ::testing::Test {
  protected:
    // The QFile closes when it leaves scope, so the bytes are on disk before the path is returned.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Starts a read and waits for its end; the one end signal that came, by name.
    QString readToEnd(const QString& fileName) {
        // The spies exist before StartRead, so no end signal can slip by unrecorded.
        QSignalSpy ended(&document, &TMeasurementDocument::readEnded);
        QSignalSpy completed(&document, &TMeasurementDocument::readCompleted);
        QSignalSpy missing(&document, &TMeasurementDocument::readMissing);
        QSignalSpy failed(&document, &TMeasurementDocument::readFailed);
        QSignalSpy cancelled(&document, &TMeasurementDocument::readCancelled);
        EXPECT_TRUE(document.StartRead(fileName));
        EXPECT_TRUE(ended.wait(60000));
        EXPECT_FALSE(document.Reading());
        // Exactly one of the four outcomes must have been signalled for this read.
        EXPECT_EQ(completed.count() + missing.count() + failed.count() + cancelled.count(), 1);
        if (!failed.isEmpty())
            lastError = failed.first().at(1).toString();
        return !completed.isEmpty() ? "completed"
               : !missing.isEmpty() ? "missing"
               : !failed.isEmpty()  ? "failed"
                                    : "cancelled";
    }

    // Takes each completed read over, as the window does.
    void takeOverReads() {
        // The document is the context object, so the connection ends with it. A read is completed
        // only if TakeOverRead accepts the column names.
        QObject::connect(&document, &TMeasurementDocument::readCompleted, &document,
                         [this](const QString& fileName) {
                             if (document.TakeOverRead({"Time", "Irradiance"}))
                                 document.CompleteRead(fileName);
                         });
    }

    QTemporaryDir dir;
    TQuietPrompts prompts;
    TMeasurementDocument document{prompts};
    QString lastError;
};

TEST_F(MeasurementDocumentTest, EachReadEndsOnce) {
    takeOverReads();
    EXPECT_EQ(readToEnd(write("good.csv", measurementFile(5))), "completed");
    EXPECT_EQ(document.Table().RowCount(), 5);
    // A file that does not exist ends as missing, not as failed.
    EXPECT_EQ(readToEnd(dir.filePath("missing.csv")), "missing");
    QByteArray bad = measurementFile(2);
    // Spoils the number in the first data row, so the read fails there.
    bad.replace("0,1.5,", "0,1x5,");
    EXPECT_EQ(readToEnd(write("bad.csv", bad)), "failed");
    EXPECT_EQ(lastError, "'1x5' is not a valid floating point value (table row 1)");
    // A folder path cannot be read as a file and ends as failed.
    EXPECT_EQ(readToEnd(dir.path()), "failed");
}

TEST_F(MeasurementDocumentTest, ACancelledReadHandsNothingOver) {
    takeOverReads();
    const QString small = write("small.csv", measurementFile(3));
    ASSERT_EQ(readToEnd(small), "completed");
    // Marks the small measurement as modified, which the cancelled read must leave as it is.
    document.EditMemo({"kept"});
    // 2,000,000 rows, so the read is still running when the hook holds it.
    const QString big = write("big.csv", measurementFile(2000000));
    // Held halfway until it is cancelled; a second read is refused meanwhile.
    QSemaphore held, go;
    // At half or more of the file, the hook signals held and then blocks on go. This gives the
    // test a known point where the read is still running.
    document.SetWorkerProgressHook([&](double share) {
        if (share >= 0.5) {
            held.release();
            go.acquire();
        }
    });
    QSignalSpy progress(&document, &TMeasurementDocument::readProgress);
    QSignalSpy ended(&document, &TMeasurementDocument::readEnded);
    QSignalSpy cancelled(&document, &TMeasurementDocument::readCancelled);
    QSignalSpy completed(&document, &TMeasurementDocument::readCompleted);
    ASSERT_TRUE(document.StartRead(big));
    // Waits up to 60 s for the read to reach halfway.
    ASSERT_TRUE(held.tryAcquire(1, 60000));
    EXPECT_TRUE(document.Reading());
    // A second read is refused while one is running.
    EXPECT_FALSE(document.StartRead(big));
    // Cancelled while the read is held, so it sees the cancel once go lets it continue.
    document.CancelRead();
    go.release();
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(completed.count(), 0);
    // The measurement read before is open as it was.
    EXPECT_EQ(document.Table().RowCount(), 3);
    EXPECT_EQ(document.FileName(), small);
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(document.MemoLines(), QStringList{"kept"});
    EXPECT_TRUE(document.Header().Loaded);
    EXPECT_EQ(document.Header().SampleRate, 10);
    EXPECT_EQ(document.Title(), "Lumisond - small.csv *");
    ASSERT_FALSE(progress.isEmpty());
    // The read stopped before reporting 100.
    EXPECT_LT(progress.last().at(0).toInt(), 100);
}

// The title follows the open measurement, its file and the modified flag.
TEST_F(MeasurementDocumentTest, Title) {
    QSignalSpy titles(&document, &TMeasurementDocument::titleChanged);
    QSignalSpy modified(&document, &TMeasurementDocument::modifiedChanged);
    // With no measurement open, the title is just the name.
    EXPECT_EQ(document.Title(), "Lumisond");
    TMeasurementHeader loaded;
    loaded.Loaded = true;
    document.SetHeader(loaded);
    document.SetFileName(dir.filePath("m.csv"));
    EXPECT_EQ(document.Title(), "Lumisond - m.csv");
    document.SetModified(true);
    // Set twice, but modifiedChanged comes only once, so the signal fires only on a real change.
    document.SetModified(true);
    EXPECT_EQ(document.Title(), "Lumisond - m.csv *");
    EXPECT_EQ(modified.count(), 1);
    ASSERT_FALSE(titles.isEmpty());
    // The newest title carries the file name and the "*" for a modified measurement.
    EXPECT_EQ(titles.last().at(0).toString(), "Lumisond - m.csv *");
}

} // namespace
