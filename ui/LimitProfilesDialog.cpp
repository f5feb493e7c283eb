/*
 * Keeps a working copy of every stored limit profile in profiles_, one per row of profileList_ and
 * in the same order, so a list row indexes the vector directly. Choosing a row makes showProfile
 * copy that profile into the name editor and the six limit editors. Edits flow back through
 * takeName and takeLimit, and each ends in check, which enables OK only when every name and every
 * shown limit is valid. Store first removes every name listed at opening and then writes each
 * profile still listed, so renamed and deleted profiles leave no old entry; nothing is written
 * before that.
 */
#include "ui/LimitProfilesDialog.h"

#include "logic/LimitProfiles.h"
#include "ui/Translate.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <set>

namespace {

// Indices 0 to 5 stand for these fields everywhere in this file: minimum and maximum dose, minimum
// and maximum peak, minimum and maximum passes; the names also become the editors' object names.
const std::array<const char*, 6> FieldNames = {"minDose", "maxDose",   "minPeak",
                                               "maxPeak", "minPasses", "maxPasses"};

// Fields 4 and 5 are the pass counts, which parseLimit accepts only as whole numbers not below
// zero.
bool isPassCount(int field) {
    return field >= 4;
}

// Pass counts, kept as integers, are widened to double so all six fields read alike; any index
// above 4 falls to the maximum pass count.
std::optional<double> limitOf(const TLimitProfile& p, int field) {
    switch (field) {
    case 0:
        return p.MinDose;
    case 1:
        return p.MaxDose;
    case 2:
        return p.MinPeak;
    case 3:
        return p.MaxPeak;
    case 4:
        return p.MinPasses ? std::optional<double>(static_cast<double>(*p.MinPasses))
                           : std::nullopt;
    default:
        return p.MaxPasses ? std::optional<double>(static_cast<double>(*p.MaxPasses))
                           : std::nullopt;
    }
}

// A pass count is rounded with llround before it is stored, e.g. 3.0 becomes 3; parseLimit has
// already refused fractions. An empty value clears the limit, and any index above 4 sets the
// maximum pass count.
void setLimit(TLimitProfile& p, int field, std::optional<double> value) {
    const auto count = value ? std::optional<long long>(std::llround(*value)) : std::nullopt;
    switch (field) {
    case 0:
        p.MinDose = value;
        break;
    case 1:
        p.MaxDose = value;
        break;
    case 2:
        p.MinPeak = value;
        break;
    case 3:
        p.MaxPeak = value;
        break;
    case 4:
        p.MinPasses = count;
        break;
    default:
        p.MaxPasses = count;
        break;
    }
}

// A limit as typed: empty is no limit; "." or "," as decimal character; pass counts whole.
bool parseLimit(const QString& text, int field, std::optional<double>& value) {
    // Trimming makes a field of spaces alone mean no limit.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value.reset();
        return true;
    }
    bool ok = false;
    // The comma becomes a dot before a parse that uses the C locale, so " 1,5 " reads as 1.5, and
    // "1,000" reads as 1.0, not a thousand.
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // Dose and peak limits may be negative; a pass count of 1.5 or -1 is refused, and a result
    // that is not finite is refused for every field.
    if (!ok || !std::isfinite(v) || (isPassCount(field) && (v < 0 || v != std::floor(v))))
        return false;
    value = v;
    return true;
}

} // namespace

