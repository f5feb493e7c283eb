/*
 * Holds the real-time mode's state: whether it is active, the TLiveSeries of streamed values, an
 * optional TLiveRecording, and a TMeasurementHeader filled from the query sequence's signals.
 * TakeValue adds each value to the series and, only when the series accepts it, to the running
 * recording. Ending a recording takes it out first, then either writes it at once under its
 * default name or loops through the user prompts until it is saved or the user agrees to discard
 * it. FileHeader merges the logger's header with the series unit and the program's number format
 * for each write.
 */
#include "logic/RealTimeSession.h"

#include "core/FileNames.h"
#include "core/Translation.h"
#include "core/Units.h"
#include "logic/ProgramSettings.h"
#include "logic/QuerySequence.h"
#include "logic/UserPrompts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <exception>

namespace {

QString recordingName(const QString& folder, std::int64_t startMs) {
    // The pattern puts hyphens where a time would have colons; the time is the local time of
    // startMs, to the second.
    return QDir(folder).filePath(QStringLiteral("Real time %1.csv")
                                     .arg(QDateTime::fromMSecsSinceEpoch(startMs).toString(
                                         QStringLiteral("yyyy-MM-dd HH-mm-ss"))));
}

} // namespace

TRealTimeSession::TRealTimeSession(TQuerySequence& sequence, TUserPrompts& prompts,
                                   const TProgramSettings& settings, QObject* parent)
    : QObject(parent), sequence_(sequence), prompts_(prompts), settings_(settings),
      clock_([] { return QDateTime::currentMSecsSinceEpoch(); }),
      folder_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {
    // writableLocation returns an empty string when no documents folder is known; the home folder
    // is used then.
    if (folder_.isEmpty())
        folder_ = QDir::homePath();
    // A rate of 1 holds until the logger reports a positive one; rates of 0 or less are ignored
    // below, so a recording never starts with a non-positive rate.
    logger_.SampleRate = 1;
    // Each reply of the query sequence updates one field of logger_, which FileHeader copies
    // later; the sensor's number is ignored.
    connect(&sequence, &TQuerySequence::rangeReported, this,
            [this](double range) { logger_.MeasuringRange = range; });
    connect(&sequence, &TQuerySequence::sensorReported, this,
            [this](int, const QString& name) { logger_.SpectralRange = name; });
    connect(&sequence, &TQuerySequence::unitReported, this,
            [this](const QString& unit) { logger_.Unit = unit; });
    connect(&sequence, &TQuerySequence::doseUnitReported, this,
            [this](const QString& unit) { logger_.DoseUnit = unit; });
    connect(&sequence, &TQuerySequence::sampleRateReported, this, [this](int rate) {
        if (rate > 0)
            logger_.SampleRate = rate;
    });
    connect(&sequence, &TQuerySequence::thresholdReported, this,
            [this](double threshold) { logger_.Threshold = threshold; });
}

TRealTimeSession::~TRealTimeSession() = default;

void TRealTimeSession::Enter() {
    active_ = true;
    // Restarts the series at the current clock time, even when the mode was already active.
    series_.Start(Now());
}

void TRealTimeSession::Leave() {
    active_ = false;
    EndRecording(TEnd::Ask);
}

void TRealTimeSession::LoggerGone() {
    active_ = false;
    EndRecording(TEnd::SaveAtOnce);
}

void TRealTimeSession::TakeValue(const QString& shown) {
    const std::int64_t now = Now();
    if (!active_) {
        active_ = true;
        series_.Start(now);
    }
    // The recording is given the series' last entry rather than the shown text, and only when Add
    // accepted the value.
    if (series_.Add(now, shown) && recording_)
        recording_->Add(now, *series_.Last());
}

QString TRealTimeSession::DoseUnit() const {
    // A recognised series unit decides the dose unit; otherwise the logger's reported dose unit is
    // returned.
    if (const std::optional<TUnit> unit = RecogniseUnit(series_.Unit()))
        return UnitText(DoseUnitFor(*unit));
    return logger_.DoseUnit;
}

void TRealTimeSession::StartRecording() {
    // A second start while recording does nothing and emits no signal.
    if (recording_)
        return;
    const std::int64_t now = Now();
    if (!active_) {
        active_ = true;
        series_.Start(now);
    }
    // The recording is handed the sample rate and the series' last value with its time.
    recording_ =
        std::make_unique<TLiveRecording>(now, logger_.SampleRate, series_.Last(), series_.LastMs());
    Q_EMIT recordingChanged(true);
}

