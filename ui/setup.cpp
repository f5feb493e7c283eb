/*
 * Runs the setup dialog, which offers four separator choices for files and unlocks the calibration
 * commands when an access code is typed. The calibration buttons forward their amounts to the main
 * window's logger commands. TMainForm::Setup1Click first checks the radio button that matches the
 * separators in use, then runs the dialog modally. On OK it stores the chosen pair, writes the
 * settings and reruns the query sequence from its separator step. On Cancel it rereads the
 * settings. Showing, activating and hiding the dialog reload the calibration factor from the query
 * sequence, and hiding also resets the password field.
 */
#include "ui/setup.h"

#include "core/QuerySteps.h"
#include "core/global.h"
#include "logic/LoggerCommands.h"
#include "logic/QuerySequence.h"
#include "ui/Command.h"
#include "ui/Main.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

TSetupForm* SetupForm = nullptr;

namespace {

// The separator pairs of items 1 to 3 (decimal, column).
struct SeparatorPair {
    QChar decimal;
    QChar column;
};
// Entry i belongs to radio button i + 1; button 0 stands for the operating system's separators and
// has no pair.
constexpr SeparatorPair kItemPairs[] = {{'.', ','}, {',', ';'}, {'.', ';'}};

QDoubleSpinBox* makeAmount(QWidget* parent, const char* name, double value) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(2);
    box->setRange(-999999999.0, 999999999.0);
    // The system locale sets the decimal sign in the text that the click handlers send through
    // cleanText.
    box->setLocale(QLocale::system());
    box->setValue(value);
    // Stays disabled until PasswordChange accepts a code.
    box->setEnabled(false);
    return box;
}

} // namespace

