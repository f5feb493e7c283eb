// Reading measurement files into the window: what a read shows, and that a read that fails
// changes nothing.

#include "MeasurementFixture.h"
#include "core/FileNames.h"

#include "logic/MeasurementDocument.h"
#include "ui/ReadProgressPanel.h"
#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture adding two builders of measurement files. They are in the program's own form, with "."
// as decimal character and "," as separator, and the tests below write them to disk and then read
// them into the window.
class FileReaderTest : public MeasurementFixture {
  protected:
    // A file of the program's own form with "." and ",", differing from the worked example
    // in every field, so that a partly taken over read would show.
    static QByteArray otherFile(const QByteArray& replace = {}, const QByteArray& by = {}) {
        // The Filename line carries the start date 20230101 and time 235959 that the failing cases
        // break. The table has two rows at 10 samples per second, and each line, including the
        // table header, ends in a trailing separator.
        QByteArray f = "Lumisond Data File\r\n\r\n"
                       "Lumisond SN 99 88 77 6655\r\n"
                       "Filename: 20230101\\235959.csv\r\n"
                       "Measurement range: 2500\r\n"
                       "Spectral range: UV-C\r\n"
                       "Unit: W/m2\r\n"
                       "Dose Unit: \r\n"
                       "Trigger threshold: 1.5\r\n"
                       "Sample Rate: 10 Samples per Second\r\n"
                       "Decimal: .\r\n"
                       "Seperator: ,\r\n"
                       "SOM:\r\nother memo\r\nEOM\r\n\r\n"
                       "Time,Irradiance,\r\n"
                       "0.0,7.5,\r\n"
                       "0.1,8.5,\r\n";
        // An empty replace returns the file unchanged. QByteArray::replace changes every
        // occurrence of the text.
        if (!replace.isEmpty()) {
            // Guards that the text to replace is really in the file; otherwise a failing case
            // would read the valid file and fail for the wrong reason.
            EXPECT_TRUE(f.contains(replace)) << replace.toStdString();
            f.replace(replace, by);
        }
        return f;
    }
    // The same file with rows more rows, of about 10 bytes each.
    static QByteArray bigFile_(int rows) {
        // The added rows follow the file's two rows, so bigFile_(40000) gives a table of 40002
        // rows.
        QByteArray big = otherFile();
        // Reserving ahead keeps the appends from reallocating the buffer over and over for large
        // row counts.
        big.reserve(big.size() + qsizetype(rows) * 12);
        for (int i = 0; i < rows; ++i)
            big += QByteArray::number(i) + ",1.5,\r\n";
        return big;
    }
};

