#pragma once
// The language in use: "en" or "de". German texts come from the catalogue
// locale/de/LC_MESSAGES/default.mo beside the program file or, in an installation, in the
// data folder; without it every text stays English.

#include <QString>

void UseLanguage(const QString& code);
QString GetCurrentLanguage();
// Where the catalogues are looked for (tests point it elsewhere).
void SetLocaleFolder(const QString& folder);
