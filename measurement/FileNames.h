#pragma once
// File names as the program holds them. On Linux a file name is a string of bytes that need
// not be UTF-8 (a Latin-1 name copied from an old disk, say). Qt turns each byte that is not
// part of valid UTF-8 into U+FFFD, and the file cannot be found again under that name. These
// conversions keep such a byte as the lone surrogate U+DC80 to U+DCFF instead, so a name
// turns back into exactly the bytes it came from. Elsewhere they are QFile's own.

#include <QByteArray>
#include <QString>
#include <QStringList>

QString FileNameFromNative(const QByteArray& bytes);
QByteArray NativeFileName(const QString& name);

// A name that came through Qt's own conversion (the file dialogs list names so) has U+FFFD
// where a byte was not UTF-8, and names no file. Each part of the path that does not exist
// is looked up in its folder: when exactly one entry reads so in Qt's conversion, that
// entry's name is taken. Any other name is returned as it is.
QString ResolveFileName(const QString& name);

// The program's arguments (after the application object took its own), converted as file
// names are.
QStringList ArgumentsFromNative(int argc, char** argv);

// Whether something of that name exists, and whether it is a regular file.
bool FileNameExists(const QString& name);
bool IsRegularFileName(const QString& name);

// The name for messages and the title: a kept byte or a control character shows as
// \xNN.
QString DisplayFileName(const QString& name);
