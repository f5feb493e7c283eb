#pragma once
// File > Export: the open measurement, whole or the zoom window, as a CSV file for
// spreadsheets and scripts, and the overview or zoom chart as a PNG or SVG picture of a
// chosen size. The files are written on a worker thread (ten million rows or a picture of
// ten thousand pixels square take seconds), one export at a time. No export writes over the
// measurement's own file.

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <optional>

class QAction;
class QMenu;
class QWidget;
class TChart;
class TChartImageDialog;
class TCsvExportJob;
class TGraphPage;
class TMeasurementDocument;
struct TCsvExportOutcome;
struct TTimeRange;

class TExportCommands : public QObject {
    Q_OBJECT

  public:
    // Fills menu with the export commands; dialogs open over window.
    TExportCommands(QMenu* menu, QWidget* window, const TMeasurementDocument& document,
                    const TGraphPage& graph);
    // Waits for an export that still runs, so that its file is complete.
    ~TExportCommands() override;

    void ExportMeasurementCsv();
    void ExportZoomWindowCsv();
    void ExportOverviewImage();
    void ExportZoomImage();

    // The export commands: none starts while an export runs.
    QList<QAction*> Actions() const;
    bool ExportRunning() const;

  signals:
    void exportRunningChanged(bool running);
    // A short note for the status bar; timeoutMs 0 keeps it until the next one.
    void statusNote(const QString& text, int timeoutMs);

  private:
    // The file the user chooses for an export, after the overwrite question; empty when the
    // user cancelled. Throws when it is the measurement's own file.
    QString ChooseTarget(const QString& caption, const QString& filter, const QString& suffix,
                         const QString& defaultName);
    QString DefaultPath(const QString& nameEnd) const;
    void StartCsvExport(const QString& caption, const QString& nameEnd,
                        const std::optional<TTimeRange>& window);
    void ShowCsvOutcome(const TCsvExportOutcome& outcome);
    void ShowPictureOutcome();
    void ExportChartImage(TChart* chart, const QString& englishTitle, const QString& nameEnd);

    QWidget* window_;
    const TMeasurementDocument& document_;
    const TGraphPage& graph_;
    TCsvExportJob* csvJob_;
    QFutureWatcher<QString> pictureJob_; // the error text; empty when the file was written
    QString pictureNote_;                // the status note of a picture written
    TChartImageDialog* imageDialog_;
    QAction* measurementCsvAction_;
    QAction* zoomCsvAction_;
    QAction* overviewImageAction_;
    QAction* zoomImageAction_;
    QString lastFolder_; // where the last export went, for the next one's file dialog
};
