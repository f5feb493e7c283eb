/*
 * Turns the program's arguments into a TCommandLine and runs the actions that need no window.
 * ParseCommandLine first lets takePairs lift out --export-csv and --window, which take two values
 * each, and then hands the rest to the QCommandLineParser that TParser builds. It picks one action
 * from the options that are set and checks the combination with readFileCommands, then with
 * readJsonRequest; the first reason found turns the action into Refuse. RunWithoutWindow prints
 * the help, the version or the refusal, or calls the evaluation, summary and export functions, and
 * returns their exit code.
 */
#include "programs/lumisond/CommandLine.h"

#include "programs/lumisond/Evaluate.h"
#include "programs/lumisond/ExitCodes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds the parser and each option of the program; building one registers them all, so each
// TParser is a fresh, complete parser.
struct TParser {
    // Declared before help and version, which the constructor fills from this parser; members are
    // built in declaration order, so moving it below them would use a parser that does not exist
    // yet.
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption evaluate{
        QStringLiteral("evaluate"),
        QStringLiteral("Read FILE without a window, print the measurement information and the "
                       "detail list (label, value, unit; tab-separated) and end."),
        QStringLiteral("FILE")};
    QCommandLineOption json{
        QStringLiteral("json"),
        QStringLiteral("With --evaluate: print one JSON object instead, with the passes, the "
                       "target dose and the verdict; end with 3 when the verdict is FAIL.")};
    QCommandLineOption level{QStringLiteral("level"),
                             QStringLiteral("With --json: the pass level X, in the output unit "
                                            "(default: the measurement's trigger threshold)."),
                             QStringLiteral("X")};
    QCommandLineOption minGap{
        QStringLiteral("min-gap"),
        QStringLiteral("With --json: passes less than S seconds apart are one pass (default 0)."),
        QStringLiteral("S")};
    QCommandLineOption minDuration{
        QStringLiteral("min-duration"),
        QStringLiteral("With --json: passes shorter than S seconds are left out (default 0)."),
        QStringLiteral("S")};
    QCommandLineOption targetDose{
        QStringLiteral("target-dose"),
        QStringLiteral("With --json: when the dose D (in the output dose unit) is reached."),
        QStringLiteral("D")};
    QCommandLineOption unit{
        QStringLiteral("unit"),
        QStringLiteral("With --json: the output unit U, W/m2, mW/cm2 or uW/cm2 (dose in J/m2, "
                       "mJ/cm2 or uJ/cm2), converted from the measurement's unit."),
        QStringLiteral("U")};
    QCommandLineOption profile{
        QStringLiteral("profile"),
        QStringLiteral("With --json: judge the run by the limit profile NAME kept in the "
                       "settings."),
        QStringLiteral("NAME")};
    QCommandLineOption limits{
        QStringLiteral("limits"),
        QStringLiteral("With --json: judge the run by these limits, for example "
                       "min_dose=150,max_peak=2.5 (min_dose, max_dose, min_peak, max_peak, "
                       "min_passes, max_passes)."),
        QStringLiteral("LIST")};
    QCommandLineOption summary{
        QStringLiteral("summary"),
        QStringLiteral("Read every measurement file in the folder DIR without a window and "
                       "print one CSV line per measurement, sorted by start (file, serial, "
                       "sensor, start, duration_s, sample_rate, unit, dose, dose_unit, max, "
                       "average, min, passes); end with 1 when a measurement file could not be "
                       "read."),
        QStringLiteral("DIR")};
    QCommandLineOption recursive{QStringLiteral("recursive"),
                                 QStringLiteral("With --summary: the subfolders too.")};
    QCommandLineOption output{
        QStringLiteral("output"),
        QStringLiteral("With --summary: save the CSV table as FILE instead of printing it."),
        QStringLiteral("FILE")};
    // Two values each; they are taken out of the arguments before the parser sees them
    // (takePairs), and named here for the help, which shows the value name in <>.
    QCommandLineOption exportCsv{
        QStringLiteral("export-csv"),
        QStringLiteral("Write the values of the measurement FILE to OUT.csv for spreadsheets "
                       "and scripts (clock time, seconds from start, values; \".\" decimals)."),
        QStringLiteral("FILE> <OUT.csv")};
    QCommandLineOption window{QStringLiteral("window"),
                              QStringLiteral("With --export-csv: only the samples from FROM_S to "
                                             "TO_S seconds after the start."),
                              QStringLiteral("FROM_S> <TO_S")};
    QCommandLineOption report{
        QStringLiteral("report"),
        QStringLiteral("Write the PDF report of each measurement FILE that File > PDF export "
                       "writes, named after the file with .pdf, without a window; end with 1 "
                       "when a file could not be read or its report not written.")};
    QCommandLineOption outputDir{
        QStringLiteral("output-dir"),
        QStringLiteral("With --report: write the reports into the folder DIR instead of beside "
                       "the measurement files."),
        QStringLiteral("DIR")};
    QCommandLineOption simulate{
        QStringLiteral("simulate"),
        QStringLiteral("Attach the built-in logger simulator, as if a logger were plugged in.")};
    QCommandLineOption loggerSocket{
        QStringLiteral("logger-socket"),
        QStringLiteral("Talk to a logger served on the Unix-domain socket PATH (lumisond-sim) "
                       "instead of USB."),
        QStringLiteral("PATH")};
    QCommandLineOption history{
        QStringLiteral("history"),
        QStringLiteral("Also write every communication history line to standard error.")};

