// The settings store: defaults, encodings, the window position and the language choice.

#include "core/FormatSettings.h"
#include "logic/Language.h"
#include "logic/ProgramSettings.h"
#include "logic/RecentFiles.h"
#include "support/FormFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <functional>

namespace {

class SettingsTest : public FormFixture {
  protected:
    // Reads through a default QSettings, the same store the program uses.
    static QVariant stored(const QString& key) { return QSettings().value(key); }
    static void store(const QString& key, const QVariant& value) {
        QSettings s;
        // Synced at once, so the next read by the program sees the value.
        s.setValue(key, value);
        s.sync();
    }
};

TEST_F(SettingsTest, EmptyStoreGivesTheDefaults) {
    StartProgram();
    // The system's separators, compared with what the program reports when OSSep is in effect.
    const TFormatSettings os = SystemFormatSettings();
    EXPECT_TRUE(form->Settings().SeparatorsFromSystem());
    // OSSep replaces the stored characters by the operating system's.
    EXPECT_EQ(form->Settings().Decimal(), os.DecimalSeparator);
    EXPECT_EQ(form->Settings().ColumnSeparator(), os.ListSeparator);
    // The stored default folder text is kept as it is.
    EXPECT_EQ(form->Settings().IniFolder(), QStringLiteral("c:\\"));
    EXPECT_TRUE(Control<QAction>("englishAction").isChecked());
    EXPECT_EQ(GetCurrentLanguage(), QStringLiteral("en"));
    EXPECT_FALSE(form->isMaximized());
    // Default position (0, 0).
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    // The stored default 530 x 640 is raised to the window's minimum.
    EXPECT_EQ(form->size(), QSize(800, 660));
    // The number format is left at "." and ":" by the reading.
    EXPECT_EQ(FormatSettings.DecimalSeparator, QChar('.'));
    EXPECT_EQ(FormatSettings.TimeSeparator, QChar(':'));
}

TEST_F(SettingsTest, SetupValuesAreReadAsStored) {
    struct Case {
        const char* decimal;
        const char* seperator;
        const char* ossep;
        QChar expectDecimal;
        QChar expectSeperator;
        bool expectOSSep;
    };
    // The expected values for empty entries.
    const QChar osDecimal = SystemFormatSettings().DecimalSeparator;
    const QChar osList = SystemFormatSettings().ListSeparator;
    const Case cases[] = {
        {";x", ",", "0", ';', ',', false}, // only the first character counts
        {",", ";", "0", ',', ';', false},
        {"", "", "0", osDecimal, osList, false}, // empty values take the system's characters
        {",", ";", "abc", ',', ';', true},       // a boolean that is no number: default true
        {",", ";", "7", ',', ';', true},         // any number but 0 is true
    };
    StartProgram();
    for (const auto& c : cases) {
        store("Setup/Decimal", QString::fromUtf8(c.decimal));
        store("Setup/Seperator", QString::fromUtf8(c.seperator));
        store("Setup/OSSep", QString::fromUtf8(c.ossep));
        // Read again after each case's values have been stored.
        form->ReadSettings(false);
        EXPECT_EQ(form->Settings().Decimal(), c.expectDecimal) << c.decimal;
        EXPECT_EQ(form->Settings().ColumnSeparator(), c.expectSeperator) << c.seperator;
        EXPECT_EQ(form->Settings().SeparatorsFromSystem(), c.expectOSSep) << c.ossep;
    }
}

TEST_F(SettingsTest, ReadingEndsServiceMode) {
    StartProgram();
    // ReadSettings always leaves service mode off, even if it was on before.
    form->Settings().SetServiceMode(true);
    form->ReadSettings(false);
    EXPECT_FALSE(form->Settings().ServiceMode());
}

TEST_F(SettingsTest, WrittenEncodings) {
    StartProgram();
    form->Settings().SetSeparatorsFromSystem(false);
    form->Settings().SetSeparators(',', ';');
    form->Settings().SetIniFolder(QStringLiteral("/data/lumisond"));
    // Booleans are written as "0" and "1", and the language as "1" for English.
    form->WriteSettings(false);
    EXPECT_EQ(stored("Setup/Decimal").toString(), QStringLiteral(","));
    EXPECT_EQ(stored("Setup/Seperator").toString(), QStringLiteral(";"));
    EXPECT_EQ(stored("Setup/OSSep").toString(), QStringLiteral("0"));
    EXPECT_EQ(stored("Setup/Sprache").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored("Setup/Pfad").toString(), QStringLiteral("/data/lumisond"));
    // Without the position, the position section is not written.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Position/Width")));
}

// Position values stored as text: "900" reads as 900. "abc" falls back to 640 and is raised to the
// minimum 660, and "yes" reads as not maximised.
TEST_F(SettingsTest, StringTypedWidthIsReadAndKeptAsText) {
    store("Position/Width", QStringLiteral("900"));
    store("Position/Height", QStringLiteral("abc"));
    store("Position/State", QStringLiteral("yes"));
    StartProgram();
    EXPECT_EQ(form->width(), 900);
    EXPECT_EQ(form->height(), 660); // malformed: default 640, raised to the minimum
    // A state that is no number takes its default: not maximised.
    EXPECT_FALSE(form->isMaximized());
    // Writes the position as well; the width comes back as text "900" and the height as 660.
    form->WriteSettings(true);
    EXPECT_EQ(stored("Position/Width").toString(), QStringLiteral("900"));
    EXPECT_EQ(stored("Position/Height").toInt(), 660);
}

TEST_F(SettingsTest, MaximisedAtShutdownIsRestoredMaximised) {
    StartProgram();
    form->move(40, 50);
    form->resize(900, 700);
    form->showMaximized();
    // Lets the maximise take effect before the program ends and writes its settings.
    ProcessEvents();
    EndProgram();
    // State "1" marks the window as maximised. Left, top, width and height hold the normal
    // geometry (40, 50, 900, 700), which the next start restores under the maximised window.
    EXPECT_EQ(stored("Position/State").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored("Position/Left").toInt(), 40);
    EXPECT_EQ(stored("Position/Top").toInt(), 50);
    EXPECT_EQ(stored("Position/Width").toInt(), 900);
    EXPECT_EQ(stored("Position/Height").toInt(), 700);

    StartProgram();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->normalGeometry().size(), QSize(900, 700));
}

