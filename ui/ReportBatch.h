#pragma once
// The PDF reports of many measurement files without a window (lumisond --report): each file is
// read as File > Open reads it, evaluated and charted by the same document, evaluator and
// graph page the window uses, and written as File > PDF export writes it.
//
// The files are read on worker threads, as many at a time as there are cores; evaluating,
// charting and drawing a read file happen on this (the GUI) thread, one file after the other,
// because the charts are widgets. Needs a QApplication (the offscreen platform will do).

#include <QString>
#include <QStringList>

struct TReportRequest {
    QStringList Files;
    QString OutputDir; // empty: each report beside its measurement file
};

// The report's file name: the measurement's name with ".pdf", in outputDir when one is given,
// else beside the measurement.
QString ReportFileName(const QString& measurementFile, const QString& outputDir);

// Writes every report, replacing an existing file only with a complete one; names each file
// that could not be read or written on standard error with the reason. Gives 0 when every
// report was written, else 1 (the other reports are still written).
int WriteReports(const TReportRequest& request);
