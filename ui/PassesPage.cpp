/*
 * Builds the pass settings, verdict and pass table inside the container and keeps them in step
 * with the exposure analysis. Each control writes its setting into the analysis when it changes;
 * the two text fields do so when editing finishes. showAnalysis runs on the analysis's evaluated
 * signal and writes every setting, unit, summary and the table back from the analysis, blocking
 * the controls' signals so that the refill does not send the values back. Choosing a table row
 * turns that pass into a time window, emitted as passChosen.
 */
#include "ui/PassesPage.h"

#include "core/Formats.h"
#include "logic/ExposureAnalysis.h"
#include "logic/LimitProfiles.h"
#include "ui/ExposureTexts.h"
#include "ui/LimitProfilesDialog.h"
#include "ui/Named.h"
#include "ui/PassTableModel.h"
#include "ui/Translate.h"
#include "ui/VerdictView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A number as the user types it: with the decimal character in use or ".".
std::optional<double> typedNumber(const QString& text, QChar decimal) {
    double value = 0;
    const std::string t = text.trimmed().toStdString();
    // The decimal character in use is tried first, then ".". With a comma as the decimal, "2,5"
    // and "2.5" both give 2.5.
    if (TryParseNumber(t, decimal.toLatin1(), value) || TryParseNumber(t, '.', value))
        return value;
    return std::nullopt;
}

QDoubleSpinBox* secondsBox(QWidget* parent, const char* name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range is 0 to 86400 seconds with two decimals. The special value text replaces the
    // minimum, so 0 shows as "off".
    box->setRange(0, 86400);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" s"));
    box->setSpecialValueText(Tr(QStringLiteral("off")));
    return box;
}

} // namespace