void TRealTimeSession::StopRecording() {
    EndRecording(TEnd::Ask);
}

QString TRealTimeSession::DefaultRecordingName() const {
    // With no recording running, the name is built from the current time.
    return recordingName(folder_, recording_ ? recording_->StartMs() : Now());
}

TMeasurementHeader TRealTimeSession::FileHeader() const {
    TMeasurementHeader h = logger_;
    h.SerialNumber = sequence_.DeviceSerial();
    // The file's unit is the unit the values came in (the logger's reported unit only
    // when they came without one).
    if (!series_.Unit().isEmpty())
        h.Unit = series_.Unit();
    // The dose unit follows the file's unit when that unit is recognised, overriding the logger's
    // dose unit.
    if (const std::optional<TUnit> unit = RecogniseUnit(h.Unit))
        h.DoseUnit = UnitText(DoseUnitFor(*unit));
    if (h.SpectralRange.isEmpty())
        h.SpectralRange = QStringLiteral("UV");
    h.Decimal = settings_.Decimal();
    h.Separator = settings_.ColumnSeparator();
    // A file needs distinct characters to be read back.
    if (h.Separator == h.Decimal)
        h.Separator = h.Decimal == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char(';');
    return h;
}

void TRealTimeSession::EndRecording(TEnd end) {
    if (!recording_)
        return;
    // The recording is taken out first: a value that arrives while a dialog is open must
    // not go into a recording that is being saved.
    std::unique_ptr<TLiveRecording> recording = std::move(recording_);
    recording->Finish(Now());
    Q_EMIT recordingChanged(false);
    const QString name = recordingName(folder_, recording->StartMs());
    // When the at-once save fails (the file exists or Write throws), the user is still asked where
    // to save, so the values are not dropped.
    if (end == TEnd::SaveAtOnce && SaveAtOnce(*recording, name)) {
        prompts_.Inform(Tr(QStringLiteral("The logger was unplugged. The recorded values were "
                                          "saved to \"%1\"."))
                            .arg(QDir::toNativeSeparators(name)));
        return;
    }
    AskWhereToSave(*recording);
}

bool TRealTimeSession::SaveAtOnce(const TLiveRecording& recording, const QString& fileName) {
    try {
        // Never over another file.
        if (QFileInfo::exists(fileName))
            return false;
        // Write reports failure by throwing; the message is shown and false sends the caller on to
        // asking.
        recording.Write(fileName, FileHeader());
        Q_EMIT recordingSaved(fileName);
        return true;
    } catch (const std::exception& e) {
        prompts_.ShowError(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// Asks until the recording is saved or the user confirms that it is to be discarded.
void TRealTimeSession::AskWhereToSave(const TLiveRecording& recording) {
    TFileDialogRequest request;
    request.caption = Tr(QStringLiteral("Save recording"));
    request.filter = Tr(QStringLiteral("CSV File")) + QStringLiteral(" (*.csv);;") +
                     Tr(QStringLiteral("All Files")) + QStringLiteral(" (*)");
    request.defaultSuffix = QStringLiteral("csv");
    request.directory = folder_;
    // Only the file name part is proposed; the folder comes from request.directory.
    request.fileName = QFileInfo(recordingName(folder_, recording.StartMs())).fileName();
    for (;;) {
        QString name = prompts_.ChooseFileToSave(request);
        // An empty name means the dialog was cancelled; the recording is discarded only after the
        // user confirms, otherwise the dialog opens again.
        if (name.isEmpty()) {
            if (prompts_.Ask(TUserPrompts::TQuestion::WarningYesNo, Tr(QStringLiteral("Warning")),
                             Tr(QStringLiteral("Discard the recorded values?"))))
                return;
            continue;
        }
        // A name without a suffix gets ".csv", e.g. "lamp" becomes "lamp.csv"; the resolved name
        // is then what the existence check and the write use.
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".csv");
        name = ResolveFileName(name);
        // Declining the overwrite opens the dialog again instead of ending.
        if (FileNameExists(name) &&
            !prompts_.Ask(TUserPrompts::TQuestion::OkCancel, Tr(QStringLiteral("Question")),
                          Tr(QStringLiteral("File already exists. Overwrite?"))))
            continue;
        // A write that throws shows the error and loops back to the dialog.
        try {
            recording.Write(name, FileHeader());
            Q_EMIT recordingSaved(name);
            return;
        } catch (const std::exception& e) {
            prompts_.ShowError(QString::fromLocal8Bit(e.what()));
        }
    }
}
