#pragma once
// The folder summary window (File > "Summarise a folder…"): every measurement file of a
// folder, and of its subfolders when asked, summed up on a worker thread with progress and
// Cancel, shown as a table in start order with the files left out below it, and as a trend
// chart of dose and peak over the start date. The table saves as the CSV the command line
// writes. Double-clicking a row or clicking a point asks for that measurement to be opened
// (openRequested).

#include "logic/FolderSummary.h"

#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class TTrendChart;

class TFolderSummaryWindow : public QWidget {
    Q_OBJECT

  public:
    // A window of its own over parent; decimal gives the decimal character in use.
    TFolderSummaryWindow(QWidget* parent, std::function<QChar()> decimal);
    ~TFolderSummaryWindow() override;

    // Shows the window; while it has no folder yet, the folder is asked for at once (the
    // folder dialog starting in startFolder) and summarised.
    void Open(const QString& startFolder);
    // The folder dialog; a folder chosen is summarised.
    void ChooseFolder(const QString& startFolder);
    void SetFolder(const QString& folder);
    QString Folder() const;
    // Starts summarising the folder (and its subfolders when "Subfolders too" is on); the
    // window stays usable meanwhile.
    void Run();
    // Stops a run: the files begun are finished, no other is read.
    void Cancel();
    bool Running() const;
    // The result of the last run that ended.
    const TFolderSummaryResult& Result() const { return result_; }
    // Asks for a file and saves the table as CSV.
    void SaveCsv();
    // Selects the measurement of table row `row`, highlights its point and asks for it to
    // be opened.
    void ChooseMeasurement(int row);
    // Writes every text again in the language in use.
    void Retranslate();

  signals:
    void openRequested(const QString& fileName);
    // A run ended (completed, cancelled or failed).
    void runEnded();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct TRunOutcome {
        TFolderSummaryResult result;
        int files = 0;
        QString error; // the folder could not be read
    };

    void showRunning(bool running);
    void showProgress();
    void takeOutcome();
    void showResult();
    void fillTable();
    void showLeftOut();
    void showTrend();

    std::function<QChar()> decimal_;
    std::shared_ptr<TFolderSummary> summary_; // shared with the run's worker thread
    std::shared_ptr<std::atomic<int>> done_;
    std::shared_ptr<std::atomic<int>> total_;
    QFutureWatcher<TRunOutcome> watcher_;
    TFolderSummaryResult result_;
    int resultFiles_ = 0;
    bool hasResult_ = false;
    QStringList savedSummaries_; // saved in this session: not measurements of a later run

    QLabel* folderLabel_;
    QLineEdit* folderEdit_;
    QPushButton* chooseFolderButton_;
    QCheckBox* subfoldersCheck_;
    QPushButton* runButton_;
    QPushButton* cancelButton_;
    QProgressBar* progressBar_;
    QLabel* resultNote_;
    QTableWidget* summaryTable_;
    QLabel* leftOutLabel_;
    QPlainTextEdit* leftOutList_;
    TTrendChart* trendChart_;
    QLabel* unitNote_;
    QPushButton* saveCsvButton_;
    QPushButton* closeButton_;
    QTimer* progressTimer_;
};