TPassesPage::TPassesPage(QWidget* container, TExposureAnalysis& analysis,
                         std::function<QChar()> decimal)
    : QObject(container), container_(container), analysis_(analysis), decimal_(std::move(decimal)) {
    passLevel_ = Named(new QLineEdit(container), "passLevel");
    levelUnit_ = Named(new QLabel(container), "levelUnit");
    minGap_ = secondsBox(container, "minGap");
    minDuration_ = secondsBox(container, "minDuration");
    targetDose_ = Named(new QLineEdit(container), "targetDose");
    targetDose_->setPlaceholderText(Tr(QStringLiteral("none")));
    targetUnit_ = Named(new QLabel(container), "targetUnit");
    displayUnit_ = Named(new QComboBox(container), "displayUnit");
    // The first entry carries no data, and that invalid QVariant later means no display unit. The
    // other entries carry their unit as an int.
    displayUnit_->addItem(Tr(QStringLiteral("as measured")));
    for (TUnit unit : {TUnit::WattPerSquareMetre, TUnit::MilliwattPerSquareCentimetre,
                       TUnit::MicrowattPerSquareCentimetre})
        displayUnit_->addItem(UnitText(unit), static_cast<int>(unit));
    limitProfile_ = Named(new QComboBox(container), "limitProfile");
    editProfiles_ =
        Named(new QPushButton(Tr(QStringLiteral("Profiles...")), container), "editProfiles");
    passesInReport_ = Named(
        new QCheckBox(Tr(QStringLiteral("Pass table in the report")), container), "passesInReport");
    runningDoseShown_ =
        Named(new QCheckBox(Tr(QStringLiteral("Running dose on the chart")), container),
              "runningDoseShown");
    verdictView_ = new TVerdictView(container);
    passSummary_ = Named(new QLabel(container), "passSummary");
    passTable_ = Named(new QTableView(container), "passTable");
    passModel_ = new TPassTableModel(analysis_, decimal_, this);
    passTable_->setModel(passModel_);
    passTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    passTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    passTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    passTable_->verticalHeader()->setVisible(false);
    passTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // Two settings a row, so that the page fits the smallest window.
    auto* settings = new QGridLayout;
    // Puts the label in column, the field in column + 1 and the optional unit label in column + 2.
    // The right-hand setting therefore starts at column 3 and uses columns 3 to 5.
    const auto addSetting = [&](int row, int column, const QString& label, QWidget* field,
                                QWidget* after) {
        settings->addWidget(new QLabel(label, container), row, column);
        // A field without a unit after it takes the unit's column too.
        settings->addWidget(field, row, column + 1, 1, after ? 1 : 2);
        if (after)
            settings->addWidget(after, row, column + 2);
    };
    addSetting(0, 0, Tr(QStringLiteral("Pass level:")), passLevel_, levelUnit_);
    addSetting(0, 3, Tr(QStringLiteral("Target dose:")), targetDose_, targetUnit_);
    addSetting(1, 0, Tr(QStringLiteral("Min gap:")), minGap_, nullptr);
    addSetting(1, 3, Tr(QStringLiteral("Min duration:")), minDuration_, nullptr);
    addSetting(2, 0, Tr(QStringLiteral("Units:")), displayUnit_, nullptr);
    addSetting(2, 3, Tr(QStringLiteral("Limits:")), limitProfile_, nullptr);
    // The running-dose check box spans the three columns of the left setting, and the profiles
    // button sits in the right setting's field column.
    settings->addWidget(runningDoseShown_, 3, 0, 1, 3);
    settings->addWidget(editProfiles_, 3, 4);
    // The fields may shrink below their preferred width (a long profile name, the spin boxes'
    // whole range), so that the settings fit the smallest window in every language.
    const int fieldWidth = passLevel_->fontMetrics().horizontalAdvance(QStringLiteral("00000000"));
    for (QWidget* field : std::initializer_list<QWidget*>{
             passLevel_, targetDose_, minGap_, minDuration_, displayUnit_, limitProfile_})
        field->setMinimumWidth(fieldWidth);
    passLevel_->setToolTip(
        Tr(QStringLiteral("Passes are where the irradiance is at or above this level; "
                          "left empty, the trigger threshold is used.")));
    // Column 6, after the last unit column, takes all the spare width, so the settings stay packed
    // to the left instead of spreading across the page.
    settings->setColumnStretch(6, 1);

    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(4, 4, 4, 4);
    // Should a language's texts still be too wide, the settings scroll sideways rather than
    // widen the window.
    auto* settingsArea = Named(new QScrollArea(container), "passSettings");
    auto* settingsBox = new QWidget(settingsArea);
    settingsBox->setLayout(settings);
    settingsArea->setWidget(settingsBox);
    settingsArea->setWidgetResizable(true);
    settingsArea->setFrameShape(QFrame::NoFrame);
    settingsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is fixed to the settings plus a horizontal scroll bar. That scroll bar therefore
    // never covers a row, and the table below gets the rest of the height.
    settingsArea->setFixedHeight(settingsBox->sizeHint().height() +
                                 settingsArea->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(settingsArea);
    layout->addWidget(verdictView_);
    auto* tableHead = new QHBoxLayout;
    tableHead->addWidget(passSummary_, 1);
    tableHead->addWidget(passesInReport_);
    layout->addLayout(tableHead);
    // A stretch of 1 gives the table every spare pixel of height.
    layout->addWidget(passTable_, 1);

    // The text fields are taken when editing finishes, on Return or loss of focus, not on each
    // keystroke, so a half-typed number is never applied.
    connect(passLevel_, &QLineEdit::editingFinished, this, &TPassesPage::takeLevel);
    connect(targetDose_, &QLineEdit::editingFinished, this, &TPassesPage::takeTarget);
    connect(minGap_, &QDoubleSpinBox::valueChanged, this,
            [this](double s) { analysis_.SetMinGapS(s); });
    connect(minDuration_, &QDoubleSpinBox::valueChanged, this,
            [this](double s) { analysis_.SetMinDurationS(s); });
    // The first entry has no data, so choosing it sets no display unit; any other entry sets its
    // stored unit.
    connect(displayUnit_, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant unit = displayUnit_->currentData();
        analysis_.SetDisplayUnit(unit.isValid() ? std::optional(static_cast<TUnit>(unit.toInt()))
                                                : std::nullopt);
    });
    // Index 0 ("none") and -1 (an emptied list) both clear the profile name. Otherwise the entry's
    // text is the profile name, as ListProfiles fills it.
    connect(limitProfile_, &QComboBox::currentIndexChanged, this, [this](int index) {
        analysis_.SetProfileName(index <= 0 ? QString() : limitProfile_->currentText());
    });
    connect(passesInReport_, &QCheckBox::toggled, this,
            [this](bool on) { analysis_.SetPassesInReport(on); });
    connect(runningDoseShown_, &QCheckBox::toggled, this,
            [this](bool on) { analysis_.SetRunningDoseShown(on); });
    connect(editProfiles_, &QPushButton::clicked, this, &TPassesPage::EditProfiles);
    // The view creates its selection model in setModel, so this connection has to come after
    // setModel.
    connect(passTable_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TPassesPage::choosePass);
    // The page is filled when the analysis has read its settings: the settings store is not
    // read before the program has checked it.
    connect(&analysis_, &TExposureAnalysis::evaluated, this, &TPassesPage::showAnalysis);
}

