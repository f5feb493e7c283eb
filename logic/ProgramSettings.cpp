/*
 * Keeps the separators, language, INI folder, service mode and recent-file list in use, and moves
 * them to and from a QSettings store. Read, ReadPlacement and Write switch the shared number
 * format to the store's before touching it. Each change of the recent-file list is written at
 * once, except while ReadRecentFiles fills it. A store found unusable is remembered, so that only
 * Write, which moves the old file aside first, writes it again.
 */
#include "logic/ProgramSettings.h"

#include "core/FormatSettings.h"
#include "logic/RecentFiles.h"
#include "logic/SettingsValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <stdexcept>

namespace {

// The separator pairs of the setup items 1 to 3 (decimal, column).
struct TSeparatorPair {
    QChar decimal;
    QChar column;
};
// Index i holds setup item i + 1; item 0, the system's pair, has no entry here.
constexpr TSeparatorPair SeparatorItems[] = {{'.', ','}, {',', ';'}, {'.', ';'}};

QChar firstCharacterOr(const QString& text, QChar fallback) {
    return text.isEmpty() ? fallback : text.front();
}

const QString SetupSection = QStringLiteral("Setup");
const QString PositionSection = QStringLiteral("Position");

} // namespace

TProgramSettings::TProgramSettings(QObject* parent)
    : QObject(parent), recentFiles_(new TRecentFiles(this)) {
    // Each change signal of the list becomes a write of its section; readingRecentFiles_ keeps the
    // filling in ReadRecentFiles from being written back.
    connect(recentFiles_, &TRecentFiles::changed, this, &TProgramSettings::WriteRecentFiles);
}

void TProgramSettings::SetSeparators(QChar decimal, QChar columnSeparator) {
    // An unchanged pair emits nothing, so listeners react only to a real change.
    if (decimal == decimal_ && columnSeparator == columnSeparator_)
        return;
    decimal_ = decimal;
    columnSeparator_ = columnSeparator;
    emit separatorsChanged(decimal, columnSeparator);
}

void TProgramSettings::KeepSystemSeparators(QChar decimal, QChar columnSeparator) {
    systemDecimal_ = decimal;
    systemColumnSeparator_ = columnSeparator;
    SetSeparators(decimal, columnSeparator);
}

void TProgramSettings::UseSystemSeparatorsWhenChosen() {
    if (separatorsFromSystem_)
        SetSeparators(systemDecimal_, systemColumnSeparator_);
}

std::optional<int> TProgramSettings::SeparatorItem() const {
    // The system choice wins over a matching pair: with the system's pair chosen this gives 0 even
    // when it is '.' and ',', the pair of item 1.
    if (separatorsFromSystem_)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (SeparatorItems[i].decimal == decimal_ && SeparatorItems[i].column == columnSeparator_)
            return i + 1;
    return std::nullopt;
}

void TProgramSettings::ChooseSeparatorItem(int item) {
    // Item 2, for example, reads index 1, the pair ',' and ';'; any item of 0 or less selects the
    // system's pair.
    separatorsFromSystem_ = item <= 0;
    if (separatorsFromSystem_)
        SetSeparators(systemDecimal_, systemColumnSeparator_);
    else
        SetSeparators(SeparatorItems[item - 1].decimal, SeparatorItems[item - 1].column);
}

void TProgramSettings::SetServiceMode(bool on) {
    if (serviceMode_ == on)
        return;
    serviceMode_ = on;
    emit serviceModeChanged(on);
}

void TProgramSettings::NoteStoreStatus(const QSettings& store) {
    // Once a store reports an error the flag stays set until Write has replaced the file.
    if (store.status() != QSettings::NoError)
        storeUnusable_ = true;
}

void TProgramSettings::Read() {
    UseStoreNumberFormat();
    QSettings store;
    NoteStoreStatus(store);
    store.beginGroup(SetupSection);
    const TFormatSettings system = SystemFormatSettings();
    // UseStoreNumberFormat has just made the decimal default '.', while the column default stays
    // the current list separator; firstCharacterOr falls back to the system's character only when
    // the read text is empty.
    const QChar decimal = firstCharacterOr(
        ReadString(store, QStringLiteral("Decimal"), FormatSettings.DecimalSeparator),
        system.DecimalSeparator);
    const QChar column = firstCharacterOr(
        ReadString(store, QStringLiteral("Seperator"), FormatSettings.ListSeparator),
        system.ListSeparator);
    // The stored pair is applied before OSSep is read, so even with the system's separators chosen
    // it stays in use until UseSystemSeparatorsWhenChosen is called.
    SetSeparators(decimal, column);
    separatorsFromSystem_ = ReadBool(store, QStringLiteral("OSSep"), true);
    iniFolder_ = ReadString(store, QStringLiteral("Pfad"), QStringLiteral("c:\\"));
    language_ = ReadBool(store, QStringLiteral("Sprache"), true) ? QStringLiteral("en")
                                                                 : QStringLiteral("de");
    store.endGroup();
    SetServiceMode(false);
}

