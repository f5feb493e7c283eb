/*
 * Reads a measurement file in two passes over one TFileSource. A header pass runs through an
 * istream over a 64 KiB buffer; a table pass starts at tableStart; then every cell is checked as a
 * number. Format, read, size and memory errors all become std::runtime_error with a translated
 * text naming the file, so a caller catches one type. TakeOverHead copies the parsed head into the
 * program's header and turns Latin-1 bytes into text.
 */
#include "logic/MeasurementReader.h"

#include "core/FileNames.h"
#include "core/Latin1.h"
#include "core/MeasurementHeader.h"
#include "core/Translation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <new>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

// Text from the file for a message: control bytes escaped, and not longer than a message
// can show.
QString quoted(std::string_view bytes) {
    // Up to 60 bytes are shown whole. A 100-byte cell shows its first 60 bytes and an ellipsis
    // character.
    constexpr std::size_t shown = 60;
    return bytes.size() <= shown ? PrintableText(bytes)
                                 : PrintableText(bytes.substr(0, shown)) + QChar(0x2026);
}

QString formatErrorText(const TFileFormatError& e) {
    using Kind = TFileFormatError::Kind;
    const QString text = quoted(e.text);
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
    case Kind::UnusableCharacter:
        return Tr(QStringLiteral("'%1' cannot serve as the decimal character or the separator "
                                 "(line %2)"))
            .arg(text)
            .arg(e.line);
    case Kind::CellTooLong:
        // For this kind the text carries the length limit, not bytes from the file, hence %2.
        return Tr(QStringLiteral("A cell in table row %1 is longer than %2 characters; the file "
                                 "cannot be read without cutting it."))
            .arg(e.line)
            .arg(text);
    }
    // Kinds that the switch does not return for fall back to the exception's own text.
    return QString::fromLocal8Bit(e.what());
}

// The file's bytes for the header pass, a block at a time.
class TSourceBuffer : public std::streambuf {
  public:
    explicit TSourceBuffer(TFileSource& file) : file_(file) {}

  protected:
    // Each refill reads up to a whole block, so the stream may have taken bytes past the header.
    // This is why the table pass seeks to tableStart. A read of zero bytes ends the stream.
    int_type underflow() override {
        const std::size_t n = file_.Read(block_, sizeof block_);
        setg(block_, block_, block_ + n);
        return n == 0 ? traits_type::eof() : traits_type::to_int_type(block_[0]);
    }

  private:
    TFileSource& file_;
    char block_[65536];
};

} // namespace

TMeasurementRead ReadMeasurement(TFileSource& file, const QString& fileName,
                                 const std::function<void(double)>& progress) {
    const auto report = [&progress](double share) {
        if (progress)
            progress(share);
    };
    const QString shownName = DisplayFileName(fileName);
    const auto readFailed = [&shownName](int error) {
        fail(Tr(QStringLiteral("Cannot open the file \"%1\": %2"))
                 .arg(shownName, QString::fromLocal8Bit(std::strerror(error))));
    };
    // fail never returns, so no case falls through to the next.
    switch (file.status()) {
    case TFileSource::Status::Open:
        break;
    case TFileSource::Status::Missing:
        fail(Tr(QStringLiteral("Sorry, could not find the file.")));
    case TFileSource::Status::NotRegular:
        fail(Tr(QStringLiteral("\"%1\" is a folder, a device or a pipe, not a measurement file."))
                 .arg(shownName));
    case TFileSource::Status::Failed:
        readFailed(file.Error());
    }

    TMeasurementRead read;
    try {
        {
            // The inner block ends the stream and buffer before Seek moves the file position.
            TSourceBuffer buffer(file);
            std::istream in(&buffer);
            read.Head = ReadFileHead(in);
        }
        // Share 0 is reported once the head is known.
        report(0);
        // The table pass reads on from where the memo block ended.
        if (!file.Seek(static_cast<std::uint64_t>(read.Head.tableStart)))
            readFailed(errno);
        // min keeps the unsigned subtraction from wrapping when tableStart lies past the end; rest
        // is then 0.
        const std::uint64_t rest =
            file.Size() - std::min<std::uint64_t>(file.Size(), read.Head.tableStart);
        read.Rows = ReadSampleRows(
            [&file](char* block, std::size_t room) { return file.Read(block, room); },
            read.Head.separator, read.Head.decimal, rest, report);
    } catch (const TFileFormatError& e) {
        fail(formatErrorText(e));
    } catch (const TFileSource::TReadError& e) {
        readFailed(e.error);
    } catch (const std::length_error&) {
        fail(Tr(QStringLiteral("The file \"%1\" is too large to be read.")).arg(shownName));
    } catch (const std::bad_alloc&) {
        fail(Tr(QStringLiteral("There is not enough memory to read the file \"%1\"."))
                 .arg(shownName));
    }
    // Runs after the table pass. Rows are counted from 0, so the message adds 1.
    const auto bad = FirstNonNumber(read.Rows, read.Head.decimal);
    if (bad) {
        const std::string cell = read.Rows.Cell(bad->row, bad->column);
        fail(Tr(QStringLiteral("'%1' is not a valid floating point value (table row %2)"))
                 .arg(quoted(cell))
                 .arg(bad->row + 1));
    }
    // 1 is reported only after every cell passed the check.
    report(1);
    return read;
}

void TakeOverHead(TMeasurementHeader& h, const TFileHead& head) {
    h.SerialNumber = Latin1Text(head.serial);
    h.StartDate = head.date;
    h.StartTime = head.time;
    // Without a spectral range in the file, the header keeps its previous value.
    if (head.spectralRange)
        h.SpectralRange = Latin1Text(*head.spectralRange);
    h.MeasuringRange = head.range;
    h.Unit = Latin1Text(head.unit);
    h.DoseUnit = Latin1Text(head.doseUnit);
    h.SampleRate = head.sampleRate;
    h.Threshold = head.threshold;
    h.Decimal = QChar::fromLatin1(head.decimal);
    h.Separator = QChar::fromLatin1(head.separator);
}
