// The setup dialog: separator choice, access codes and the service pages.

#include "ui/SetupDialog.h"
#include "core/FormatSettings.h"
#include "support/FormFixture.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

namespace {

// Looks the setup dialog up by object name under the started form, and its controls under the
// dialog, so a test reaches them again after each opening without holding pointers.
class SetupDialogTest : public FormFixture {
  protected:
    TSetupDialog& Dialog() const { return Find<TSetupDialog>(*form, "setupDialog"); }
    template <class T> T& DialogControl(const char* objectName) const {
        return Find<T>(Dialog(), objectName);
    }
    QLineEdit& Password() const { return DialogControl<QLineEdit>("password"); }
};

// Service mode is switched off before every case, so each outcome depends only on the typed code
// and the dialog result, never on the case before.
TEST_F(SetupDialogTest, AccessCodesAndServicePages) {
    StartProgram();
    struct Case {
        const char* code;
        int result;
        bool pagesShown;
    };
    const Case cases[] = {
        {"5961", QDialog::Rejected, false}, // Cancel reads the settings and ends service mode
        {"5961", QDialog::Accepted, true},
        {"4805", QDialog::Accepted, false},
        {"1234", QDialog::Accepted, false},
    };
    for (const auto& c : cases) {
        form->Settings().SetServiceMode(false);
        // The exec hook runs while the dialog is open: it types the case's code into the password
        // field and returns the case's result as the dialog's outcome; capturing c by reference is
        // sound because OpenSetupDialog returns within the same iteration.
        dialogs.onExec = [&](QDialog*) {
            Password().setText(QString::fromLatin1(c.code));
            return c.result;
        };
        form->OpenSetupDialog();
        // The service page, the transfer page and the settings path button must follow one rule:
        // shown only for 5961 accepted; the rejected 5961 row shows that cancelling hides them
        // again.
        EXPECT_EQ(TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"),
                                          &Control<QWidget>("serviceTab")),
                  c.pagesShown)
            << c.code;
        EXPECT_EQ(TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"),
                                          &Control<QWidget>("transferTab")),
                  c.pagesShown)
            << c.code;
        EXPECT_EQ(!Control<QPushButton>("settingsPathButton").isHidden(), c.pagesShown) << c.code;
    }
}

TEST_F(SetupDialogTest, CodesUnlockTheirControlsAndClosingLocksThemAgain) {
    StartProgram();
    // The dialog is shown directly instead of through exec, so the effects checked below come from
    // the text changes alone, with no dialog result involved.
    Dialog().show();
    Password().setText(QStringLiteral("5961"));
    EXPECT_TRUE(form->Settings().ServiceMode());
    EXPECT_TRUE(DialogControl<QPushButton>("sendCalibrationButton").isEnabled());
    EXPECT_FALSE(DialogControl<QPushButton>("bootLoaderButton").isHidden());
    // The calibration code after the full one: update hidden, calibration kept, mode kept.
    Password().setText(QStringLiteral("4805"));
    EXPECT_TRUE(DialogControl<QPushButton>("bootLoaderButton").isHidden());
    EXPECT_TRUE(DialogControl<QPushButton>("sendTotalDoseButton").isEnabled());
    EXPECT_TRUE(DialogControl<QDoubleSpinBox>("calibrationFactor").isEnabled());
    EXPECT_TRUE(form->Settings().ServiceMode());
    // Hiding the dialog must put a fixed text back into the password field and disable every
    // listed service control, although service mode is still on at this point.
    Dialog().hide();
    EXPECT_EQ(Password().text(), QStringLiteral("9090"));
    for (const char* name : {"serviceCommandsBox", "calibrationFactor", "sendCalibrationButton",
                             "totalDose", "sendTotalDoseButton"})
        EXPECT_FALSE(DialogControl<QWidget>(name).isEnabled()) << name;
}

TEST_F(SetupDialogTest, SeparatorItems) {
    StartProgram();
    struct Case {
        int item;
        QChar decimal;
        QChar seperator;
        bool ossep;
    };
    const TFormatSettings os = SystemFormatSettings();
    // Each row maps an item index to a decimal and column separator pair; item 0 takes both from
    // the system format settings, so its expected values are read at run time.
    const Case cases[] = {{2, ',', ';', false},
                          {1, '.', ',', false},
                          {3, '.', ';', false},
                          {0, os.DecimalSeparator, os.ListSeparator, true}};
    for (const auto& c : cases) {
        // Resetting the query step to 0 makes the later check of step 23 and the running step
        // timer prove that accepting the dialog started the sequence.
        form->QuerySequence().SetStep(0);
        dialogs.onExec = [&](QDialog*) {
            Dialog().SetSeparatorItem(c.item);
            return QDialog::Accepted;
        };
        form->OpenSetupDialog();
        EXPECT_EQ(form->Settings().Decimal(), c.decimal) << c.item;
        EXPECT_EQ(form->Settings().ColumnSeparator(), c.seperator) << c.item;
        EXPECT_EQ(form->Settings().SeparatorsFromSystem(), c.ossep) << c.item;
        // The choice is persisted too: Setup/OSSep holds "1" only for the system item and "0" for
        // each fixed pair.
        EXPECT_EQ(QSettings().value("Setup/OSSep").toString(),
                  c.ossep ? QStringLiteral("1") : QStringLiteral("0"));
        // The logger is sent the separators from the separator step on.
        EXPECT_EQ(form->QuerySequence().Step(), 23);
        EXPECT_TRUE(Control<QTimer>("stepTimer").isActive());
        // Stopping the timer keeps the started sequence from running on into the next case.
        Control<QTimer>("stepTimer").stop();
    }
}

// After the comma and semicolon pair is set by hand, the dialog must open with item 2 selected,
// the item that yields that pair in SeparatorItems, and accepting without a change keeps the pair.
TEST_F(SetupDialogTest, PreselectsThePairInUse) {
    StartProgram();
    form->Settings().SetSeparatorsFromSystem(false);
    form->Settings().SetSeparators(',', ';');
    int preselected = -1;
    dialogs.onExec = [&](QDialog*) {
        preselected = Dialog().SeparatorItem();
        return QDialog::Accepted;
    };
    form->OpenSetupDialog();
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(form->Settings().Decimal(), QChar(','));
    EXPECT_EQ(form->Settings().ColumnSeparator(), QChar(';'));
    Control<QTimer>("stepTimer").stop();
}

} // namespace
