#pragma once
// Gives a new widget or object its objectName, the name tests and style sheets find it by, as
// it is made: `button_ = Named(new QPushButton(this), "runButton");`.

#include <QString>

template <class T> T* Named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
