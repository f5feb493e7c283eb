#pragma once
// The printer a report goes to: the default printer, without a print dialog. Tests put a
// printer of their own here, so that nothing reaches a real one.

#include <memory>

class QPrinter;

class TReportPrinter {
  public:
    virtual ~TReportPrinter() = default;
    // A printer set up for the report, or none when no printer is available.
    virtual std::unique_ptr<QPrinter> DefaultPrinter() = 0;
};

// The printer source in use: the real one unless a test installed its own.
TReportPrinter& ReportPrinter();
void SetReportPrinter(TReportPrinter* printer);
