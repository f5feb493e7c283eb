#pragma once
// Window texts are written in English and translated through the installed catalogue.
// TranslateComponent remembers each English text on its object, so a window can be
// translated again into another language later.

#include "core/Translation.h"

#include <QString>

class QObject;

// Replaces the texts of root and all its children by their translations and
// remembers the English texts; RetranslateComponent translates again from those.
void TranslateComponent(QObject* root);
void RetranslateComponent(QObject* root);

// Sets a text on a control and remembers it as its English text.
void SetEnglishText(QObject* object, const char* property, const QString& english);
