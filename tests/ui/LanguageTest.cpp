// Switching between English and German: the main window, the views written before and
// after the switch, the dialogs, and a missing catalogue.

#include "logic/Language.h"
#include "core/FormatSettings.h"
#include "core/SampleTable.h"
#include "logic/MeasurementDocument.h"
#include "logic/ResultLists.h"
#include "support/FormFixture.h"
#include "ui/ListCells.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// Each test starts the program itself; the fixture adds probes that read a visible text on demand,
// so one list can be checked before and after a language switch.
class LanguageTest : public FormFixture {
  protected:
    // The measurement is program-wide: it must not reach the next test's window.
    void TearDown() override {
        // Only a started program has a form to reset; New() empties the shared measurement while
        // the window still exists, and the base teardown runs after it in every case.
        if (form)
            form->Document().New();
        FormFixture::TearDown();
    }

    // A text as the user sees it, with its English and German wording.
    struct Shown {
        // Labels the failure message, so a mismatch names which text was wrong.
        const char* what;
        // Read at check time, not when the list is built, so each call sees the language current
        // at that moment.
        std::function<QString()> text;
        const char* english;
        const char* german;
    };

    // The window texts and the views' labels that a switch rewrites.
    std::vector<Shown> ShownTexts() const {
        // The lambdas copy the window pointer rather than this and look their controls up again on
        // every call, so the list works as long as that window lives.
        TMainWindow* f = form;
        return {
            {"menu entry", [f] { return Find<QAction>(*f, "closeFileAction").text(); },
             "&Close file", "Datei s&chließen"},
            {"menu", [f] { return Find<QMenu>(*f, "fileMenu").title(); }, "&File", "&Datei"},
            {"tool tip", [f] { return Find<QAction>(*f, "openAction").toolTip(); }, "Open",
             "Öffnen"},
            {"tab",
             [f] {
                 // The tab is found through the index of its page, so the check holds wherever the
                 // device page sits among the tabs.
                 return Find<QTabWidget>(*f, "infoTabs")
                     .tabText(
                         Find<QTabWidget>(*f, "infoTabs").indexOf(&Find<QWidget>(*f, "deviceTab")));
             },
             "&Device", "&Gerät"},
            {"button", [f] { return Find<QPushButton>(*f, "openLastButton").text(); },
             "Open last measurement", "Letzte Messung öffnen"},
            {"group", [f] { return Find<QGroupBox>(*f, "setupBox").title(); }, "Lumisond setup",
             "Lumisond-Einstellungen"},
            {"information label",
             [f] { return CellText(&Find<QTableWidget>(*f, "infoView"), 2, 0); }, "Date", "Datum"},
            {"evaluation label",
             [f] { return CellText(&Find<QTableWidget>(*f, "infoView"), 9, 0); }, "Overall Dose",
             "Gesamtdosis"},
            {"table column",
             [f] {
                 // The column title comes from the document's table model, not from a widget, so
                 // the switch has to reach the model as well.
                 return f->Document()
                     .Table()
                     .headerData(1, Qt::Horizontal, Qt::DisplayRole)
                     .toString();
             },
             "Irradiance", "Bestrahlungsstärke"},
            {"spin box special text", [f] { return Find<QDoubleSpinBox>(*f, "minGap").text(); },
             "off", "aus"},
            {"first choice", [f] { return Find<QComboBox>(*f, "displayUnit").itemText(0); },
             "as measured", "wie gemessen"},
        };
    }

    // Labels the logger's replies write after the switch.
    std::vector<Shown> ReplyTexts() const {
        // These labels are written only when the replies are handled, so they are checked after
        // ReceiveReplies.
        TMainWindow* f = form;
        return {
            {"device label",
             [f] { return CellText(&Find<QTableWidget>(*f, "informationList"), 7, 0); }, "Serial",
             "Seriennummer"},
            {"status text", [f] { return Find<TStatusBar>(*f, "statusBar").panelText(2); },
             "Lumisond connected [TS]", "Lumisond verbunden [TS]"},
        };
    }

    void ReceiveReplies() {
        // Two canned replies go straight into the query sequence, so the labels they write appear
        // without a connected logger.
        form->QuerySequence().HandleReply(QStringLiteral("ACK:SERIAL 82 42 01 0041!"));
        form->QuerySequence().HandleReply(QStringLiteral("ACK:RTC SET"));
    }

    // EXPECT rather than ASSERT, so every mismatching text in one call is reported, each tagged
    // with its what.
    static void ExpectShown(const std::vector<Shown>& texts, bool german) {
        for (const Shown& s : texts)
            EXPECT_EQ(s.text(), QString::fromUtf8(german ? s.german : s.english)) << s.what;
    }
};

// Points the translation at another catalogue folder for one test.
class LocaleFolderScope {
  public:
    explicit LocaleFolderScope(const QString& folder) { SetLocaleFolder(folder); }
    // Restores a fixed build-tree folder, not whatever folder was set before, and does so even
    // when an ASSERT leaves the test early.
    ~LocaleFolderScope() { SetLocaleFolder(QStringLiteral(LUMI_BUILD_DIR "/locale")); }
};

