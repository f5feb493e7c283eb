/*
 * Writes the simulated logger's sample measurements as real files under one root folder and lists
 * that folder as a mounted volume. The constructor walks a fixed table of samples. It turns each
 * drive-relative name from backslashes into a slash path under the root and hands it to
 * writeSample. writeSample builds an irradiance curve, fills a TFileContent from the logger's
 * current state and streams it through WriteMeasurementFile into a QSaveFile. The drive is valid
 * only when the root and every sample could be written, and only a valid drive is added to
 * SystemVolumes.
 */
#include "logic/sim/SimDrive.h"

#include "core/MeasurementFile.h"
#include "core/Volumes.h"
#include "logic/sim/LoggerSimulator.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <numbers>
#include <string>

namespace {

struct TSample {
    QString name; // below the drive root, with "\"
    int year, month, day, hour, minute;
    int seconds; // duration
    double peak; // highest irradiance
    std::string memo;
};

// A sunny spell: the irradiance rises and falls once over the measurement, with a small
// ripple of passing clouds.
double irradiance(const TSample& s, double t) {
    // x runs from 0 at the first sample to just under 1 at the last, so sin² is 0 at the start and
    // 1 halfway. The cosine adds seven ripples that scale the curve by 0.84 to 1.0. For M0001, t =
    // 150 of 300 gives x = 0.5 and bell = 1, and cos(7π) = -1 gives 180 × 0.84 = 151.2.
    const double x = t / s.seconds;
    const double bell = std::pow(std::sin(std::numbers::pi * x), 2);
    return s.peak * bell * (0.92 + 0.08 * std::cos(2 * std::numbers::pi * 7 * x));
}

std::string decimalText(double value, int decimals, char decimal) {
    // QString::number with 'f' always writes '.', which is then swapped for the logger's decimal
    // character: 2.5 with ',' and two decimals gives "2,50".
    std::string text = QString::number(value, 'f', decimals).toStdString();
    for (char& c : text)
        if (c == '.')
            c = decimal;
    return text;
}

bool writeSample(const QString& path, const TSample& s, const TLoggerState& state) {
    const char decimal = state.decimal.toLatin1();
    // A rate of zero or less would give no rows and a division by zero for t, so it falls back to
    // 1 sample per second.
    const int rate = state.sampleRate > 0 ? state.sampleRate : 1;
    TSampleRows rows(2, decimal);
    // One row per sample: 300 s at rate 1 gives 300 rows, and 600 s at rate 2 gives 1200.
    const auto count = static_cast<std::size_t>(s.seconds) * static_cast<std::size_t>(rate);
    rows.Reserve(count, count * 12);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Time is written with two decimals and irradiance with one, both in the logger's decimal
        // character.
        const std::string cells[2] = {decimalText(t, 2, decimal),
                                      decimalText(irradiance(s, t), 1, decimal)};
        const std::string_view views[2] = {cells[0], cells[1]};
        rows.AppendRow(views, 2);
    }

    TFileContent content;
    content.serial = (state.serialPrefix + QLatin1Char(' ') + state.serialDigits).toStdString();
    content.date = *EncodeDate(s.year, s.month, s.day);
    content.time = *EncodeTime(s.hour, s.minute, 0);
    content.rangeText = state.range.toLatin1().toStdString();
    content.spectralRange = state.sensor.toLatin1().toStdString();
    content.unit = state.unit.toLatin1().toStdString();
    content.doseUnit = state.doseUnit.toLatin1().toStdString();
    QString threshold = state.threshold;
    // The threshold text gets the same decimal character as the table values.
    threshold.replace(QLatin1Char('.'), state.decimal);
    content.thresholdText = threshold.toLatin1().toStdString();
    content.sampleRate = rate;
    content.decimal = decimal;
    content.separator = state.seperator.toLatin1();
    content.memo = {s.memo};
    content.columnNames = {"Time", "Irradiance"};
    // content only points at the local rows, so it must be written before this function returns.
    content.rows = &rows;

    // Creates the sample's own subfolder (MESS below the root) before the file is opened.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file of
    // that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool ok = true;
    WriteMeasurementFile(content, [&](std::string_view bytes) {
        const auto size = static_cast<qint64>(bytes.size());
        // After one short write, ok stays false and the && skips writing the later chunks.
        ok = ok && file.write(bytes.data(), size) == size;
    });
    return ok && file.commit();
}

} // namespace

TSimDrive::TSimDrive(TLoggerSimulator* logger, const QString& folder)
    : QObject(logger), root_(QDir::cleanPath(QDir(folder).absolutePath())) {
    const TSample samples[] = {
        {QStringLiteral("MESS\\M0001.CSV"), 2024, 6, 20, 12, 0, 300, 180.0, "Roof, 12:00"},
        {QStringLiteral("MESS\\M0002.CSV"), 2024, 6, 21, 10, 30, 600, 240.0, "Garden, 10:30"},
    };
    // The && short-circuits, so after the first failure no more samples are written. Their names
    // are still added to files_.
    valid_ = QDir().mkpath(root_);
    for (const TSample& s : samples) {
        QString relative = s.name;
        // The disk path uses '/', while files_ keeps the logger's backslash form.
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        valid_ = valid_ && writeSample(root_ + QLatin1Char('/') + relative, s, logger->state);
        files_.append(s.name);
    }
    // Without its folder the logger offers no drive at all.
    logger->state.hasDrive = valid_;
    if (!valid_)
        return;
    // files_ holds both table entries here, so the last file is M0002, the later sample.
    logger->state.lastFile = files_.back();
    SystemVolumes().AddVolume({Root(), logger->state.driveLabel});
}

TSimDrive::~TSimDrive() {
    SystemVolumes().RemoveVolume(Root());
}

QString SimulatedDriveFolder() {
    // CacheLocation can be empty, and then a folder in the temp directory is used.
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        cache = QDir::tempPath() + QStringLiteral("/Lumisond");
    return cache + QStringLiteral("/simulated-drive");
}
