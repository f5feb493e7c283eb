#include "ui/MemoLines.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

QStringList MemoLines(const QPlainTextEdit* editor) {
    QStringList lines;
    const QTextDocument* document = editor->document();
    if (document->isEmpty())
        return lines;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        // A soft line break inside a paragraph is a line end in the file as well.
        lines.append(b.text().split(QChar::LineSeparator));
    return lines;
}

void SetMemoLines(QPlainTextEdit* editor, const QStringList& lines) {
    const QSignalBlocker quiet(editor);
    editor->setPlainText(lines.join(QLatin1Char('\n')));
}
