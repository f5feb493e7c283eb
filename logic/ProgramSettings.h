#pragma once
// The program's settings and the state that goes with them: the separators in use for
// measurement files, tables and the logger, the folder chosen with the INI path button, the
// language, service mode, the recent files; their store (section "Setup", the window's place
// in section "Position", the recent files in "RecentFiles"); and what the store decides
// before any window exists.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QSettings;
class TRecentFiles;

// The main window's place as stored: its frame's top-left corner, its normal size and
// whether it is maximised.
struct TWindowPlacement {
    int top = 0;
    int left = 0;
    int width = 530;
    int height = 640;
    bool maximised = false;
};

class TProgramSettings : public QObject {
    Q_OBJECT

  public:
    explicit TProgramSettings(QObject* parent = nullptr);

    // The separators in use: the decimal character and the column separator.
    QChar Decimal() const { return decimal_; }
    QChar ColumnSeparator() const { return columnSeparator_; }
    void SetSeparators(QChar decimal, QChar columnSeparator);
    void SetDecimal(QChar decimal) { SetSeparators(decimal, columnSeparator_); }
    void SetColumnSeparator(QChar column) { SetSeparators(decimal_, column); }
    // The operating system's pair, kept from the start of the program.
    QChar SystemDecimal() const { return systemDecimal_; }
    QChar SystemColumnSeparator() const { return systemColumnSeparator_; }
    // Keeps the pair as the system's and takes it into use.
    void KeepSystemSeparators(QChar decimal, QChar columnSeparator);
    // The user chose the operating system's separators (setup item 0).
    bool SeparatorsFromSystem() const { return separatorsFromSystem_; }
    void SetSeparatorsFromSystem(bool fromSystem) { separatorsFromSystem_ = fromSystem; }
    // With the system's separators chosen, takes the system's pair into use.
    void UseSystemSeparatorsWhenChosen();

    // The setup dialog's separator items: 0 the system's, 1 "." and ",", 2 "," and ";",
    // 3 "." and ";". The item of the pair in use; none when no item holds it.
    std::optional<int> SeparatorItem() const;
    // Takes the item's pair into use (an item below 1: the system's).
    void ChooseSeparatorItem(int item);

    // The folder chosen with the INI path button. Nothing in the program reads from it.
    QString IniFolder() const { return iniFolder_; }
    void SetIniFolder(const QString& folder) { iniFolder_ = folder; }

    // The language chosen: "en" or "de".
    QString Language() const { return language_; }
    void SetLanguage(const QString& code) { language_ = code; }

    // The service pages are unlocked (by the full service code); reading the store ends it.
    bool ServiceMode() const { return serviceMode_; }
    void SetServiceMode(bool on);

    // The measurement files opened or saved last. Every change is written to the store at
    // once (unless the store is unusable: then with the next Write).
    TRecentFiles& RecentFiles() const { return *recentFiles_; }
    // Reads the recent files' section; at start only, so that the list in use is never
    // replaced by an older one.
    void ReadRecentFiles();

    // Reads section "Setup": an empty stored separator takes the operating system's
    // character, only the first character of a stored separator counts. Ends service mode.
    void Read();
    // The stored window place, with the defaults for missing or malformed values.
    TWindowPlacement ReadPlacement();
    // Writes section "Setup", the recent files and, with a placement, section "Position". A
    // store that cannot
    // be parsed or written is moved aside and written anew: the name it was moved to is
    // returned. Throws when even the new store cannot be written.
    std::optional<QString> Write(const std::optional<TWindowPlacement>& placement = {});

  signals:
    void separatorsChanged(QChar decimal, QChar columnSeparator);
    void serviceModeChanged(bool on);

  private:
    void NoteStoreStatus(const QSettings& store);
    void WriteRecentFiles();

    QChar decimal_{'.'};
    QChar columnSeparator_{','};
    QChar systemDecimal_{'.'};
    QChar systemColumnSeparator_{','};
    bool separatorsFromSystem_ = true;
    QString iniFolder_;
    QString language_ = QStringLiteral("en");
    bool serviceMode_ = false;
    TRecentFiles* recentFiles_{};
    bool readingRecentFiles_ = false;
    // Qt reports a settings file that cannot be parsed or opened only to the first QSettings
    // that reads it after it changed, and rewrites it at the next write without its
    // unreadable lines: what the reading found is kept until the file has been replaced.
    bool storeUnusable_ = false;
};

// The settings of the running program: organisation "Vantoria", application "Lumisond";
// the number format starts as the operating system's.
void InitApplicationIdentity();

// The number format while the settings store is read or written: '.' and ':'.
void UseStoreNumberFormat();

// The folder an installation keeps the program's pictures and catalogues in
// (share/lumisond beside the bin folder).
QString InstalledDataFolder();

// The language the user chose last ("en" or "de"), English when none was stored.
QString StoredLanguage();