// Nothing is written here: the dialog only reads the store and keeps stored_ so that Store can
// remove these names later.
TLimitProfilesDialog::TLimitProfilesDialog(QWidget* parent, const QString& current,
                                           const QString& irradianceUnit, const QString& doseUnit)
    : QDialog(parent) {
    setObjectName(QStringLiteral("limitProfilesDialog"));
    setWindowTitle(Tr(QStringLiteral("Limit profiles")));
    for (const QString& name : LimitProfileNames()) {
        stored_ << name;
        const TLimitsParse read = ReadLimitProfile(name);
        // A profile whose stored entry cannot be read is still listed, as an empty profile under
        // its stored name, and OK writes it back in that form.
        TLimitProfile profile = read.Profile.value_or(TLimitProfile{});
        profile.Name = name.toStdString();
        profiles_.push_back(profile);
    }

    profileList_ = new QListWidget(this);
    profileList_->setObjectName(QStringLiteral("profileList"));
    for (const TLimitProfile& p : profiles_)
        profileList_->addItem(QString::fromStdString(p.Name));
    addProfile_ = new QPushButton(Tr(QStringLiteral("Add")), this);
    addProfile_->setObjectName(QStringLiteral("addProfile"));
    deleteProfile_ = new QPushButton(Tr(QStringLiteral("Delete")), this);
    deleteProfile_->setObjectName(QStringLiteral("deleteProfile"));
    profileName_ = new QLineEdit(this);
    profileName_->setObjectName(QStringLiteral("profileName"));

    auto* form = new QFormLayout;
    form->addRow(Tr(QStringLiteral("Name:")), profileName_);
    const std::array<QString, 6> captions = {
        Tr(QStringLiteral("Minimum dose (%1):")).arg(doseUnit),
        Tr(QStringLiteral("Maximum dose (%1):")).arg(doseUnit),
        Tr(QStringLiteral("Minimum peak (%1):")).arg(irradianceUnit),
        Tr(QStringLiteral("Maximum peak (%1):")).arg(irradianceUnit),
        Tr(QStringLiteral("Minimum passes:")),
        Tr(QStringLiteral("Maximum passes:"))};
    for (int f = 0; f < 6; ++f) {
        limits_[f] = new QLineEdit(this);
        limits_[f]->setObjectName(QString::fromLatin1(FieldNames[f]));
        limits_[f]->setPlaceholderText(Tr(QStringLiteral("no limit")));
        form->addRow(captions[f], limits_[f]);
        // textEdited comes only from typing, not from setText, so filling the editors in
        // showProfile does not reach takeLimit; f is captured by value so each editor reports its
        // own index.
        connect(limits_[f], &QLineEdit::textEdited, this, [this, f] { takeLimit(f); });
    }
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->setWordWrap(true);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("buttons"));

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(addProfile_);
    listButtons->addWidget(deleteProfile_);
    auto* left = new QVBoxLayout;
    left->addWidget(profileList_);
    left->addLayout(listButtons);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addLayout(form, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(new QLabel(
        Tr(QStringLiteral("Limits are inclusive; the chosen profile judges the measurement.")),
        this));
    layout->addWidget(problem_);
    layout->addWidget(buttons_);

    connect(addProfile_, &QPushButton::clicked, this, &TLimitProfilesDialog::addProfile);
    connect(deleteProfile_, &QPushButton::clicked, this, &TLimitProfilesDialog::deleteProfile);
    connect(profileList_, &QListWidget::currentRowChanged, this,
            &TLimitProfilesDialog::showProfile);
    connect(profileName_, &QLineEdit::textEdited, this, &TLimitProfilesDialog::takeName);
    connect(buttons_, &QDialogButtonBox::accepted, this, &TLimitProfilesDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The row named `current` is chosen, else the first row, else none when no profile exists; the
    // explicit showProfile fills and enables the editors even when the chosen row equals the row
    // already current, such as -1 on an empty list.
    const auto found = profileList_->findItems(current, Qt::MatchExactly);
    profileList_->setCurrentRow(found.isEmpty() ? (profiles_.empty() ? -1 : 0)
                                                : profileList_->row(found.front()));
    showProfile();
}

// The list row indexes profiles_ because both are appended together in addProfile and erased at
// the same row in deleteProfile. The pointer is valid only until profiles_ next grows or shrinks;
// null when no row is chosen.
TLimitProfile* TLimitProfilesDialog::currentProfile() {
    const int row = profileList_->currentRow();
    return row >= 0 && row < static_cast<int>(profiles_.size()) ? &profiles_[row] : nullptr;
}

void TLimitProfilesDialog::addProfile() {
    QString name = Tr(QStringLiteral("New profile"));
    std::set<QString> names;
    for (const TLimitProfile& p : profiles_)
        names.insert(QString::fromStdString(p.Name));
    // Takes the first free name: with "New profile" and "New profile 2" present, n runs to 3 and
    // gives "New profile 3".
    for (int n = 2; names.count(name); ++n)
        name = Tr(QStringLiteral("New profile %1")).arg(n);
    TLimitProfile profile;
    profile.Name = name.toStdString();
    profiles_.push_back(profile);
    profileList_->addItem(name);
    // Changing the current row shows the new empty profile through currentRowChanged; focus and
    // selecting all then let typing replace the proposed name at once.
    profileList_->setCurrentRow(profileList_->count() - 1);
    profileName_->setFocus();
    profileName_->selectAll();
}

void TLimitProfilesDialog::deleteProfile() {
    const int row = profileList_->currentRow();
    if (row < 0)
        return;
    // The vector is erased before the list item is taken, so that showProfile, reached through
    // currentRowChanged while takeItem runs, indexes a vector that already matches the list.
    profiles_.erase(profiles_.begin() + row);
    delete profileList_->takeItem(row);
    showProfile();
}

void TLimitProfilesDialog::showProfile() {
    // showing_ makes takeLimit ignore the editors while they are filled here.
    showing_ = true;
    const TLimitProfile* profile = currentProfile();
    profileName_->setEnabled(profile != nullptr);
    deleteProfile_->setEnabled(profile != nullptr);
    profileName_->setText(profile ? QString::fromStdString(profile->Name) : QString());
    for (int f = 0; f < 6; ++f) {
        limits_[f]->setEnabled(profile != nullptr);
        const auto value = profile ? limitOf(*profile, f) : std::nullopt;
        // Values are written in the C locale with the fewest digits that still give back the same
        // number, so 2.5 shows as "2.5" whatever the system's decimal character.
        limits_[f]->setText(
            value ? QLocale::c().toString(*value, 'g', QLocale::FloatingPointShortest) : QString());
        // Removes the red background a bad entry may have left from the profile shown before.
        limits_[f]->setStyleSheet(QString());
    }
    showing_ = false;
    check();
}

void TLimitProfilesDialog::takeName() {
    if (TLimitProfile* profile = currentProfile()) {
        // The profile and its row keep the trimmed name, while the editor keeps the text as typed.
        profile->Name = profileName_->text().trimmed().toStdString();
        profileList_->currentItem()->setText(profileName_->text().trimmed());
    }
    check();
}

// A bad entry is marked red and leaves the profile's last valid value in place; OK stays blocked
// because check parses the editor's text, not the stored value.
void TLimitProfilesDialog::takeLimit(int field) {
    TLimitProfile* profile = currentProfile();
    if (!profile || showing_)
        return;
    std::optional<double> value;
    const bool ok = parseLimit(limits_[field]->text(), field, value);
    limits_[field]->setStyleSheet(ok ? QString() : QStringLiteral("background: #ffd0d0"));
    if (ok)
        setLimit(*profile, field, value);
    check();
}

// What keeps OK from storing: a name that is empty, holds "/" or "\" or is used twice, a
// limit that is not a number.
void TLimitProfilesDialog::check() {
    // Only the last problem found is kept. Names are checked across all profiles, limits only in
    // the editors of the shown profile, since values of other profiles were taken only once valid;
    // limits are checked only when every name passed.
    QString problem;
    std::set<QString> names;
    for (const TLimitProfile& p : profiles_) {
        const QString name = QString::fromStdString(p.Name);
        if (name.isEmpty())
            problem = Tr(QStringLiteral("A profile needs a name."));
        else if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            problem = Tr(QStringLiteral("A profile name cannot hold \"/\" or \"\\\"."));
        else if (!names.insert(name).second)
            problem = Tr(QStringLiteral("Two profiles are named \"%1\".")).arg(name);
    }
    for (int f = 0; f < 6 && problem.isEmpty(); ++f) {
        std::optional<double> value;
        if (!parseLimit(limits_[f]->text(), f, value))
            problem = isPassCount(f) ? Tr(QStringLiteral("A pass count is a whole number."))
                                     : Tr(QStringLiteral("A limit is a number."));
    }
    problem_->setText(problem);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

bool TLimitProfilesDialog::Store() {
    // Checked again because Store is public and can be called without the OK button.
    check();
    if (!problem_->text().isEmpty())
        return false;
    // Removing before writing means a profile renamed from A to B leaves no A behind, while a name
    // that is removed and then written again ends with its new values.
    for (const QString& name : stored_)
        RemoveLimitProfile(name);
    for (const TLimitProfile& p : profiles_)
        WriteLimitProfile(p);
    const TLimitProfile* profile = currentProfile();
    chosen_ = profile ? QString::fromStdString(profile->Name) : QString();
    return true;
}

// The dialog closes only when Store succeeds; otherwise it stays open with the problem shown.
void TLimitProfilesDialog::accept() {
    if (Store())
        QDialog::accept();
}
