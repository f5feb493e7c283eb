#pragma once
// The report of the open measurement: printed on the default printer or exported as a PDF
// file, made anew each time from the evaluator's lists, the graph page's charts and the
// document's memo lines. The charts carry the exposure analysis only when the report prints
// some of it.

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class TExposureAnalysis;
class TGraphPage;
class TMeasurementDocument;
class TResultLists;
struct TReportContent;

class TMeasurementReport : public QObject {
    Q_OBJECT

  public:
    // Dialogs open over parent.
    TMeasurementReport(QWidget* parent, const TMeasurementDocument& document,
                       const TResultLists& lists, TGraphPage& graph);

    // The exposure analysis whose verdict, target dose result and passes the report prints
    // when they are in use; none by default.
    void SetAnalysis(const TExposureAnalysis* analysis) { analysis_ = analysis; }

    // Both throw with the text the user is shown when the report cannot be made or written.
    void Print();
    void ExportPdf();
    // Writes the report to path without asking anything; an existing file is replaced only
    // by a complete report.
    void WritePdf(const QString& path);
    // The value of a report variable; a name the report does not know leaves value.
    void VariableValue(const QString& name, QString& value) const;
    // The logo, the charts, a fresh copy of the memo lines and the variables; throws when
    // the logo cannot be read.
    TReportContent Content();
    // The memo lines of the last report that had some.
    const QStringList& LastMemoLines() const { return memoLines_; }

  private:
    void WritePdf(const QString& path, const TReportContent& content);

    QWidget* parent_;
    const TMeasurementDocument& document_;
    const TResultLists& lists_;
    TGraphPage& graph_;
    const TExposureAnalysis* analysis_ = nullptr;
    QStringList memoLines_;
    int memoRecord_ = 0; // the memo line the report is printing, from 0
};
