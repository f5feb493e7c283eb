/*
 * Provides the printer source for reports. A static real source asks Qt for the default printer,
 * and the current pointer can be redirected; passing null restores the real source.
 */
#include "ui/ReportPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class TRealReportPrinter final : public TReportPrinter {
  public:
    std::unique_ptr<QPrinter> DefaultPrinter() override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // Without a default printer the caller gets no printer rather than a dialog.
        if (info.isNull())
            return nullptr;
        return std::make_unique<QPrinter>(info, QPrinter::ScreenResolution);
    }
};

TRealReportPrinter realPrinter;
TReportPrinter* current = &realPrinter;

} // namespace

TReportPrinter& ReportPrinter() {
    return *current;
}

void SetReportPrinter(TReportPrinter* printer) {
    current = printer ? printer : &realPrinter;
}
