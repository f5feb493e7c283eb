#pragma once
// Value encodings of the settings store: booleans as "0"/"1" texts, integers as numbers
// unless the value already exists as text, and defaults for missing or malformed values;
// writing the store and moving a broken one aside.

#include <QSettings>
#include <QString>
#include <functional>
#include <optional>

QString ReadString(const QSettings& store, const QString& key, const QString& fallback);
bool ReadBool(const QSettings& store, const QString& key, bool fallback);
int ReadInteger(const QSettings& store, const QString& key, int fallback);
void WriteBool(QSettings& store, const QString& key, bool value);
void WriteInteger(QSettings& store, const QString& key, int value);

// Opens the store, lets write set its values and saves it; false when the store could not
// be parsed or saved.
bool WriteStore(const std::function<void(QSettings&)>& write);
// Moves the settings file, or whatever stands at its place, aside to "<file>.bak" (or
// ".bak2", ".bak3", ... when that exists). Returns the new name, or none when there was
// nothing to move or it could not be moved.
std::optional<QString> MoveStoreAside();
