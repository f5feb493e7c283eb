#pragma once
// The memo lines of a measurement and the memo editor. In files a memo line is 8-bit text
// taken over one byte a character (Latin-1), so every byte but the line ends survives the
// editor unchanged.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

// The editor's lines in order; an empty editor has none.
QStringList MemoLines(const QPlainTextEdit* editor);
// Replaces the editor's text by the lines, without counting as an edit of the user's.
void SetMemoLines(QPlainTextEdit* editor, const QStringList& lines);

// Bytes and texts, one byte a character.
QString Latin1Text(const std::string& bytes);
std::string Latin1Bytes(const QString& text); // a character above 0xFF becomes '?'
// Bytes from a file for a message: a control byte shows as \xNN, so that a NUL or a line
// end in the file cannot cut or break the message.
QString PrintableText(std::string_view bytes);
// True when every character of the text has a byte in files.
bool FitsInFile(const QString& text);
