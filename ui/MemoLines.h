#pragma once
// The memo lines of a measurement and the memo editor. In files a memo line is 8-bit text
// taken over one byte a character (Latin-1), so every byte but the line ends survives the
// editor unchanged.

#include "core/Latin1.h"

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
