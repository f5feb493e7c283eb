#include "ui/ReportBatch.h"

#include "core/FormatSettings.h"
#include "logic/ExposureAnalysis.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementEvaluator.h"
#include "logic/UserPrompts.h"
#include "ui/GraphPage.h"
#include "ui/MeasurementReport.h"
#include "ui/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <new>

namespace {

void printError(const QString& file, const QString& message) {
    const QString line = QCoreApplication::applicationName() + QStringLiteral(": ") +
                         QDir::toNativeSeparators(file) + QStringLiteral(": ") + message +
                         QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// Nobody is asked anything: what the document would tell the user becomes the file's error.
class TBatchPrompts : public TUserPrompts {
  public:
    bool Ask(TQuestion, const QString&, const QString&) override { return false; }
    void Inform(const QString& text) override { message = text; }
    void ShowError(const QString& text) override { message = text; }
    QString ChooseFileToOpen(const TFileDialogRequest&) override { return {}; }
    QString ChooseFileToSave(const TFileDialogRequest&) override { return {}; }
    QString message;
};

// One file on its way to its report: the window's measurement pages, hidden.
struct TReportJob {
    explicit TReportJob(const QString& fileName)
        : file(fileName), document(prompts), evaluator(document), analysis(document),
          graph(&graphTab, document, evaluator, [this] { return document.Header().Decimal; }),
          report(&graphTab, document, evaluator.Lists(), graph) {
        // The exposure analysis as the window's settings have it.
        analysis.ReadSettings();
        graph.SetAnalysis(analysis);
        report.SetAnalysis(&analysis);
        // The charts fit their axis ticks to their width on screen, and the report prints
        // them so: they get the size they have in the window at its default size, laid out
        // but never shown.
        graphTab.setAttribute(Qt::WA_DontShowOnScreen);
        graphTab.resize(493, 549);
        graphTab.show();
    }

    QString file;
    QString output;
    TBatchPrompts prompts;
    TMeasurementDocument document;
    TMeasurementEvaluator evaluator;
    TExposureAnalysis analysis;
    QWidget graphTab;
    TGraphPage graph;
    TMeasurementReport report;
};

class TReportBatch {
  public:
    explicit TReportBatch(const TReportRequest& request) : outputDir_(request.OutputDir) {
        for (const QString& file : request.Files)
            waiting_.push_back(file);
    }

    int Run() {
        if (!outputDir_.isEmpty() && !QDir().mkpath(outputDir_)) {
            printError(outputDir_, QStringLiteral("the folder cannot be created"));
            return 1;
        }
        const int parallel = std::max(1, QThread::idealThreadCount());
        for (int i = 0; i < parallel; ++i)
            startNext();
        if (running_ > 0)
            QCoreApplication::exec();
        return failed_ ? 1 : 0;
    }

  private:
    // Starts reading the next file that may have a report; nothing when none is left.
    void startNext() {
        while (!waiting_.empty() && !tryStart()) {
        }
    }

    bool tryStart() {
        const QString file = waiting_.front();
        waiting_.pop_front();
        const QString output = ReportFileName(file, outputDir_);
        // Two measurements of the same name would write one report over the other.
        const QString key = QFileInfo(output).absoluteFilePath();
        if (outputs_.contains(key)) {
            fail(file, QStringLiteral("its report \"%1\" would replace that of another file")
                           .arg(QDir::toNativeSeparators(output)));
            return false;
        }
        outputs_.insert(key);
        auto* job = new TReportJob(file);
        job->output = output;
        TMeasurementDocument* d = &job->document;
        QObject::connect(d, &TMeasurementDocument::readCompleted, d,
                         [this, job] { finish(job, writeReport(*job)); });
        QObject::connect(d, &TMeasurementDocument::readMissing, d, [this, job] {
            finish(job, Tr(QStringLiteral("Sorry, could not find the file.")));
        });
        QObject::connect(
            d, &TMeasurementDocument::readFailed, d,
            [this, job](const QString&, const QString& message) { finish(job, message); });
        ++running_;
        d->StartRead(file);
        return true;
    }

    // What ShowReadMeasurement in the window does with a read file, then the PDF export;
    // the reason when the report could not be made.
    static QString writeReport(TReportJob& job) {
        try {
            TMeasurementDocument& d = job.document;
            if (!d.TakeOverRead({Tr(QStringLiteral("Time")), Tr(QStringLiteral("Irradiance"))}))
                return job.prompts.message;
            const QChar decimal = d.Header().Decimal;
            // The file's decimal character is the program's while its report is made.
            FormatSettings.DecimalSeparator = decimal;
            job.evaluator.ShowHeader(decimal);
            job.evaluator.ShowSampleTime();
            job.graph.ShowCurve();
            job.evaluator.EvaluateAll(decimal);
            job.analysis.Evaluate();
            job.graph.PlaceZoomWindow();
            d.CompleteRead(job.file);
            job.report.WritePdf(job.output);
            return {};
        } catch (const std::bad_alloc&) {
            return Tr(QStringLiteral("There is not enough memory to read the file \"%1\"."))
                .arg(QDir::toNativeSeparators(job.file));
        } catch (const std::exception& error) {
            return QString::fromLocal8Bit(error.what());
        }
    }

    // The job's worker has ended by now; the job goes when its signal handler has returned.
    void finish(TReportJob* job, const QString& error) {
        if (!error.isEmpty())
            fail(job->file, error);
        QMetaObject::invokeMethod(
            &context_, [job] { delete job; }, Qt::QueuedConnection);
        --running_;
        startNext();
        if (running_ == 0)
            QMetaObject::invokeMethod(&context_, &QCoreApplication::quit, Qt::QueuedConnection);
    }

    void fail(const QString& file, const QString& error) {
        failed_ = true;
        printError(file, error);
    }

    QString outputDir_;
    std::deque<QString> waiting_;
    QSet<QString> outputs_;
    int running_ = 0;
    bool failed_ = false;
    QObject context_; // for the calls queued on the application's event loop
};

} // namespace

QString ReportFileName(const QString& measurementFile, const QString& outputDir) {
    const QFileInfo measurement(measurementFile);
    const QString name = measurement.completeBaseName() + QStringLiteral(".pdf");
    return outputDir.isEmpty() ? measurement.dir().filePath(name) : QDir(outputDir).filePath(name);
}

int WriteReports(const TReportRequest& request) {
    TReportBatch batch(request);
    return batch.Run();
}