// The header is checked field by field against the example file. StartTime is a fraction of a day:
// 10:15 gives 36900 / 86400. Duration is also a fraction of a day: 4 samples at 2 per second are 2
// s, or 4 / 172800, shown as "00:00:02" in the Sample Time row.
TEST_F(FileReaderTest, WorkedExample) {
    ASSERT_TRUE(OpenAndWait(example("logger_example.csv")));
    const TMeasurementHeader& h = form->Document().Header();
    EXPECT_EQ(h.SerialNumber, QStringLiteral("12 34 56 7890"));
    EXPECT_EQ(h.StartDate, 45366.0);
    EXPECT_DOUBLE_EQ(h.StartTime, (10 * 3600 + 15 * 60) / 86400.0);
    EXPECT_EQ(h.MeasuringRange, 20.0);
    EXPECT_EQ(h.SpectralRange, QStringLiteral("UV-A"));
    EXPECT_EQ(h.Unit, QString::fromUtf8("µW/cm2"));
    EXPECT_EQ(h.DoseUnit, QString::fromUtf8("µJ/cm2"));
    EXPECT_EQ(h.Threshold, 0.5);
    EXPECT_EQ(h.SampleRate, 2);
    EXPECT_EQ(form->Document().SampleInterval(), 0.5);
    EXPECT_DOUBLE_EQ(h.Duration, 4 / (2 * 86400.0));
    EXPECT_TRUE(h.Loaded);
    EXPECT_EQ(h.Decimal, QChar(','));
    EXPECT_EQ(h.Separator, QChar(';'));
    EXPECT_EQ(form->Settings().Decimal(), QChar(','));
    EXPECT_EQ(form->Settings().ColumnSeparator(), QChar(';'));
    EXPECT_EQ(FormatSettings.DecimalSeparator, QChar(','));
    // The dose unit field shows the unit with a leading blank, while the header holds it without
    // one.
    EXPECT_EQ(Control<QLineEdit>("doseUnit").text(), QString::fromUtf8(" µJ/cm2"));
    EXPECT_TRUE(MemoLines(&Control<QPlainTextEdit>("memoEditor")).isEmpty());

    const TMeasurementState s = state();
    EXPECT_EQ(s.names, (QStringList{"Time", "Irradiance"}));
    // The eight cells are the four rows of time and irradiance in row order. The times 0,0 / 0,5 /
    // 1,0 / 1,5 step by the SampleInterval of 0,5, and all values use the file's "," decimal
    // character.
    EXPECT_EQ(s.cells,
              (std::vector<std::string>{"0,0", "1,25", "0,5", "1,5", "1,0", "0", "1,5", "2"}));
    // The date is formatted in the system locale's short form, so the expected Date row holds
    // under any locale.
    const QString date = QLocale::system().toString(QDate(2024, 3, 15), QLocale::ShortFormat);
    const QStringList rows[] = {{"Sensor", "UV-A", ""},
                                {"", "", ""},
                                {"Date", date, ""},
                                {"Time", "10:15:00", ""},
                                {"", "", ""},
                                {"Trigger threshold", "0,5", QString::fromUtf8("µW/cm2")},
                                {"Sample rate", "2", ""},
                                {"Sample Time", "00:00:02", ""}};
    // The info list is flat, three texts per row (label, value, unit), so mid(r * 3, 3) is row r.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(s.info.mid(r * 3, 3), rows[r]) << "info row " << r + 1;

    // No " *" after the name, because a fresh read is not modified.
    EXPECT_EQ(s.title, QStringLiteral("Lumisond - logger_example.csv"));
    EXPECT_EQ(s.fileName, example("logger_example.csv"));
    EXPECT_FALSE(s.modified);
    EXPECT_TRUE(s.measurePageShown);
    EXPECT_TRUE(
        TViewStates::TabVisible(&Control<QTabWidget>("infoTabs"), &Control<QWidget>("memoTab")));
    EXPECT_TRUE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("tableTab")));
    EXPECT_EQ(Control<QTabWidget>("infoTabs").currentWidget(), &Control<QWidget>("measurementTab"));
    EXPECT_EQ(Control<QTabWidget>("dataTabs").currentWidget(), &Control<QWidget>("graphTab"));
    EXPECT_TRUE(Control<QAction>("saveAction").isEnabled());
}

// The file's Spectral range line is empty. Read after the example, the header keeps "UV-A" from
// the earlier read; only after New() does the same read give an empty range. The file's empty Dose
// Unit line then gives J/m2 for its W/m2 unit.
TEST_F(FileReaderTest, SpectralRangeOfAnEmptyLine) {
    const QString empty = write("empty.csv", otherFile("Spectral range: UV-C", "Spectral range: "));
    ASSERT_TRUE(OpenAndWait(example("logger_example.csv")));
    ASSERT_TRUE(OpenAndWait(empty));
    EXPECT_EQ(form->Document().Header().SpectralRange, QStringLiteral("UV-A"));
    form->Document().New();
    ASSERT_TRUE(OpenAndWait(empty));
    EXPECT_EQ(form->Document().Header().SpectralRange, QString());
    EXPECT_EQ(form->Document().Header().DoseUnit, QStringLiteral("J/m2"));
}