void TPassesPage::ListProfiles() {
    // Blocked because clear() moves the index to -1, and the handler would then clear the
    // analysis's profile name.
    const QSignalBlocker block(limitProfile_);
    limitProfile_->clear();
    limitProfile_->addItem(Tr(QStringLiteral("none")));
    limitProfile_->addItems(LimitProfileNames());
    const int chosen = limitProfile_->findText(analysis_.ProfileName());
    // An empty name, or a name no longer among the kept profiles, shows "none" without changing
    // the analysis's name.
    limitProfile_->setCurrentIndex(analysis_.ProfileName().isEmpty() || chosen < 0 ? 0 : chosen);
}

void TPassesPage::EditProfiles() {
    auto* dialog = new TLimitProfilesDialog(container_, analysis_.ProfileName(),
                                            analysis_.IrradianceUnit(), analysis_.DoseUnit());
    // Deleted when closed, so each call makes a new dialog. open() returns at once, so the result
    // arrives only through accepted.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is captured as a raw pointer. The connection ends when the dialog is deleted, so
    // the lambda never runs after that.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        analysis_.SetProfileName(dialog->Chosen());
        // The list is refilled after the name is set, so a profile added in the dialog is listed
        // and chosen.
        ListProfiles();
    });
    dialog->open();
}

void TPassesPage::takeLevel() {
    const QString text = passLevel_->text().trimmed();
    const auto level = typedNumber(text, decimal_());
    // Empty text or a number is taken, and the level is set only when it differs from the one in
    // use. With a comma as the decimal, "2,5" sets 2.5, while "abc" falls through and the field is
    // rewritten from the analysis.
    if (text.isEmpty() || level) {
        if (level != analysis_.Level())
            analysis_.SetLevel(level);
        return;
    }
    // Not a number: the level in use is shown again.
    showAnalysis();
}

void TPassesPage::takeTarget() {
    const QString text = targetDose_->text().trimmed();
    const auto target = typedNumber(text, decimal_());
    // Unlike takeLevel, an unchanged valid value also goes on to showAnalysis, which rewrites the
    // field from the analysis once it no longer has focus.
    if ((text.isEmpty() || target) && target != analysis_.TargetDose()) {
        analysis_.SetTargetDose(target);
        return;
    }
    showAnalysis();
}