// Opening a measurement first fills the views whose labels are probed; the English wording is
// checked before any switch as the starting point.
TEST_F(LanguageTest, SwitchingRelabelsTheWindowAndItsViews) {
    StartProgram();
    ASSERT_TRUE(OpenAndWait(QStringLiteral(LUMI_TEST_DATA "/written_example.csv")));
    ExpectShown(ShownTexts(), false);

    // German first and then back to English, so both directions of the switch are covered.
    for (bool german : {true, false}) {
        SCOPED_TRACE(german ? "German" : "English");
        if (german)
            Control<QAction>("germanAction").trigger();
        else
            Control<QAction>("englishAction").trigger();
        ExpectShown(ShownTexts(), german);
        // Replies are handled again after each switch, so the reply labels are written in the
        // language chosen at that moment.
        ReceiveReplies();
        ExpectShown(ReplyTexts(), german);
    }
}

TEST_F(LanguageTest, DialogsOpenInTheLanguageChosenWhileTheyWereClosed) {
    StartProgram();
    Control<QAction>("germanAction").trigger();
    QString setupTitle, setupGroup, setupItem, setupCancel, pathCancel;
    // Every dialog run is intercepted: its texts are copied and it is rejected at once, so the
    // test never blocks and no setting is changed.
    dialogs.onExec = [&](QDialog* d) {
        if (d->objectName() == QLatin1String("setupDialog")) {
            setupTitle = d->windowTitle();
            setupGroup = Find<QGroupBox>(*d, "separatorBox").title();
            setupItem = Find<QButtonGroup>(*d, "separatorItems").button(0)->text();
            setupCancel = Find<QPushButton>(*d, "cancelButton").text();
        } else if (d->objectName() == QLatin1String("folderDialog")) {
            pathCancel = Find<QPushButton>(*d, "cancelButton").text();
        }
        return int(QDialog::Rejected);
    };
    // Both dialogs open only after the language was switched while they were closed.
    form->OpenSetupDialog();
    form->ChooseIniFolder();
    EXPECT_EQ(setupTitle, QStringLiteral("Einstellungen"));
    EXPECT_EQ(setupGroup, QStringLiteral("Dateiformat"));
    EXPECT_EQ(setupItem, QStringLiteral("Trennzeichen des Systems"));
    EXPECT_EQ(setupCancel, QStringLiteral("Abbrechen"));
    EXPECT_EQ(pathCancel, QStringLiteral("Abbrechen"));

    // Only the setup dialog is opened again, so pathCancel keeps its German text and setupGroup is
    // not checked a second time.
    Control<QAction>("englishAction").trigger();
    form->OpenSetupDialog();
    EXPECT_EQ(setupTitle, QStringLiteral("Setup"));
    EXPECT_EQ(setupItem, QStringLiteral("Take separator from the OS"));
    EXPECT_EQ(setupCancel, QStringLiteral("Cancel"));
}

TEST_F(LanguageTest, MissingCatalogueLeavesEnglishTexts) {
    // The catalogue folder is pointed at an empty temporary directory; the scope, declared after
    // it, is destroyed first, so the folder setting is reset before the directory goes away.
    QTemporaryDir empty;
    LocaleFolderScope scope(empty.path());
    StartProgram();
    ASSERT_TRUE(OpenAndWait(QStringLiteral(LUMI_TEST_DATA "/written_example.csv")));
    Control<QAction>("germanAction").trigger();
    // The choice itself is kept: the language reads as German and its menu entry is checked, while
    // every probed text stays English.
    EXPECT_EQ(GetCurrentLanguage(), QStringLiteral("de"));
    EXPECT_TRUE(Control<QAction>("germanAction").isChecked());
    ExpectShown(ShownTexts(), false);
    ReceiveReplies();
    ExpectShown(ReplyTexts(), false);
}

TEST_F(LanguageTest, ChoosingTheCheckedEntryStillRefreshes) {
    StartProgram();
    ASSERT_TRUE(OpenAndWait(QStringLiteral(LUMI_TEST_DATA "/written_example.csv")));
    // The views and the query sequence are put in a state that only a refresh undoes: a stale
    // cell, step 30 and a stopped step timer.
    form->Results().SetInformationCell(2, 0, QStringLiteral("stale"));
    form->QuerySequence().SetStep(30);
    Control<QTimer>("stepTimer").stop();

    // English is the entry already checked, so this picks the current language again and the
    // refresh must still happen.
    Control<QAction>("englishAction").trigger();
    EXPECT_TRUE(Control<QAction>("englishAction").isChecked());
    EXPECT_FALSE(Control<QAction>("germanAction").isChecked());
    EXPECT_EQ(GetCurrentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(QSettings().value(QStringLiteral("Setup/Sprache")).toString(), QStringLiteral("1"));
    // Traced through: the cell set to "stale" reads "Date" again, and step 30 is back to 1 with
    // the step timer running.
    EXPECT_EQ(CellText(&Control<QTableWidget>("infoView"), 2, 0), QStringLiteral("Date"));
    // The logger is asked again from the first step.
    EXPECT_EQ(form->QuerySequence().Step(), 1);
    EXPECT_TRUE(Control<QTimer>("stepTimer").isActive());
}

} // namespace