TEST_F(SettingsTest, BrokenStoreIsReplacedOnceAndKeptBeside) {
    const QString file = QSettings().fileName();
    const QString backup = file + QStringLiteral(".bak");
    const QString replaced =
        QStringLiteral("The settings file could not be read and has been replaced by a new "
                       "one. The old file was kept as \"%1\".")
            .arg(backup);
    const QByteArray garbage = "[Setup\nDecimal=,\n\x01\xff[[ ==\n";
    // Two ways to break the store: content that cannot be parsed, and a folder where the file
    // should be. Each names a check that the broken original was kept under the ".bak" name.
    struct Case {
        const char* name;
        std::function<void()> breakStore;
        std::function<bool()> backupKept;
    } cases[] = {
        {"cannot be parsed",
         [&] {
             QDir().mkpath(QFileInfo(file).path());
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(garbage);
         },
         [&] {
             QFile f(backup);
             return f.open(QIODevice::ReadOnly) && f.readAll() == garbage;
         }},
        {"cannot be written (a folder in its place)", [&] { ASSERT_TRUE(QDir().mkpath(file)); },
         [&] { return QFileInfo(backup).isDir(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes both names whether they are files or folders, so each case and later test start
        // without a store.
        const auto cleanUp = qScopeGuard([&] {
            QDir(backup).removeRecursively();
            QFile::remove(backup);
            QDir(file).removeRecursively();
            QFile::remove(file);
        });
        dialogs.asked.clear();
        c.breakStore();
        StartProgram();
        form->Settings().SetIniFolder(QStringLiteral("/data/lumisond"));
        // A recent file is written at once, but never into the broken store.
        form->Settings().RecentFiles().Add(QStringLiteral("/data/lamp.csv"));
        EndProgram();
        // The replacement message is shown once. The new store reads without error and holds the
        // folder, the position and the recent file.
        EXPECT_EQ(dialogs.CountAsked(replaced), 1);
        EXPECT_TRUE(c.backupKept());
        QSettings fresh;
        EXPECT_EQ(fresh.status(), QSettings::NoError);
        EXPECT_EQ(fresh.value(QStringLiteral("Setup/Pfad")).toString(),
                  QStringLiteral("/data/lumisond"));
        EXPECT_TRUE(fresh.contains(QStringLiteral("Position/Width")));
        EXPECT_EQ(fresh.value(QStringLiteral("RecentFiles/File1")).toString(),
                  QStringLiteral("/data/lamp.csv"));
        // The next end of the program writes the new file without a word.
        StartProgram();
        EndProgram();
        EXPECT_EQ(dialogs.CountAsked(replaced), 1);
        EXPECT_EQ(dialogs.asked.size(), 1u);
    }
}

TEST_F(SettingsTest, GermanStoredStartsInGerman) {
    // "0" stands for German.
    store("Setup/Sprache", QStringLiteral("0"));
    StartProgram();
    EXPECT_TRUE(Control<QAction>("germanAction").isChecked());
    EXPECT_FALSE(Control<QAction>("englishAction").isChecked());
    EXPECT_EQ(GetCurrentLanguage(), QStringLiteral("de"));
    // The catalogue beside the program is used.
    EXPECT_EQ(Control<QMenu>("fileMenu").title(), QStringLiteral("&Datei"));
    EXPECT_EQ(Control<QAction>("closeFileAction").text(), QString::fromUtf8("Datei s&chließen"));
    EXPECT_EQ(Control<QMenu>("recentFilesMenu").title(), QString::fromUtf8("&Zuletzt geöffnet"));
}

TEST_F(SettingsTest, ChoosingALanguageWritesOnlyTheSetupSection) {
    StartProgram();
    // Writes the position once, so Position/Width exists before it is overwritten with 1234.
    EndProgram(); // writes the position
    store("Position/Width", 1234);
    StartProgram();
    // The language entry writes Sprache at once, leaves the stored width 1234 untouched, and
    // retranslates the menus.
    Control<QAction>("germanAction").trigger();
    EXPECT_EQ(stored("Setup/Sprache").toString(), QStringLiteral("0"));
    EXPECT_EQ(stored("Position/Width").toInt(), 1234);
    EXPECT_EQ(Control<QMenu>("fileMenu").title(), QStringLiteral("&Datei"));
    Control<QAction>("englishAction").trigger();
    EXPECT_EQ(stored("Setup/Sprache").toString(), QStringLiteral("1"));
    EXPECT_EQ(Control<QMenu>("fileMenu").title(), QStringLiteral("&File"));
    // Choosing the entry that is checked keeps it checked.
    Control<QAction>("englishAction").trigger();
    EXPECT_TRUE(Control<QAction>("englishAction").isChecked());
}

} // namespace