    TParser() : help(parser.addHelpOption()), version(parser.addVersionOption()) {
        parser.setApplicationDescription(
            QStringLiteral("Companion program of the Lumisond UV irradiance and dose logger."));
        // The help lists the options in the order they are added here.
        for (const QCommandLineOption* option :
             {&evaluate, &json, &level, &minGap, &minDuration, &targetDose, &unit, &profile,
              &limits, &summary, &recursive, &output, &exportCsv, &window, &report, &outputDir,
              &simulate, &loggerSocket, &history})
            parser.addOption(*option);
        // The third argument is the syntax the help shows for the file.
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("Measurement file to open at start."),
                                     QStringLiteral("[FILE]"));
    }
};

// Whether an argument names one of the options Qt's window system and widgets take for
// themselves, with one dash or two.
bool namesQtOption(const QStringList& arguments) {
    static const QStringList names = {QStringLiteral("platform"),
                                      QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),
                                      QStringLiteral("plugin"),
                                      QStringLiteral("qwindowgeometry"),
                                      QStringLiteral("geometry"),
                                      QStringLiteral("qwindowtitle"),
                                      QStringLiteral("title"),
                                      QStringLiteral("qwindowicon"),
                                      QStringLiteral("icon"),
                                      QStringLiteral("reverse"),
                                      QStringLiteral("session"),
                                      QStringLiteral("style"),
                                      QStringLiteral("stylesheet"),
                                      QStringLiteral("widgetcount"),
                                      QStringLiteral("display"),
                                      QStringLiteral("name"),
                                      QStringLiteral("dialogs"),
                                      QStringLiteral("nograb"),
                                      QStringLiteral("dograb"),
                                      QStringLiteral("qmljsdebugger"),
                                      QStringLiteral("fontengine"),
                                      QStringLiteral("testability"),
                                      QStringLiteral("visual"),
                                      QStringLiteral("ncols"),
                                      QStringLiteral("cmap")};
    // Skips the program path. Both "-style" and "--style=fusion" count, since one or two dashes
    // are removed and any "=value" is ignored: "--platform=offscreen" becomes
    // "platform=offscreen", whose part before "=" is "platform".
    for (QString argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        argument.remove(0, argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        if (names.contains(argument.section(QLatin1Char('='), 0, 0)))
            return true;
    }
    return false;
}