TEST_F(FileReaderTest, FailedReadsChangeNothing) {
    struct Case {
        const char* name;
        QByteArray replace, by;
        const char* message; // part of the error text
    };
    const Case cases[] = {
        {"bad date", "20230101", "20230132", "'20230132' is not a valid date"},
        {"time part not a number", "235959", "23x959", "is not a valid integer"},
        {"bad number", "Trigger threshold: 1.5", "Trigger threshold: 1,5",
         "'1,5' is not a valid floating point value"},
        {"rate 0", "Sample Rate: 10 ", "Sample Rate: 0 ", "at least 1 sample per second"},
        {"rate without blank", "Sample Rate: 10 Samples per Second", "Sample Rate: 10",
         "is not a valid integer"},
        {"short line 11", "Decimal: .", "Decimal:", "Line 11"},
        {"short line 12", "Seperator: ,", "Seperator:", "Line 12"},
        {"cell not a number", "0.1,8.5,", "0.1,8x5,",
         "'8x5' is not a valid floating point value (table row 2)"},
        // Bytes that would cut or break the message are shown escaped.
        {"cell with a NUL", "0.1,8.5,", QByteArray("0.1,8\0x5,", 9),
         "'8\\x00x5' is not a valid floating point"},
        {"header value with control bytes", "Trigger threshold: 1.5",
         "Trigger threshold: 1\x01\x7f", "'1\\x01\\x7f' is not a valid floating point"},
        {"cell too long", "0.1,8.5,", "0.1," + QByteArray(255, '1') + "x,",
         "A cell in table row 2 is longer than 255 characters"},
    };
    // The state to keep is that of a loaded measurement, so a failed read that cleared it would
    // show up.
    ASSERT_TRUE(OpenAndWait(example("logger_example.csv")));
    const TMeasurementState before = state();
    for (const Case& c : cases) {
        // Every case writes over the same bad.csv.
        const QString bad = write(QStringLiteral("bad.csv"), otherFile(c.replace, c.by));
        dialogs.asked.clear();
        EXPECT_FALSE(OpenAndWait(bad)) << c.name;
        // Exactly one dialog per failing read: the error, and no further question.
        ASSERT_EQ(dialogs.asked.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.asked.back().icon, QMessageBox::Critical) << c.name;
        EXPECT_TRUE(dialogs.asked.back().text.contains(QLatin1String(c.message)))
            << c.name << ": " << dialogs.asked.back().text.toStdString();
        EXPECT_EQ(state(), before) << c.name;
    }
    // A missing file says so and changes nothing either.
    EXPECT_FALSE(OpenAndWait(path("missing.csv")));
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("Sorry, could not find the file.")), 1);
    EXPECT_EQ(dialogs.asked.back().caption, QStringLiteral("Information"));
    EXPECT_EQ(state(), before);
}

