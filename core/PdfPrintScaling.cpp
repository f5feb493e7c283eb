/*
 * Appends an incremental update to a PDF. The update holds a new copy of the catalog object with a
 * print-scaling viewer preference, a cross-reference section with one entry, and a trailer that
 * points back to the previous xref through /Prev. Every check that fails returns the input bytes
 * unchanged, so nothing is written in part.
 */
#include "core/PdfPrintScaling.h"

#include <QRegularExpression>

QByteArray WithoutPrintScaling(const QByteArray& pdf) {
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
    // The last "startxref" must come after the last "trailer". A file without a trailer keyword is
    // left as it is.
    if (trailerAt < 0 || startXrefAt < trailerAt)
        return pdf;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startXrefAt - trailerAt));
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+(\\d+)\\s+R")).match(trailer);
    const QRegularExpressionMatch previousXref =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
            .match(QString::fromLatin1(pdf.mid(startXrefAt)));
    const qsizetype dictionaryEnd = trailer.lastIndexOf(QStringLiteral(">>"));
    // A trailer that already has /Prev belongs to an update chain and is not extended.
    if (!root.hasMatch() || !previousXref.hasMatch() || dictionaryEnd < 0 ||
        trailer.contains(QStringLiteral("/Prev")))
        return pdf;

    // The catalog object as written: "<n> <g> obj << ... >> endobj".
    const QByteArray objectHead =
        (root.captured(1) + QLatin1Char(' ') + root.captured(2) + QStringLiteral(" obj"))
            .toLatin1();
    qsizetype objectAt = -1;
    // The last match that starts a line is kept, so a later copy of the object wins. A match
    // inside other text is skipped because the byte before it is not a line break. For example,
    // "11 0 obj" contains "1 0 obj", but there the byte before is a digit.
    for (qsizetype at = pdf.indexOf(objectHead); at >= 0; at = pdf.indexOf(objectHead, at + 1))
        if (at == 0 || pdf.at(at - 1) == '\n' || pdf.at(at - 1) == '\r')
            objectAt = at;
    if (objectAt < 0)
        return pdf;
    const qsizetype bodyAt = objectAt + objectHead.size();
    const qsizetype endAt = pdf.indexOf("endobj", bodyAt);
    if (endAt < 0)
        return pdf;
    QByteArray catalog = pdf.mid(bodyAt, endAt - bodyAt).trimmed();
    if (!catalog.startsWith("<<") || !catalog.endsWith(">>") ||
        catalog.contains("/ViewerPreferences"))
        return pdf;
    // The preference goes in just before the catalog's closing ">>".
    catalog.insert(catalog.size() - 2, "/ViewerPreferences << /PrintScaling /None >>\n");

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // The xref entry needs this byte offset as ten digits, for example 1234 becomes "0000001234".
    // The generation is padded to five digits.
    const qsizetype newObjectAt = out.size();
    out += objectHead + '\n' + catalog + "\nendobj\n";
    const qsizetype xrefAt = out.size();
    out += "xref\n" + root.captured(1).toLatin1() + " 1\n" +
           QByteArray::number(newObjectAt).rightJustified(10, '0') + ' ' +
           root.captured(2).toLatin1().rightJustified(5, '0') + " n \n";
    // The new trailer is the old dictionary up to its last ">>", plus /Prev with the old startxref
    // offset. The new startxref points at the xref section just written.
    out += trailer.left(dictionaryEnd).toLatin1() + "\n/Prev " +
           previousXref.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    return out;
}