// A finite number with "." as decimal character, as scripts write it whatever the locale.
std::optional<double> parseNumber(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    const char* begin = s.data();
    const char* const end = begin + s.size();
    // std::from_chars takes a leading "-" but not "+", so one "+" is stepped over: "+2.5" gives
    // 2.5.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    // from_chars ignores the locale, so "1,5" stops at the comma and is refused because stop is
    // not at the end.
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Refuses empty text, trailing characters, values beyond a double such as 1e400, and the
    // infinities and NaN that from_chars can parse.
    if (begin == end || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString optionName(const QCommandLineOption& option) {
    return QStringLiteral("--") + option.names().front();
}

// The JSON request the options make, into result.json; the reason when they are refused.
QString readJsonRequest(const TParser& p, TCommandLine& result) {
    const QCommandLineParser& parser = p.parser;
    // Without --json, each option that refines it is refused, and the message names the first of
    // them in this list that is set.
    if (!parser.isSet(p.json)) {
        for (const QCommandLineOption* option :
             {&p.level, &p.minGap, &p.minDuration, &p.targetDose, &p.unit, &p.profile, &p.limits})
            if (parser.isSet(*option))
                return optionName(*option) + QStringLiteral(" is used with --evaluate FILE --json");
        return {};
    }
    // Relies on result.action, which ParseCommandLine has already chosen.
    if (result.action != TCommandLine::TAction::Evaluate)
        return QStringLiteral("--json is used with --evaluate FILE");

    TJsonRequest request;
    // Checks one optional number against its lower bound, strictly when above is true, and stores
    // it only when it passes; an unset option leaves the target as TJsonRequest has it.
    const auto number = [&](const QCommandLineOption& option, double minimum, bool above,
                            const QString& what, auto& target) -> QString {
        if (!parser.isSet(option))
            return {};
        const QString text = parser.value(option);
        const std::optional<double> value = parseNumber(text);
        if (!value)
            return QStringLiteral("%1: \"%2\" is not a number (write decimals with \".\")")
                .arg(optionName(option), text);
        // With a minimum of 0, "--min-gap 0" passes while "--target-dose 0" is refused as not
        // above 0.
        if (above ? !(*value > minimum) : !(*value >= minimum))
            return QStringLiteral("%1: \"%2\" is not %3").arg(optionName(option), text, what);
        target = *value;
        return {};
    };
    // Minus infinity as the bound lets --level take any finite value, negative ones too.
    const double anything = -HUGE_VAL;
    // All four checks run while the list is built, left to right, and the first reason is
    // returned, so a bad --level is reported before a bad --min-gap.
    for (const QString& error :
         {number(p.level, anything, false, {}, request.Level),
          number(p.minGap, 0, false, QStringLiteral("0 or more seconds"), request.MinGapS),
          number(p.minDuration, 0, false, QStringLiteral("0 or more seconds"),
                 request.MinDurationS),
          number(p.targetDose, 0, true, QStringLiteral("a dose above 0"), request.TargetDose)})
        if (!error.isEmpty())
            return error;

    if (parser.isSet(p.unit)) {
        const QString text = parser.value(p.unit);
        // Only an irradiance unit is taken; a unit that IsDoseUnit marks is refused just like one
        // that is not recognised.
        request.Unit = RecogniseUnit(text);
        if (!request.Unit || IsDoseUnit(*request.Unit))
            return QStringLiteral("--unit: \"%1\" is not one of the irradiance units W/m2, "
                                  "mW/cm2 and uW/cm2 (the dose unit follows from it)")
                .arg(text);
    }
    // Both choose the limits, so giving both is refused before either one is read.
    if (parser.isSet(p.profile) && parser.isSet(p.limits))
        return QStringLiteral("--profile and --limits cannot be used together");
    if (parser.isSet(p.profile)) {
        request.Profile = parser.value(p.profile);
        if (request.Profile.isEmpty())
            return QStringLiteral("--profile needs the name of a limit profile");
    }
    if (parser.isSet(p.limits)) {
        // ParseLimits reports a failure by leaving Profile empty and putting the reason in Error.
        const TLimitsParse parse = ParseLimits(parser.value(p.limits).toStdString());
        if (!parse.Profile)
            return QStringLiteral("--limits: ") + QString::fromStdString(parse.Error);
        request.Limits = parse.Profile;
    }
    // result.json is set only after every check has passed.
    result.json = request;
    return {};
}

// The values of an option that takes two (--export-csv FILE OUT.csv, --window FROM TO).
struct TPair {
    QString name;
    // Empty until takePairs finds the option, which is also how a second occurrence is caught.
    std::optional<std::pair<QString, QString>> values;
};

// Takes the options with two values and their values out of `arguments` into `pairs`;
// everything else goes to `rest`, in order. Stops looking at "--", after which every
// argument is a file. The reason when an option lacks a value or is given twice.
QString takePairs(const QStringList& arguments, QStringList& rest, std::vector<TPair*> pairs) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        TPair* taken = nullptr;
        QString inlineValue;
        bool hasInlineValue = false;
        // Index 0 is the program path and is never taken as an option; after "--", nothing is.
        if (i > 0 && !optionsEnded) {
            for (TPair* pair : pairs) {
                const QString option = QStringLiteral("--") + pair->name;
                if (argument == option) {
                    taken = pair;
                } else if (argument.startsWith(option + QLatin1Char('='))) {
                    taken = pair;
                    inlineValue = argument.mid(option.size() + 1);
                    hasInlineValue = true;
                }
            }
            // The "--" itself still goes to rest, so QCommandLineParser also stops reading options
            // there.
            optionsEnded = argument == QStringLiteral("--");
        }
        if (!taken) {
            rest.append(argument);
            continue;
        }
        const QString option = QStringLiteral("--") + taken->name;
        if (taken->values)
            return option + QStringLiteral(" is given twice");
        const qsizetype needed = hasInlineValue ? 1 : 2;
        // For "prog --window 5", i is 1 and needed is 2, and 3 is not below the 3 arguments, so
        // the second value is missing.
        if (i + needed >= arguments.size())
            return option + QStringLiteral(" needs two values");
        // Values are taken as they stand, even when they are empty or look like options.
        taken->values = hasInlineValue ? std::pair(inlineValue, arguments[i + 1])
                                       : std::pair(arguments[i + 1], arguments[i + 2]);
        // Skips the values, and the loop's increment moves past them: "prog --export-csv a.lsd
        // b.csv" gives the pair a.lsd and b.csv and leaves only the program path for rest.
        i += needed;
    }
    return {};
}

