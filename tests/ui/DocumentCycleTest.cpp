// The document cycle: Open, memo edits, Save, Save as, Close, and the files they write.

#include "MeasurementFixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

// A MeasurementFixture with a helper that opens a file through the menu. It also holds the text of
// the save question asked before a measurement is closed or replaced.
class DocumentCycleTest : public MeasurementFixture {
  protected:
    // Opens a copy of a test file through File > Open.
    QString openCopy(const char* name, const QString& as) {
        // The example is copied under a temporary name, so saving never touches the example
        // itself.
        const QString copy = write(as, read(example(name)));
        // The queued name is what the faked file dialog returns to File > Open.
        dialogs.fileNames.push_back(copy);
        Control<QAction>("openAction").trigger();
        WaitForRead();
        EXPECT_EQ(form->Document().FileName(), copy);
        return copy;
    }
    static const QString question;
};

const QString DocumentCycleTest::question = QStringLiteral("File not saved. Save now?");

TEST_F(DocumentCycleTest, TitleAndModifiedThroughTheCycle) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond"));
    const QString first = openCopy("logger_example.csv", "first.csv");
    // Opening asks for exactly one file name and shows no message.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    for (const TAskedMessage& m : dialogs.asked)
        ADD_FAILURE() << "asked: " << m.text.toStdString();
    // This is Open's filter. The Save-as dialog uses a different one, which
    // SaveWithoutANameIsSaveAs checks.
    EXPECT_EQ(dialogs.fileRequests[0].filter,
              QStringLiteral("Lumisond File (*.csv);;All files (*)"));
    EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, QStringLiteral("csv"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond - first.csv"));
    EXPECT_FALSE(form->Document().Modified());
    EXPECT_TRUE(Control<QAction>("saveAsAction").isEnabled());

    // Editing the memo marks the document modified and adds " *" to the title.
    typeMemo(QStringLiteral("Lamp 3, distance 10 cm"));
    EXPECT_TRUE(form->Document().Modified());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond - first.csv *"));

    // Saving clears both the modified mark and the star.
    form->Document().Save();
    EXPECT_FALSE(form->Document().Modified());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond - first.csv"));
    // The worked example with the memo line the user added, byte for byte.
    EXPECT_EQ(read(first), read(example("written_example.csv")));

    // Save as onto an existing file: Cancel shows the dialog again, a new name is taken.
    typeMemo(QStringLiteral("changed"));
    const QString existing = write("existing.csv", "old");
    // Two names are queued. The first is the existing file, whose overwrite question gets Cancel;
    // the second is a name without a suffix.
    dialogs.fileNames = {existing, path("second")};
    dialogs.answers = {QMessageBox::Cancel};
    form->Document().SaveAs();
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File already exists. Overwrite?")), 1);
    EXPECT_EQ(read(existing), QByteArray("old"));
    // The "csv" default suffix turns "second" into second.csv.
    const QString second = path("second.csv");
    EXPECT_EQ(form->Document().FileName(), second);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond - second.csv"));
    EXPECT_FALSE(form->Document().Modified());
    // The memo is written between the lines SOM: and EOM, with CR LF line ends.
    EXPECT_TRUE(read(second).contains("SOM:\r\nchanged\r\nEOM\r\n"));

    // Save as onto an existing file, answered OK, overwrites it.
    dialogs.fileNames = {existing};
    // Ok to the overwrite question replaces the file's contents with the same bytes as second.csv.
    dialogs.answers = {QMessageBox::Ok};
    form->Document().SaveAs();
    EXPECT_EQ(read(existing), read(second));
    // Only the files the test made: no temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"existing.csv", "first.csv", "second.csv"}));

    // Close asks about an edited memo; No discards it.
    typeMemo(QStringLiteral("discarded"));
    // No to the save question discards the edit.
    dialogs.answers = {QMessageBox::No};
    // New closes the measurement: the name, the modified mark, the header, the rows, the memo and
    // the memo tab all go.
    form->Document().New();
    EXPECT_EQ(dialogs.CountAsked(question), 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond"));
    EXPECT_EQ(form->Document().FileName(), QString());
    EXPECT_FALSE(form->Document().Modified());
    EXPECT_FALSE(form->Document().Header().Loaded);
    EXPECT_EQ(form->Document().Table().RowCount(), 0);
    EXPECT_TRUE(MemoLines(&Control<QPlainTextEdit>("memoEditor")).isEmpty());
    EXPECT_FALSE(Control<QAction>("saveAction").isEnabled());
    EXPECT_FALSE(
        TViewStates::TabVisible(&Control<QTabWidget>("infoTabs"), &Control<QWidget>("memoTab")));
    EXPECT_FALSE(read(existing).contains("discarded"));
    // The header goes back to sample rate 1 and a blank decimal character.
    EXPECT_EQ(form->Document().Header().SampleRate, 1);
    EXPECT_EQ(form->Document().Header().Decimal, QChar(' '));
    EXPECT_EQ(form->Document().SampleInterval(), 0.5); // kept by Close
}

TEST_F(DocumentCycleTest, CloseWithYesSavesFirst) {
    const QString file = openCopy("logger_example.csv", "a.csv");
    typeMemo(QStringLiteral("kept"));
    // Yes writes the edited memo into the file before the file is closed.
    dialogs.answers = {QMessageBox::Yes};
    form->Document().New();
    EXPECT_TRUE(read(file).contains("SOM:\r\nkept\r\nEOM"));
    EXPECT_FALSE(form->Document().Header().Loaded);
}

TEST_F(DocumentCycleTest, SaveWithoutANameIsSaveAs) {
    openCopy("logger_example.csv", "a.csv");
    // An empty name turns Save into Save as, which asks for a name with its own filter.
    form->Document().SetFileName({});
    dialogs.fileNames = {path("named.csv")};
    form->Document().Save();
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[1].filter, QStringLiteral("CSV File (*.csv);;All Files (*)"));
    EXPECT_EQ(form->Document().FileName(), path("named.csv"));
    // An empty memo is written as SOM: followed directly by EOM, then an empty line and the column
    // header.
    EXPECT_TRUE(read(path("named.csv")).contains("SOM:\r\nEOM\r\n\r\nTime;Irradiance;\r\n"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond - named.csv"));
}

TEST_F(DocumentCycleTest, ReplacingAnEditedMeasurementAsksFirst) {
    const QString a = openCopy("logger_example.csv", "a.csv");
    const QString b = write("b.csv", read(example("written_example.csv")));

    typeMemo(QStringLiteral("saved on Yes"));
    dialogs.answers = {QMessageBox::Yes};
    // Yes saves a before b is opened.
    ASSERT_TRUE(OpenAndWait(b));
    EXPECT_EQ(dialogs.CountAsked(question), 1);
    EXPECT_TRUE(read(a).contains("saved on Yes"));
    EXPECT_EQ(form->Document().FileName(), b);

    typeMemo(QStringLiteral("dropped on No"));
    dialogs.answers = {QMessageBox::No};
    // No drops the edit, and a is opened again with the memo saved earlier.
    ASSERT_TRUE(OpenAndWait(a));
    EXPECT_EQ(dialogs.CountAsked(question), 2);
    EXPECT_FALSE(read(b).contains("dropped"));
    EXPECT_EQ(MemoLines(&Control<QPlainTextEdit>("memoEditor")), QStringList{"saved on Yes"});

    // A name that does not exist asks nothing and keeps the edited measurement.
    typeMemo(QStringLiteral("still here"));
    // A missing file makes OpenAndWait return false without asking. The edited measurement, its
    // name and its star stay as they were.
    EXPECT_FALSE(OpenAndWait(path("missing.csv")));
    EXPECT_EQ(dialogs.CountAsked(question), 2);
    EXPECT_TRUE(form->Document().Modified());
    EXPECT_EQ(form->Document().FileName(), a);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond - a.csv *"));
}

TEST_F(DocumentCycleTest, FailedSaveKeepsTheDocumentModified) {
    openCopy("logger_example.csv", "a.csv");
    typeMemo(QStringLiteral("edited"));
    // A snapshot of the whole measurement, compared after each failed save.
    const TMeasurementState before = state();
    // A folder that does not exist, and a name too long for the temporary file beside it.
    const QString longName = QString(246, QLatin1Char('n')) + QStringLiteral(".csv");
    const QString previous = write(longName, "previous contents");
    for (const QString& target : {path("no/such/folder/x.csv"), previous}) {
        form->Document().SetFileName(target);
        EXPECT_THROW(form->Document().Save(), std::runtime_error) << target.toStdString();
        // The name is put back before comparing, so the comparison shows that nothing else
        // changed.
        form->Document().SetFileName(before.fileName);
        EXPECT_EQ(state(), before);
    }
    // The existing long-named file keeps its old contents.
    EXPECT_EQ(read(previous), QByteArray("previous contents"));
    // Close whose save fails keeps the measurement open.
    form->Document().SetFileName(path("no/such/folder/x.csv"));
    // Yes makes Close save first. The save fails, so New throws and the measurement stays open and
    // modified.
    dialogs.answers = {QMessageBox::Yes};
    EXPECT_THROW(form->Document().New(), std::runtime_error);
    EXPECT_TRUE(form->Document().Header().Loaded);
    EXPECT_TRUE(form->Document().Modified());
}

TEST_F(DocumentCycleTest, MemoTextBeyondEightBitsIsSavedOnlyAfterAWarning) {
    const QString file = openCopy("logger_example.csv", "a.csv");
    const QByteArray original = read(file);
    // The euro sign lies outside 8-bit text, so saving first shows a warning.
    typeMemo(QString::fromUtf8("20 € per lamp"));
    // No to the warning writes nothing and leaves the document modified.
    dialogs.answers = {QMessageBox::No};
    form->Document().Save();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.asked[0].icon, QMessageBox::Warning);
    EXPECT_EQ(read(file), original);
    EXPECT_TRUE(form->Document().Modified());

    // Yes saves anyway, with the euro sign written as "?".
    dialogs.answers = {QMessageBox::Yes};
    form->Document().Save();
    EXPECT_TRUE(read(file).contains("SOM:\r\n20 ? per lamp\r\nEOM"));
    EXPECT_FALSE(form->Document().Modified());
}

TEST_F(DocumentCycleTest, WriteReadWriteIsByteIdentical) {
    // Every byte but the line ends in a memo line and in the cells, a memo line that opens
    // a quote, cells holding the separator, a quote and an 8-bit text.
    QByteArray everyByte;
    // The 256 byte values less CR and LF give 254 bytes for one memo line.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            everyByte += char(b);
    QByteArray file = read(example("written_example.csv"));
    // The memo line becomes four lines: one that opens an unclosed quote, one that looks like the
    // column header, the 254 bytes, and an empty line.
    file.replace("Lamp 3, distance 10 cm\r\n",
                 "\"an unclosed quote\r\nTime;Irradiance;\r\n" + everyByte + "\r\n\r\n");
    // A quoted cell that holds the separator is read back as "0;5".
    file.replace("0,5;1,5;", "\"0;5\";1,5;");
    // A doubled quote inside quotes makes the cell read as q with a leading quote.
    file.replace("1,0;0;", "\"\"\"q\";0;");
    // The length 8 keeps the NUL byte: five bytes of cell text followed by ";2;".
    file.replace("1,5;2;", QByteArray("\xb5s\0 \xff;2;", 8));
    const QString first = write("first.csv", file);
    ASSERT_TRUE(OpenAndWait(first));
    EXPECT_EQ(form->Document().Table().RowCount(), 4);
    EXPECT_EQ(form->Document().Table().Cell(1, 0), "0;5");
    // A string_view of length 5, so the comparison includes the NUL.
    EXPECT_EQ(form->Document().Table().Cell(3, 0), std::string_view("\xb5s\0 \xff", 5));
    EXPECT_EQ(MemoLines(&Control<QPlainTextEdit>("memoEditor")).size(), 4);
    // The file is written under a new name and compared byte for byte with the file that was read.
    ASSERT_TRUE(form->Document().SaveTo(path("second.csv")));
    EXPECT_EQ(read(path("second.csv")), file);
}

} // namespace