void TProgramSettings::ReadRecentFiles() {
    QSettings store;
    NoteStoreStatus(store);
    // What is being read needs no writing back.
    readingRecentFiles_ = true;
    recentFiles_->ReadFrom(store);
    readingRecentFiles_ = false;
}

// Only the recent files' section: the other sections are written at their own times. A store
// that cannot be parsed is left for Write, which keeps a copy of it before writing anew.
void TProgramSettings::WriteRecentFiles() {
    if (readingRecentFiles_)
        return;
    // A fresh QSettings shows whether the file has become unusable; while it is, the change waits
    // for the next Write, which writes the whole list.
    NoteStoreStatus(QSettings());
    if (storeUnusable_)
        return;
    if (!WriteStore([this](QSettings& store) { recentFiles_->WriteTo(store); }))
        storeUnusable_ = true;
}

TWindowPlacement TProgramSettings::ReadPlacement() {
    UseStoreNumberFormat();
    QSettings store;
    NoteStoreStatus(store);
    store.beginGroup(PositionSection);
    const TWindowPlacement defaults;
    TWindowPlacement placement;
    placement.top = ReadInteger(store, QStringLiteral("Top"), defaults.top);
    placement.left = ReadInteger(store, QStringLiteral("Left"), defaults.left);
    placement.width = ReadInteger(store, QStringLiteral("Width"), defaults.width);
    placement.height = ReadInteger(store, QStringLiteral("Height"), defaults.height);
    placement.maximised = ReadBool(store, QStringLiteral("State"), defaults.maximised);
    return placement;
}

std::optional<QString> TProgramSettings::Write(const std::optional<TWindowPlacement>& placement) {
    UseStoreNumberFormat();
    // The same write serves the first attempt and, after the file was moved aside, the second.
    const auto write = [&](QSettings& store) {
        store.beginGroup(SetupSection);
        store.setValue(QStringLiteral("Decimal"), QString(decimal_));
        WriteBool(store, QStringLiteral("OSSep"), separatorsFromSystem_);
        store.setValue(QStringLiteral("Seperator"), QString(columnSeparator_));
        store.setValue(QStringLiteral("Pfad"), iniFolder_);
        // Any language other than "de" is stored as true, which Read and StoredLanguage read back
        // as "en".
        WriteBool(store, QStringLiteral("Sprache"), language_ != QLatin1String("de"));
        store.endGroup();
        recentFiles_->WriteTo(store);
        if (placement) {
            store.beginGroup(PositionSection);
            WriteInteger(store, QStringLiteral("Top"), placement->top);
            WriteInteger(store, QStringLiteral("Left"), placement->left);
            WriteInteger(store, QStringLiteral("Width"), placement->width);
            WriteInteger(store, QStringLiteral("Height"), placement->height);
            WriteBool(store, QStringLiteral("State"), placement->maximised);
            store.endGroup();
        }
    };
    // The status is checked with a fresh QSettings first, so an unusable file is not written over
    // before it is moved aside.
    NoteStoreStatus(QSettings());
    if (!storeUnusable_ && WriteStore(write))
        return std::nullopt;
    // A settings file that cannot be parsed or written is moved aside, before anything is
    // written into it, and a new one is written with the values in use.
    const std::optional<QString> backup = MoveStoreAside();
    // When the file cannot be moved or the new one cannot be written, storeUnusable_ stays set and
    // the caller gets the exception.
    if (!backup || !WriteStore(write))
        throw std::runtime_error("The settings could not be written.");
    storeUnusable_ = false;
    return backup;
}

// Every default-constructed QSettings finds its store by the organisation and application names
// set here, so this must run before any settings are read.
void InitApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("Vantoria"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumisond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMISOND_VERSION));
    FormatSettings = SystemFormatSettings();
}

void UseStoreNumberFormat() {
    FormatSettings.DecimalSeparator = '.';
    FormatSettings.TimeSeparator = ':';
}

QString InstalledDataFolder() {
    // Relative to the program file, so that an installed tree can be moved as a whole.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" LUMISOND_DATA_FROM_PROGRAM));
}

// Works without a TProgramSettings object and without the status check, so the language can be
// known before any window exists.
QString StoredLanguage() {
    QSettings store;
    store.beginGroup(SetupSection);
    return ReadBool(store, QStringLiteral("Sprache"), true) ? QStringLiteral("en")
                                                            : QStringLiteral("de");
}
