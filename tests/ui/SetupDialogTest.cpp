// The setup dialog: separator choice, access codes and the service pages.

#include "core/global.h"
#include "support/FormFixture.h"
#include "ui/Main.h"
#include "ui/setup.h"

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

class SetupDialogTest : public FormFixture {};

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
        ServiceMode = false;
        dialogs.onExec = [&](QDialog*) {
            SetupForm->Password->setText(QString::fromLatin1(c.code));
            return c.result;
        };
        form->Setup1Click();
        EXPECT_EQ(form->TabVisible(form->DataControl, form->UVG), c.pagesShown) << c.code;
        EXPECT_EQ(form->TabVisible(form->DataControl, form->Transfer), c.pagesShown) << c.code;
        EXPECT_EQ(!Control<QPushButton>("settingsPathButton").isHidden(), c.pagesShown) << c.code;
    }
}

TEST_F(SetupDialogTest, CodesUnlockTheirControlsAndClosingLocksThemAgain) {
    StartProgram();
    SetupForm->show();
    SetupForm->Password->setText(QStringLiteral("5961"));
    EXPECT_TRUE(ServiceMode);
    EXPECT_TRUE(SetupForm->CalTransferButton->isEnabled());
    EXPECT_FALSE(SetupForm->USBUpdate->isHidden());
    // The calibration code after the full one: update hidden, calibration kept, mode kept.
    SetupForm->Password->setText(QStringLiteral("4805"));
    EXPECT_TRUE(SetupForm->USBUpdate->isHidden());
    EXPECT_TRUE(SetupForm->ResetTotalButton->isEnabled());
    EXPECT_TRUE(SetupForm->CalFaktorIO->isEnabled());
    EXPECT_TRUE(ServiceMode);
    SetupForm->hide();
    EXPECT_EQ(SetupForm->Password->text(), QStringLiteral("9090"));
    for (QWidget* w : {static_cast<QWidget*>(SetupForm->GroupBox2),
                       static_cast<QWidget*>(SetupForm->CalFaktorIO),
                       static_cast<QWidget*>(SetupForm->CalTransferButton),
                       static_cast<QWidget*>(SetupForm->SetDoseIO),
                       static_cast<QWidget*>(SetupForm->ResetTotalButton)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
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
    const Case cases[] = {{2, ',', ';', false},
                          {1, '.', ',', false},
                          {3, '.', ';', false},
                          {0, os.DecimalSeparator, os.ListSeparator, true}};
    for (const auto& c : cases) {
        form->QuerySequence().SetStep(0);
        dialogs.onExec = [&](QDialog*) {
            SetupForm->SetFileControlIndex(c.item);
            return QDialog::Accepted;
        };
        form->Setup1Click();
        EXPECT_EQ(form->Decimal, c.decimal) << c.item;
        EXPECT_EQ(form->Seperator, c.seperator) << c.item;
        EXPECT_EQ(form->OSSep, c.ossep) << c.item;
        EXPECT_EQ(QSettings().value("Setup/OSSep").toString(),
                  c.ossep ? QStringLiteral("1") : QStringLiteral("0"));
        // The logger is sent the separators from the separator step on.
        EXPECT_EQ(form->QuerySequence().Step(), 23);
        EXPECT_TRUE(Control<QTimer>("stepTimer").isActive());
        Control<QTimer>("stepTimer").stop();
    }
}

TEST_F(SetupDialogTest, PreselectsThePairInUse) {
    StartProgram();
    form->OSSep = false;
    form->Decimal = ',';
    form->Seperator = ';';
    int preselected = -1;
    dialogs.onExec = [&](QDialog*) {
        preselected = SetupForm->FileControlIndex();
        return QDialog::Accepted;
    };
    form->Setup1Click();
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(form->Decimal, QChar(','));
    EXPECT_EQ(form->Seperator, QChar(';'));
    Control<QTimer>("stepTimer").stop();
}

} // namespace