void TPassesPage::showAnalysis() {
    // The decimal character is read once, so every number on the page is formatted with the same
    // one.
    const QChar decimal = decimal_();
    {
        // These controls are blocked while they are set from the analysis, so the refill does not
        // call the setters back with the values just read.
        const QSignalBlocker blockGap(minGap_);
        const QSignalBlocker blockDuration(minDuration_);
        const QSignalBlocker blockUnit(displayUnit_);
        const QSignalBlocker blockReport(passesInReport_);
        const QSignalBlocker blockRunningDose(runningDoseShown_);
        minGap_->setValue(analysis_.MinGapS());
        minDuration_->setValue(analysis_.MinDurationS());
        if (const auto unit = analysis_.DisplayUnit())
            displayUnit_->setCurrentIndex(displayUnit_->findData(static_cast<int>(*unit)));
        passesInReport_->setChecked(analysis_.PassesInReport());
        runningDoseShown_->setChecked(analysis_.RunningDoseShown());
    }
    // The texts of the first choices follow the language in use.
    displayUnit_->setItemText(0, Tr(QStringLiteral("as measured")));
    limitProfile_->setItemText(0, Tr(QStringLiteral("none")));
    // No display unit means the first entry, "as measured". It is set here because the block above
    // only moves the combo box when a unit is set.
    if (!analysis_.DisplayUnit()) {
        const QSignalBlocker blockUnit(displayUnit_);
        displayUnit_->setCurrentIndex(0);
    }
    // The list is rebuilt only when the shown entry no longer matches the analysis's profile name.
    // That happens when "none" is shown while a name is set, or when another name's text is shown.
    if (limitProfile_->currentIndex() <= 0
            ? !analysis_.ProfileName().isEmpty()
            : limitProfile_->currentText() != analysis_.ProfileName())
        ListProfiles();
    levelUnit_->setText(analysis_.IrradianceUnit());
    targetUnit_->setText(analysis_.DoseUnit());
    // Left empty, the level is the trigger threshold: its value stands in the empty field.
    passLevel_->setPlaceholderText(analysis_.HasMeasurement() && !analysis_.Level()
                                       ? FormatShortest(analysis_.EffectiveLevel(), decimal)
                                       : QString());
    // A field that has focus is not overwritten, so an evaluation caused by another setting does
    // not wipe what the user is typing.
    if (!passLevel_->hasFocus())
        passLevel_->setText(analysis_.Level() ? FormatShortest(*analysis_.Level(), decimal)
                                              : QString());
    if (!targetDose_->hasFocus())
        targetDose_->setText(
            analysis_.TargetDose() ? FormatShortest(*analysis_.TargetDose(), decimal) : QString());
    // The tooltip appears only when a display unit is chosen for a loaded measurement and the
    // analysis is not converting to it.
    displayUnit_->setToolTip(analysis_.HasMeasurement() && analysis_.DisplayUnit() &&
                                     !analysis_.Converting()
                                 ? Tr(QStringLiteral("The measurement's unit cannot be converted."))
                                 : QString());

    verdictView_->Show(analysis_, decimal);
    passSummary_->setText(analysis_.HasMeasurement() ? PassSummaryText(analysis_, decimal)
                                                     : QString());
    showPasses();
}

void TPassesPage::showPasses() {
    // Blocked so that selection changes during the model reset do not ask for a zoom window.
    const QSignalBlocker block(passTable_->selectionModel());
    passModel_->Refresh();
}

// The zoom window takes the pass in with a quarter of its length either side, so that its
// rise and fall show.
void TPassesPage::choosePass() {
    // Single selection, so there is at most one row. The row check ignores a selection left over
    // from a longer pass list.
    const QModelIndexList chosen = passTable_->selectionModel()->selectedRows();
    const auto& passes = analysis_.Passes();
    if (chosen.isEmpty() || chosen.front().row() >= static_cast<int>(passes.size()))
        return;
    const int row = chosen.front().row();
    const TPass& pass = passes[row];
    // For example, a pass that starts at 100 s and lasts 8 s gets a 2 s margin, so the window runs
    // from 98 s to 110 s.
    const double margin = pass.DurationS / 4;
    emit passChosen(pass.StartS - margin, pass.StartS + pass.DurationS + margin);
}