// Each of these is refused before anything is read. A pipe without a writer could keep a read
// waiting forever, and /dev/zero never ends. The fed pipe shows that the refusal does not depend
// on whether the content would read.
TEST_F(FileReaderTest, FoldersDevicesAndPipesAreRefusedAtOnce) {
    ASSERT_TRUE(OpenAndWait(example("logger_example.csv")));
    const TMeasurementState before = state();
    const QString silentPipe = path("silent.fifo");
    const QString fedPipe = path("fed.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(silentPipe).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fedPipe).constData(), 0600), 0);
    // A writer that has already put a whole valid file into the pipe.
    const int writer = ::open(QFile::encodeName(fedPipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const QByteArray valid = otherFile();
    ASSERT_EQ(::write(writer, valid.constData(), static_cast<size_t>(valid.size())), valid.size());
    // dir.path() is the test folder itself.
    for (const QString& name : {silentPipe, fedPipe, QStringLiteral("/dev/zero"), dir.path()}) {
        dialogs.asked.clear();
        EXPECT_FALSE(OpenAndWait(name)) << name.toStdString();
        ASSERT_EQ(dialogs.asked.size(), 1u) << name.toStdString();
        EXPECT_TRUE(
            dialogs.asked.back().text.contains(QStringLiteral("is a folder, a device or a pipe")))
            << dialogs.asked.back().text.toStdString();
        EXPECT_EQ(state(), before) << name.toStdString();
    }
    ::close(writer);
}

// The file name holds bytes that are not valid UTF-8, so a name converted to QString and back the
// usual way would not find the file again.
TEST_F(FileReaderTest, ANameThatIsNotUtf8OpensAndSavesUnderItself) {
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/Messung \xe9t\xe9.csv";
    // O_EXCL makes sure this call creates the file rather than reusing one.
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray bytes = otherFile();
    ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(fd);
    // FileNameFromNative and NativeFileName must round-trip the raw bytes exactly, which the next
    // line checks.
    const QString name = FileNameFromNative(latin1);
    EXPECT_EQ(NativeFileName(name), latin1);

    // The file dialog gives the name in Qt's own conversion, with U+FFFD for each byte.
    dialogs.fileNames.push_back(QFile::decodeName(latin1));
    Control<QAction>("openAction").trigger();
    WaitForRead();
    // The document holds the round-tripping form of the name, not the lossy one the dialog handed
    // over.
    EXPECT_EQ(form->Document().FileName(), name);
    // The title shows each byte that is not UTF-8 as a \x escape.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond - Messung \\xe9t\\xe9.csv"));
    EXPECT_EQ(MemoLines(&Control<QPlainTextEdit>("memoEditor")), QStringList{"other memo"});
    typeMemo(QStringLiteral("saved under the same name"));
    form->Document().Save();
    EXPECT_FALSE(form->Document().Modified());
    // The same file was written, no other one made.
    std::vector<QByteArray> names;
    DIR* folder = ::opendir(QFile::encodeName(dir.path()).constData());
    ASSERT_NE(folder, nullptr);
    while (const dirent* entry = ::readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(folder);
    EXPECT_EQ(names, std::vector<QByteArray>{"Messung \xe9t\xe9.csv"});
    QFile same;
    // The file is reopened by its raw bytes and handed to QFile as a descriptor, so no name
    // conversion takes part.
    const int again = ::open(latin1.constData(), O_RDONLY);
    ASSERT_GE(again, 0);
    ASSERT_TRUE(same.open(again, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_TRUE(same.readAll().contains("saved under the same name"));
}

// Only the table header is changed, "Time" to "time", so the reader finds no data. Unlike the
// failures above, this read ends with no measurement at all and a header back at its defaults,
// SampleRate 1.
TEST_F(FileReaderTest, FileWithoutDataEndsWithNoMeasurement) {
    ASSERT_TRUE(OpenAndWait(example("logger_example.csv")));
    const QString noData = write("nodata.csv", otherFile("Time,Irradiance,", "time,Irradiance,"));
    EXPECT_FALSE(OpenAndWait(noData));
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File does not contain data!")), 1);
    const TMeasurementState s = state();
    EXPECT_FALSE(s.loaded);
    EXPECT_TRUE(s.cells.empty());
    EXPECT_TRUE(s.memo.isEmpty());
    EXPECT_EQ(s.fileName, QString());
    EXPECT_EQ(s.title, QStringLiteral("Lumisond"));
    EXPECT_FALSE(s.modified);
    EXPECT_FALSE(s.measurePageShown);
    EXPECT_FALSE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("tableTab")));
    EXPECT_FALSE(Control<QAction>("saveAction").isEnabled());
    EXPECT_EQ(form->Document().Header().SampleRate, 1);
}

TEST_F(FileReaderTest, NothingReplacesTheMeasurementDuringARead) {
    const QString bigFile = write("big.csv", bigFile_(40000));
    const QString small = write("small.csv", otherFile());
    ASSERT_TRUE(OpenAndWait(example("logger_example.csv")));
    // OpenMeasurement returns once the read has started, before it ends.
    ASSERT_TRUE(form->OpenMeasurement(bigFile));
    // The read runs off the window's thread: the window takes events meanwhile, but nothing
    // that would read another file or change the measurement.
    EXPECT_TRUE(form->Document().Reading());
    for (QAction* a : {&Control<QAction>("closeFileAction"), &Control<QAction>("openAction"),
                       &Control<QAction>("saveAction"), &Control<QAction>("saveAsAction")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(Control<QPlainTextEdit>("memoEditor").isReadOnly());
    // A second read while one runs is refused with an exception.
    EXPECT_THROW(form->OpenMeasurement(small), std::runtime_error);
    // Neither New() nor the disabled open action may touch the example while the read runs; the
    // header and file name stay those of the example.
    form->Document().New();
    Control<QAction>("openAction").trigger();
    EXPECT_TRUE(form->Document().Header().Loaded);
    EXPECT_EQ(form->Document().FileName(), example("logger_example.csv"));
    WaitForRead();
    // The disabled open action asked for no file.
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_FALSE(form->Document().Reading());
    EXPECT_EQ(form->Document().Table().RowCount(), 40002);
    EXPECT_EQ(form->Document().FileName(), bigFile);
    EXPECT_TRUE(form->Document().Header().Loaded);
    for (QAction* a : {&Control<QAction>("closeFileAction"), &Control<QAction>("openAction"),
                       &Control<QAction>("saveAction"), &Control<QAction>("saveAsAction")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(Control<QPlainTextEdit>("memoEditor").isReadOnly());
}

// A long read is cancelled with the Cancel button beside the progress bar or with Esc; the
// measurement shown before stays whole, with its file name, title and modified flag.
TEST_F(FileReaderTest, ACancelledReadLeavesThePreviousMeasurement) {
    // 3,000,000 rows keep the read going long enough to be cancelled.
    const QString bigFile = write("big.csv", bigFile_(3000000));
    ASSERT_TRUE(OpenAndWait(example("logger_example.csv")));
    typeMemo(QStringLiteral("edited"));
    ASSERT_TRUE(form->Document().Modified());
    const TMeasurementState before = state();
    ASSERT_EQ(before.title, QStringLiteral("Lumisond - logger_example.csv *"));
    // The window must be active for the Esc key press to reach it.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The worker is held a quarter through the table until the user has cancelled, so that
    // the cancel surely comes in the middle of the read.
    form->ReadProgressPanel().SetDelayMs(0);
    QSemaphore held, cancelled;
    std::atomic<bool> heldThisRead{false};
    form->Document().SetWorkerProgressHook([&](double share) {
        if (share >= 0.25 && !heldThisRead.exchange(true)) {
            held.release();
            cancelled.acquire();
        }
    });
    for (const bool byKey : {false, true}) {
        heldThisRead = false;
        QSignalSpy cancelledSpy(&form->Document(), &TMeasurementDocument::readCancelled);
        QSignalSpy completed(&form->Document(), &TMeasurementDocument::readCompleted);
        // The save question before the read is answered No: the edit stays unsaved.
        ASSERT_TRUE(form->OpenMeasurement(bigFile));
        ASSERT_TRUE(WaitUntil([&] { return held.available() > 0; })) << byKey;
        // Takes the token back, so the next pass waits for its own hold.
        held.acquire();
        // The bar shows how far the read got: a quarter of the table's 75 %.
        ASSERT_TRUE(WaitUntil([&] {
            const auto* cancel = form->findChild<QPushButton*>(QStringLiteral("readCancel"));
            const auto* bar = form->findChild<QProgressBar*>(QStringLiteral("readProgress"));
            return cancel && cancel->isVisible() && bar->isVisible() && bar->value() >= 18;
        })) << byKey;
        if (byKey)
            QTest::keyClick(form, Qt::Key_Escape);
        else
            Control<QPushButton>("readCancel").click();
        // Only now is the worker let go, so it finds the read already cancelled.
        cancelled.release();
        WaitForRead();
        EXPECT_EQ(cancelledSpy.count(), 1) << byKey;
        EXPECT_EQ(completed.count(), 0) << byKey;
        EXPECT_FALSE(Control<QProgressBar>("readProgress").isVisible());
        EXPECT_FALSE(Control<QPushButton>("readCancel").isVisible());
        EXPECT_EQ(state(), before) << byKey;
        EXPECT_TRUE(Control<QAction>("saveAction").isEnabled());
        EXPECT_FALSE(Control<QPlainTextEdit>("memoEditor").isReadOnly());
    }
    // One save question per pass, two passes.
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File not saved. Save now?")), 2);
}

} // namespace
