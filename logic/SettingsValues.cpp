/*
 * Reads and writes typed settings values in a QSettings store with fallbacks; the integer and
 * boolean reads go through toInteger, which accepts numeric values and numeric text. WriteStore
 * opens the default store, lets the caller set values and saves it, and MoveStoreAside renames the
 * store's file to the first free backup name.
 */
#include "logic/SettingsValues.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaType>

namespace {

// A stored integer: a number value read directly, text converted, anything else the default.
int toInteger(const QVariant& v, int fallback) {
    if (!v.isValid())
        return fallback;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toInt();
    default:
        break;
    }
    bool ok = false;
    // Text is trimmed before parsing, e.g. " 12 " gives 12 and "yes" gives the fallback.
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

QString ReadString(const QSettings& store, const QString& key, const QString& fallback) {
    const QVariant v = store.value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool ReadBool(const QSettings& store, const QString& key, bool fallback) {
    const QVariant v = store.value(key);
    if (!v.isValid())
        return fallback;
    constexpr int kNotANumber = 0x7fffffff;
    const int n = toInteger(v, kNotANumber);
    if (n == kNotANumber)
        return fallback;
    // Any integer other than 0 reads as true, e.g. "2" gives true.
    return n != 0;
}

int ReadInteger(const QSettings& store, const QString& key, int fallback) {
    return toInteger(store.value(key), fallback);
}

void WriteBool(QSettings& store, const QString& key, bool value) {
    store.setValue(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void WriteInteger(QSettings& store, const QString& key, int value) {
    const QVariant existing = store.value(key);
    // A value already stored as text is written again as text, so its type in the store stays the
    // same.
    if (existing.isValid() && existing.typeId() == QMetaType::QString)
        store.setValue(key, QString::number(value));
    else
        store.setValue(key, value);
}

bool WriteStore(const std::function<void(QSettings&)>& write) {
    QSettings store;
    write(store);
    store.sync();
    // sync writes the file; status then reports an access or format error.
    return store.status() == QSettings::NoError;
}

std::optional<QString> MoveStoreAside() {
    const QString file = QSettings().fileName();
    const auto taken = [](const QString& name) {
        const QFileInfo info(name);
        // A dangling symbolic link counts as taken, since exists() follows links.
        return info.exists() || info.isSymLink();
    };
    if (!taken(file))
        return std::nullopt;
    QString backup = file + QStringLiteral(".bak");
    // E.g. with "config.ini.bak" and "config.ini.bak2" present, the file moves to
    // "config.ini.bak3".
    for (int n = 2; taken(backup); ++n)
        backup = file + QStringLiteral(".bak") + QString::number(n);
    if (!QDir().rename(file, backup))
        return std::nullopt;
    return backup;
}
