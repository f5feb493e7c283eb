#include "logic/ProgramSettings.h"

#include "core/global.h"
#include "logic/SettingsValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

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

QString StoredLanguage() {
    QSettings store;
    store.beginGroup(QStringLiteral("Setup"));
    return ReadBool(store, QStringLiteral("Sprache"), true) ? QStringLiteral("en")
                                                            : QStringLiteral("de");
}
