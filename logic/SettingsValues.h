#pragma once
// Value encodings of the settings store: booleans as "0"/"1" texts, integers as numbers
// unless the value already exists as text, and defaults for missing or malformed values.

#include <QSettings>
#include <QString>

QString ReadString(const QSettings& store, const QString& key, const QString& fallback);
bool ReadBool(const QSettings& store, const QString& key, bool fallback);
int ReadInteger(const QSettings& store, const QString& key, int fallback);
void WriteBool(QSettings& store, const QString& key, bool value);
void WriteInteger(QSettings& store, const QString& key, int value);