// The folder summary or the export the options make, into result; the reason when they are
// refused. exportPair and windowPair hold the values takePairs found.
QString readFileCommands(const TParser& p, const TPair& exportPair, const TPair& windowPair,
                         TCommandLine& result) {
    using TAction = TCommandLine::TAction;
    const QCommandLineParser& parser = p.parser;
    // The four commands exclude each other; --export-csv counts by the values takePairs found,
    // since the parser never sees it.
    const int commands = int(parser.isSet(p.evaluate)) + int(parser.isSet(p.summary)) +
                         int(exportPair.values.has_value()) + int(parser.isSet(p.report));
    if (commands > 1)
        return QStringLiteral(
            "--evaluate, --summary, --export-csv and --report cannot be used together");
    // Each dependent option needs its own command, whatever action was chosen.
    if (parser.isSet(p.outputDir) && !parser.isSet(p.report))
        return QStringLiteral("--output-dir is used with --report FILE...");
    for (const QCommandLineOption* option : {&p.recursive, &p.output})
        if (parser.isSet(*option) && !parser.isSet(p.summary))
            return optionName(*option) + QStringLiteral(" is used with --summary DIR");
    if (windowPair.values && !exportPair.values)
        return QStringLiteral("--window is used with --export-csv FILE OUT.csv");
    // The report files are the positional arguments, so the first of them also becomes result.file
    // in ParseCommandLine.
    if (result.action == TAction::Report) {
        result.report.Files = parser.positionalArguments();
        result.report.OutputDir = parser.value(p.outputDir);
        if (result.report.Files.isEmpty())
            return QStringLiteral("--report needs at least one measurement file");
        if (parser.isSet(p.outputDir) && result.report.OutputDir.isEmpty())
            return QStringLiteral("--output-dir needs a folder");
        return {};
    }
    // Every other action needs no further check here.
    if (result.action != TAction::Summarise && result.action != TAction::ExportCsv)
        return {};
    // A summary or an export takes no file beyond its option values, so any positional argument is
    // refused.
    const QStringList extra = parser.positionalArguments();
    if (!extra.isEmpty())
        return QStringLiteral("unexpected argument \"%1\"").arg(extra.front());

    if (result.action == TAction::Summarise) {
        result.summary.Folder = parser.value(p.summary);
        result.summary.Recursive = parser.isSet(p.recursive);
        result.summary.Output = parser.value(p.output);
        if (result.summary.Folder.isEmpty())
            return QStringLiteral("--summary needs a folder");
        if (parser.isSet(p.output) && result.summary.Output.isEmpty())
            return QStringLiteral("--output needs a file name");
        return {};
    }
    // Reached only for ExportCsv, which ParseCommandLine chooses only when exportPair.values is
    // set.
    result.exportCsv.File = exportPair.values->first;
    result.exportCsv.Output = exportPair.values->second;
    if (result.exportCsv.File.isEmpty() || result.exportCsv.Output.isEmpty())
        return QStringLiteral("--export-csv needs a measurement file and a CSV file");
    if (windowPair.values) {
        const auto [fromText, toText] = *windowPair.values;
        const std::optional<double> from = parseNumber(fromText);
        const std::optional<double> to = parseNumber(toText);
        for (const auto& [text, value] : {std::pair(fromText, from), std::pair(toText, to)})
            if (!value)
                return QStringLiteral("--window: \"%1\" is not a number of seconds (write "
                                      "decimals with \".\")")
                    .arg(text);
        // Equal bounds pass; "--window 10 5" is refused with the message that the window ends (5
        // s) before it begins (10 s).
        if (*from > *to)
            return QStringLiteral("--window: the window ends (%1 s) before it begins (%2 s)")
                .arg(toText, fromText);
        result.exportCsv.Window = TTimeRange{*from, *to};
    }
    return {};
}

