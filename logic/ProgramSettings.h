#pragma once
// The program's identity and what the settings store decides before any window exists.

#include <QString>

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
