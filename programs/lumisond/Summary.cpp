/*
 * Summarises the measurement files of a folder as CSV, to standard output or a file. The file list
 * is gathered first, and failing to list the folder ends with Unreadable. Each file is then
 * summarised, and skipped and unreadable files are reported on standard error. The CSV holds
 * whatever summaries succeeded.
 */
#include "programs/lumisond/Summary.h"

#include "logic/FolderSummary.h"
#include "programs/lumisond/Console.h"
#include "programs/lumisond/ExitCodes.h"

#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

int SummariseFolder(const TSummaryRequest& request) {
    TFolderSummary summary(request.Folder, request.Recursive);
    // A summary saved into the summarised folder is not one of its files.
    if (!request.Output.isEmpty())
        summary.LeaveOut(request.Output);
    QStringList files;
    try {
        files = summary.Files();
    } catch (const std::exception& e) {
        PrintProgramError(QString::fromLocal8Bit(e.what()));
        return ExitCode::Unreadable;
    }
    const TFolderSummaryResult result = summary.Run(files);
    for (const TLeftOutFile& file : result.NotMeasurements)
        PrintProgramError(QStringLiteral("skipped %1: %2").arg(file.File, file.Reason));
    for (const TLeftOutFile& file : result.Unreadable)
        PrintProgramError(QStringLiteral("%1: %2").arg(file.File, file.Reason));
    // Said only when nothing was found at all; unreadable files were already reported one by one.
    if (result.Summaries.empty() && result.Unreadable.empty())
        PrintProgramError(QStringLiteral("no measurement files in \"%1\"").arg(request.Folder));

    if (request.Output.isEmpty()) {
        const std::string text = SummaryCsvText(result.Summaries);
        std::fwrite(text.data(), 1, text.size(), stdout);
        // A failed flush is the only sign that standard output could not take the text.
        if (std::fflush(stdout) != 0) {
            PrintProgramError(
                QStringLiteral("the summary could not be written to standard output"));
            return ExitCode::Unreadable;
        }
    } else if (const std::optional<QString> reason =
                   SaveSummaryCsv(result.Summaries, request.Output)) {
        PrintProgramError(
            QStringLiteral("cannot write the file \"%1\": %2").arg(request.Output, *reason));
        return ExitCode::Unreadable;
    }
    // Any unreadable file makes the exit code Unreadable, even though the CSV of the others was
    // written.
    return result.Unreadable.empty() ? ExitCode::Done : ExitCode::Unreadable;
}
