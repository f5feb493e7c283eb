/*
 * Reads a measurement and writes its values, optionally limited to a time window, as CSV. Any
 * exception from reading or writing is printed and gives Unreadable.
 */
#include "programs/lumisond/ExportCsv.h"

#include "logic/FileEvaluation.h"
#include "logic/MeasurementExport.h"
#include "programs/lumisond/Console.h"
#include "programs/lumisond/ExitCodes.h"

#include <exception>

int ExportCsvFile(const TExportRequest& request) {
    try {
        const TFileEvaluation measurement(request.File);
        const long long rows = ExportMeasurementCsv(measurement.Header(), measurement.Values(),
                                                    request.Window, request.Output);
        // An empty window is only warned about: the CSV with its header row stays written and the
        // exit code is Done.
        if (rows == 0)
            PrintProgramError(
                QStringLiteral("the window holds no samples: \"%1\" has the header row only")
                    .arg(request.Output));
    } catch (const std::exception& e) {
        PrintProgramError(QString::fromLocal8Bit(e.what()));
        return ExitCode::Unreadable;
    }
    return ExitCode::Done;
}
