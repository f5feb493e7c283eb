#include "programs/lumisond/CommandLine.h"

#include "programs/lumisond/Evaluate.h"
#include "programs/lumisond/ExitCodes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct TParser {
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
        for (const QCommandLineOption* option :
             {&evaluate, &json, &level, &minGap, &minDuration, &targetDose, &unit, &profile,
              &limits, &simulate, &loggerSocket, &history})
            parser.addOption(*option);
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
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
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
    if (!parser.isSet(p.json)) {
        for (const QCommandLineOption* option :
             {&p.level, &p.minGap, &p.minDuration, &p.targetDose, &p.unit, &p.profile, &p.limits})
            if (parser.isSet(*option))
                return optionName(*option) + QStringLiteral(" is used with --evaluate FILE --json");
        return {};
    }
    if (result.action != TCommandLine::TAction::Evaluate)
        return QStringLiteral("--json is used with --evaluate FILE");

    TJsonRequest request;
    const auto number = [&](const QCommandLineOption& option, double minimum, bool above,
                            const QString& what, auto& target) -> QString {
        if (!parser.isSet(option))
            return {};
        const QString text = parser.value(option);
        const std::optional<double> value = parseNumber(text);
        if (!value)
            return QStringLiteral("%1: \"%2\" is not a number (write decimals with \".\")")
                .arg(optionName(option), text);
        if (above ? !(*value > minimum) : !(*value >= minimum))
            return QStringLiteral("%1: \"%2\" is not %3").arg(optionName(option), text, what);
        target = *value;
        return {};
    };
    const double anything = -HUGE_VAL;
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
        request.Unit = RecogniseUnit(text);
        if (!request.Unit || IsDoseUnit(*request.Unit))
            return QStringLiteral("--unit: \"%1\" is not one of the irradiance units W/m2, "
                                  "mW/cm2 and uW/cm2 (the dose unit follows from it)")
                .arg(text);
    }
    if (parser.isSet(p.profile) && parser.isSet(p.limits))
        return QStringLiteral("--profile and --limits cannot be used together");
    if (parser.isSet(p.profile)) {
        request.Profile = parser.value(p.profile);
        if (request.Profile.isEmpty())
            return QStringLiteral("--profile needs the name of a limit profile");
    }
    if (parser.isSet(p.limits)) {
        const TLimitsParse parse = ParseLimits(parser.value(p.limits).toStdString());
        if (!parse.Profile)
            return QStringLiteral("--limits: ") + QString::fromStdString(parse.Error);
        request.Limits = parse.Profile;
    }
    result.json = request;
    return {};
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    using TAction = TCommandLine::TAction;
    TCommandLine result;
    TParser p;
    if (!p.parser.parse(arguments)) {
        result.action = TAction::Refuse;
        result.error = p.parser.errorText();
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
    result.needsApplication = result.action == TAction::ShowAllHelp;
    if (result.action == TAction::Evaluate || result.action == TAction::ShowWindow) {
        result.error = readJsonRequest(p, result);
        if (!result.error.isEmpty()) {
            result.action = TAction::Refuse;
            return result;
        }
    }
    const QStringList files = p.parser.positionalArguments();
    if (!files.isEmpty())
        result.file = files.front();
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
        print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    case TAction::Refuse:
        print(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + options.error +
                          QLatin1Char('\n'));
        return ExitCode::Usage;
    case TAction::Evaluate:
        return options.json ? EvaluateFileAsJson(options.evaluate, *options.json)
                            : EvaluateFile(options.evaluate);
    case TAction::ShowWindow:
        break;
    }
    return 1;
}
