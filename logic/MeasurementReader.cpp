#include "logic/MeasurementReader.h"

#include "core/Latin1.h"
#include "core/Measurement.h"
#include "core/Translation.h"
#include "core/csCSV_785.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

std::filesystem::path nativePath(const QString& name) {
#ifdef Q_OS_WIN
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

QString formatErrorText(const TFileFormatError& e) {
    using Kind = TFileFormatError::Kind;
    const QString text = Latin1Text(e.text);
    switch (e.kind) {
    case Kind::NotInteger:
        return Tr(QStringLiteral("'%1' is not a valid integer value (line %2)"))
            .arg(text)
            .arg(e.line);
    case Kind::NotNumber:
        return Tr(QStringLiteral("'%1' is not a valid floating point value (line %2)"))
            .arg(text)
            .arg(e.line);
    case Kind::BadDate:
        return Tr(QStringLiteral("'%1' is not a valid date (line %2)")).arg(text).arg(e.line);
    case Kind::BadTime:
        return Tr(QStringLiteral("'%1' is not a valid time (line %2)")).arg(text).arg(e.line);
    case Kind::RateNotPositive:
        return Tr(QStringLiteral("The sample rate must be at least 1 sample per second, not "
                                 "'%1' (line %2)"))
            .arg(text)
            .arg(e.line);
    case Kind::NoCharacter:
        return Tr(QStringLiteral("Line %1 does not name its separator character")).arg(e.line);
    }
    return QString::fromLocal8Bit(e.what());
}

} // namespace

TMeasurementRead ReadMeasurementFile(const QString& fileName,
                                     const std::function<void(double)>& progress) {
    const auto report = [&progress](double share) {
        if (progress)
            progress(share);
    };
    std::ifstream in(nativePath(fileName), std::ios::binary);
    if (!in)
        fail(Tr(QStringLiteral("Cannot open the file \"%1\": %2"))
                 .arg(QDir::toNativeSeparators(fileName),
                      QString::fromLocal8Bit(std::strerror(errno))));
    TMeasurementRead read;
    try {
        read.Head = ReadFileHead(in);
    } catch (const TFileFormatError& e) {
        fail(formatErrorText(e));
    }
    report(0);

    in.clear();
    in.seekg(read.Head.tableStart);
    // Progress from 0 to 1 over the table pass and the check of its numbers.
    {
        TCSVReader reader(in, read.Head.separator);
        if (in.bad())
            fail(Tr(QStringLiteral("Cannot read the file \"%1\"."))
                     .arg(QDir::toNativeSeparators(fileName)));
        read.Rows = ReadSampleRows(reader, [&](double share) { report(share * 0.75); });
    }
    in.close();
    const auto bad = FirstNonNumber(read.Rows, read.Head.decimal,
                                    [&](double share) { report(0.75 + share * 0.25); });
    if (bad) {
        const std::string_view cell = read.Rows.Cell(bad->row, bad->column);
        fail(Tr(QStringLiteral("'%1' is not a valid floating point value (table row %2)"))
                 .arg(QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size())))
                 .arg(bad->row + 1));
    }
    return read;
}

void TakeOverHead(Daten& h, const TFileHead& head) {
    h.Geraetenummer = Latin1Text(head.serial);
    h.Datum = head.date;
    h.Zeit = head.time;
    if (head.spectralRange)
        h.Spektralbereich = Latin1Text(*head.spectralRange);
    h.Messbereich = head.range;
    h.Einheit = Latin1Text(head.unit);
    h.DosisEinheit = Latin1Text(head.doseUnit);
    h.Abtastrate = head.sampleRate;
    h.Threshold = head.threshold;
    h.Decimal = QChar::fromLatin1(head.decimal);
    h.Seperator = QChar::fromLatin1(head.separator);
}
