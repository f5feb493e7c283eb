#include "programs/lumisond/ExportCsv.h"

#include "logic/MeasurementExport.h"
#include "programs/lumisond/ExitCodes.h"
#include "logic/FileEvaluation.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

namespace {

void printError(const QString& text) {
    std::fputs((QCoreApplication::applicationName() + QStringLiteral(": ") + text + u'\n')
                   .toLocal8Bit()
                   .constData(),
               stderr);
}

} // namespace

int ExportCsvFile(const TExportRequest& request) {
    try {
        const TFileEvaluation measurement(request.File);
        const long long rows = ExportMeasurementCsv(measurement.Header(), measurement.Values(),
                                                    request.Window, request.Output);
        if (rows == 0)
            printError(QStringLiteral("the window holds no samples: \"%1\" has the header row only")
                           .arg(request.Output));
    } catch (const std::exception& e) {
        printError(QString::fromLocal8Bit(e.what()));
        return ExitCode::Unreadable;
    }
    return ExitCode::Done;
}
