/*
 * Converts between the memo editor's text and lines stored one byte per character, escapes bytes
 * for messages, and checks whether a text can be stored that way.
 */
#include "measurement/MemoLines.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

QStringList MemoLines(const QPlainTextEdit* editor) {
    QStringList lines;
    const QTextDocument* document = editor->document();
    // An empty document still has one empty block, so without this check an empty editor would
    // give one empty line.
    if (document->isEmpty())
        return lines;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        // A soft line break inside a paragraph is a line end in the file as well.
        lines.append(b.text().split(QChar::LineSeparator));
    return lines;
}

void SetMemoLines(QPlainTextEdit* editor, const QStringList& lines) {
    // The blocker keeps the editor from sending signals, its change signal among them, while the
    // text is replaced.
    const QSignalBlocker quiet(editor);
    editor->setPlainText(lines.join(QLatin1Char('\n')));
}

QString Latin1Text(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Latin1Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

QString PrintableText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        // Bytes 0x00 to 0x1F and 0x7F to 0x9F are escaped: a tab (0x09) shows as \x09, while 0xE9
        // stays a single character.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            text += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        else
            text += QChar(c);
    }
    return text;
}

bool FitsInFile(const QString& text) {
    // Checks UTF-16 code units, so a character outside the Basic Multilingual Plane is refused
    // through its surrogates.
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}
