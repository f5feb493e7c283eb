#pragma once
// Bytes of measurement files and texts, one byte a character (Latin-1), so every byte but
// the line ends survives the program unchanged.

#include <QString>
#include <string>
#include <string_view>

QString Latin1Text(const std::string& bytes);
std::string Latin1Bytes(const QString& text); // a character above 0xFF becomes '?'
// Bytes from a file for a message: a control byte shows as \xNN, so that a NUL or a line
// end in the file cannot cut or break the message.
QString PrintableText(std::string_view bytes);
// True when every character of the text has a byte in files.
bool FitsInFile(const QString& text);