// Writes in the local 8-bit encoding and flushes at once, so the text is out before the process
// ends.
void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    using TAction = TCommandLine::TAction;
    TCommandLine result;
    // Options are registered in TParser's constructor, so each call gets a fresh parser.
    TParser p;
    // The pairs take the names of the registered options, so takePairs and the help use the same
    // spelling.
    TPair exportPair{p.exportCsv.names().front(), {}};
    TPair windowPair{p.window.names().front(), {}};
    QStringList rest;
    // Runs before the parser, which would take only one value for each option.
    const QString pairError = takePairs(arguments, rest, {&exportPair, &windowPair});
    if (!pairError.isEmpty()) {
        result.action = TAction::Refuse;
        result.error = pairError;
        return result;
    }
    // Unlike process, parse reports unknown options and missing values without ending the process.
    if (!p.parser.parse(rest)) {
        result.action = TAction::Refuse;
        result.error = p.parser.errorText();
        // When any argument names one of Qt's own options, the refusal is marked as needing the
        // application.
        result.needsApplication = namesQtOption(arguments);
        return result;
    }
    // In the order Qt's own handling of these options has.
    if (p.parser.isSet(p.version))
        result.action = TAction::ShowVersion;
    else if (p.parser.isSet(p.help))
        result.action = TAction::ShowHelp;
    else if (p.parser.isSet(QStringLiteral("help-all")))
        result.action = TAction::ShowAllHelp;
    else if (p.parser.isSet(p.evaluate))
        result.action = TAction::Evaluate;
    else if (p.parser.isSet(p.summary))
        result.action = TAction::Summarise;
    else if (exportPair.values)
        result.action = TAction::ExportCsv;
    else if (p.parser.isSet(p.report))
        result.action = TAction::Report;
    // Only the full help needs the application here, for the QCommandLineParser::process call in
    // RunWithoutWindow.
    result.needsApplication = result.action == TAction::ShowAllHelp;
    // Help and version skip the combination checks, so "--help --summary" still shows the help.
    if (result.action != TAction::ShowVersion && result.action != TAction::ShowHelp &&
        result.action != TAction::ShowAllHelp) {
        // The reason from the file commands comes first; the JSON request is read only when there
        // is none.
        result.error = readFileCommands(p, exportPair, windowPair, result);
        if (result.error.isEmpty())
            result.error = readJsonRequest(p, result);
        if (!result.error.isEmpty()) {
            result.action = TAction::Refuse;
            return result;
        }
    }
    // Only the first positional argument becomes result.file.
    const QStringList files = p.parser.positionalArguments();
    if (!files.isEmpty())
        result.file = files.front();
    // value gives an empty string when --evaluate is not set.
    result.evaluate = p.parser.value(p.evaluate);
    result.simulate = p.parser.isSet(p.simulate);
    result.loggerSocket = p.parser.value(p.loggerSocket);
    result.history = p.parser.isSet(p.history);
    return result;
}

int RunWithoutWindow(const TCommandLine& options, const QStringList& arguments) {
    using TAction = TCommandLine::TAction;
    switch (options.action) {
    case TAction::ShowHelp: {
        TParser p;
        // The help goes to standard output with exit code 0, whatever else the arguments hold.
        p.parser.parse(arguments);
        print(stdout, p.parser.helpText());
        return 0;
    }
    case TAction::ShowAllHelp: {
        // Qt gives the help with its own (the application's) options only as a message
        // that ends the process.
        TParser p;
        p.parser.process(arguments);
        return 0;
    }
    case TAction::ShowVersion:
        // Prints the name and the version, then a line end.
        print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    case TAction::Refuse:
        // The reason goes to standard error behind the application name, and the usage exit code
        // is returned.
        print(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + options.error +
                          QLatin1Char('\n'));
        return ExitCode::Usage;
    case TAction::Evaluate:
        // With --json, the evaluation uses the request readJsonRequest built.
        return options.json ? EvaluateFileAsJson(options.evaluate, *options.json)
                            : EvaluateFile(options.evaluate);
    case TAction::Summarise:
        return SummariseFolder(options.summary);
    case TAction::ExportCsv:
        return ExportCsvFile(options.exportCsv);
    case TAction::Report: // needs the application object main makes for it
    case TAction::ShowWindow:
        break;
    }
    // Report and ShowWindow leave the switch and get 1; neither is run here.
    return 1;
}
