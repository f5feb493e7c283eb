#pragma once
// Texts are written in English and translated through the installed catalogue.

#include <QString>

// The translation of an English text in the language in use.
QString Tr(const QString& english);
