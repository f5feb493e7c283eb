#pragma once
// The evaluation of the open measurement as values: the information list (the whole
// measurement and its header) and the detail list (the zoom window), rows of label, value
// and unit. The window shows the lists; the report prints them.

#include "logic/ResultLists.h"

#include <QChar>
#include <QObject>

class TMeasurementDocument;

class TMeasurementEvaluator : public QObject {
    Q_OBJECT

  public:
    // The lists empty themselves when the document closes its measurement.
    explicit TMeasurementEvaluator(TMeasurementDocument& document, QObject* parent = nullptr);

    TResultLists& Lists() { return lists_; }
    const TResultLists& Lists() const { return lists_; }

    // The header rows of a measurement just read: sensor, date, time, threshold, sample rate.
    void ShowHeader(QChar decimal);
    // The duration row, once the read measurement has samples.
    void ShowSampleTime();
    // Dose, maximum, average and minimum of the whole measurement, with the header values.
    void EvaluateAll(QChar decimal);
    // The detail list of the zoom window from low to high seconds; empty without a
    // measurement.
    void EvaluateWindow(double low, double high, QChar decimal);
    // The labels and the table's column names in the language in use.
    void Retranslate();

  private:
    TMeasurementDocument& document_;
    TResultLists lists_;
};
