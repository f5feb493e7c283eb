/*
 * Looks up English texts in the catalogue under the Lumisond context; an empty text comes back
 * without a lookup.
 */
#include "core/Translation.h"

#include <QCoreApplication>

QString Tr(const QString& english) {
    if (english.isEmpty())
        return english;
    return QCoreApplication::translate("Lumisond", english.toUtf8().constData());
}