TSetupForm::TSetupForm(QWidget* parent) : QDialog(parent) {
    SetupForm = this;
    setObjectName(QStringLiteral("SetupForm"));
    setWindowTitle(QStringLiteral("Setup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(442, 376);

    auto* layout = new QVBoxLayout(this);
    FileControlBox = new QGroupBox(QStringLiteral("File Control"), this);
    FileControlBox->setObjectName(QStringLiteral("FileControlBox"));
    auto* items = new QGridLayout(FileControlBox);
    FileControlItems = new QButtonGroup(this);
    const QString captions[] = {
        QStringLiteral("Take separator from the OS"), QStringLiteral("Decimal '.' Separator ','"),
        QStringLiteral("Decimal ',' Separator ';'"), QStringLiteral("Decimal '.' Separator ';'")};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(captions[i], FileControlBox);
        FileControlItems->addButton(radio, i);
        // Two columns: buttons 0 and 1 go in the first column, buttons 2 and 3 in the second. Each
        // button's id equals its index, and FileControlIndex returns that id.
        items->addWidget(radio, i % 2, i / 2);
    }
    // The group is exclusive, so from here on exactly one button is checked.
    FileControlItems->button(0)->setChecked(true);
    layout->addWidget(FileControlBox);

    GroupBox1 = new QGroupBox(QStringLiteral("Calibration"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* cal = new QGridLayout(GroupBox1);
    Label1 = new QLabel(QStringLiteral("Password"), GroupBox1);
    Password = new QLineEdit(GroupBox1);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    // Four characters: the length of each code and of the preset text.
    Password->setMaxLength(4);
    Password->setText(QString::fromLatin1(PasswordPlaceholder));
    cal->addWidget(Label1, 0, 0);
    cal->addWidget(Password, 0, 1);
    GroupBox2 = new QGroupBox(GroupBox1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* g2 = new QGridLayout(GroupBox2);
    Label2 = new QLabel(QStringLiteral("Calibration factor"), GroupBox2);
    CalFaktorIO = makeAmount(GroupBox2, "CalFaktorIO", 1.0);
    CalTransferButton = new QPushButton(QStringLiteral("Transfer calibration"), GroupBox2);
    CalTransferButton->setObjectName(QStringLiteral("CalTransferButton"));
    CalTransferButton->setEnabled(false);
    SetDoseIO = makeAmount(GroupBox2, "SetDoseIO", 0.0);
    ResetTotalButton = new QPushButton(QStringLiteral("Set total dose"), GroupBox2);
    ResetTotalButton->setObjectName(QStringLiteral("ResetTotalButton"));
    ResetTotalButton->setEnabled(false);
    USBUpdate = new QPushButton(QStringLiteral("USB Update"), GroupBox2);
    USBUpdate->setObjectName(QStringLiteral("USBUpdate"));
    // Shown only while the full service code is in the field.
    USBUpdate->setVisible(false);
    g2->addWidget(Label2, 0, 0);
    g2->addWidget(CalFaktorIO, 0, 1);
    g2->addWidget(CalTransferButton, 0, 2);
    g2->addWidget(SetDoseIO, 1, 1);
    g2->addWidget(ResetTotalButton, 1, 2);
    g2->addWidget(USBUpdate, 2, 2);
    cal->addWidget(GroupBox2, 1, 0, 1, 2);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Checked on every edit, so the controls unlock as soon as the last character of a code is
    // typed.
    connect(Password, &QLineEdit::textChanged, this, &TSetupForm::PasswordChange);
    connect(CalTransferButton, &QPushButton::clicked, this,
            Guarded(this, &TSetupForm::CalTransferButtonClick));
    connect(ResetTotalButton, &QPushButton::clicked, this,
            Guarded(this, &TSetupForm::ResetTotalButtonClick));
    connect(USBUpdate, &QPushButton::clicked, this, Guarded(this, &TSetupForm::USBUpdateClick));
}

// The logger's answer during the calibration transfer step makes the program send today as
// calibration date.
void TSetupForm::CalTransferButtonClick() {
    MainForm->LoggerCommands().SendCalibrationFactor(CalFaktorIO->cleanText());
}

void TSetupForm::ResetTotalButtonClick() {
    MainForm->LoggerCommands().SendTotalDose(SetDoseIO->cleanText());
}

void TSetupForm::USBUpdateClick() {
    MainForm->LoggerCommands().StartFirmwareUpdate();
}

void TSetupForm::FormCreate() {
    TranslateComponent(this);
}

void TSetupForm::FormActivate() {
    RetranslateComponent(this);
    // Any factor that was edited but not transferred is discarded whenever the dialog is
    // activated.
    CalFaktorIO->setValue(MainForm->QuerySequence().CalibrationFactor());
}

void TSetupForm::FormHide() {
    // Setting the text emits textChanged, so PasswordChange runs again and locks the calibration
    // controls. ServiceMode keeps whatever value it had.
    Password->setText(QString::fromLatin1(PasswordPlaceholder));
    CalFaktorIO->setValue(MainForm->QuerySequence().CalibrationFactor());
}

void TSetupForm::PasswordChange() {
    const QString code = Password->text();
    const bool full = code == QLatin1String(FullServiceCode);
    // The full service code unlocks calibration as well.
    const bool calibration = full || code == QLatin1String(CalibrationCode);
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox2, CalFaktorIO, CalTransferButton,
                                                      SetDoseIO, ResetTotalButton})
        w->setEnabled(calibration);
    USBUpdate->setVisible(full);
    if (full)
        ServiceMode = true;
}

int TSetupForm::FileControlIndex() const {
    return FileControlItems->checkedId();
}

void TSetupForm::SetFileControlIndex(int index) {
    // Expects an index from 0 to 3.
    FileControlItems->button(index)->setChecked(true);
}

bool TSetupForm::event(QEvent* e) {
    // Runs both when the dialog is shown and each time it regains focus.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        FormActivate();
    if (e->type() == QEvent::Show) {
        // Typing a code replaces the placeholder at once.
        Password->setFocus();
        Password->selectAll();
    }
    return QDialog::event(e);
}

void TSetupForm::hideEvent(QHideEvent* e) {
    FormHide();
    QDialog::hideEvent(e);
}

void TSetupForm::changeEvent(QEvent* e) {
    // Keeps the captions in step with a language switch made while the dialog exists.
    if (e->type() == QEvent::LanguageChange)
        RetranslateComponent(this);
    QDialog::changeEvent(e);
}

void TMainForm::Setup1Click() {
    // Preselect from the pair in use, so that OK without a change keeps it.
    if (OSSep) {
        SetupForm->SetFileControlIndex(0);
    } else {
        // For example, Decimal ',' with Seperator ';' matches pair 1 and checks button 2. If no
        // pair matches, the button checked last time stays checked.
        for (int i = 0; i < 3; ++i)
            if (kItemPairs[i].decimal == Decimal && kItemPairs[i].column == Seperator)
                SetupForm->SetFileControlIndex(i + 1);
    }
    if (UserDialogs().Exec(SetupForm) == QDialog::Accepted) {
        OSSep = false;
        const int item = SetupForm->FileControlIndex();
        // Button 0, or -1 if nothing were checked, brings back the saved system separators.
        if (item <= 0) {
            Decimal = DecSave;
            Seperator = SepSave;
            OSSep = true;
        } else {
            Decimal = kItemPairs[item - 1].decimal;
            Seperator = kItemPairs[item - 1].column;
        }
        // Stores the settings without the window's place.
        WriteSettings(false);
        // Sends the new separators to the logger by restarting the query sequence at its
        // WriteSeparator step.
        QuerySequence().RunFrom(QueryStep::WriteSeparator);
    } else {
        // Rereads the stored settings, without the window's place.
        ReadSettings(false);
    }
    // Runs after both OK and Cancel, so a service code typed before cancelling still takes effect.
    ApplyServiceMode();
}
