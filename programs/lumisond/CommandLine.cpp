#include "programs/lumisond/CommandLine.h"

#include "programs/lumisond/Evaluate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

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
        for (const QCommandLineOption* option : {&evaluate, &simulate, &loggerSocket, &history})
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
        return 1;
    case TAction::Evaluate:
        return EvaluateFile(options.evaluate);
    case TAction::ShowWindow:
        break;
    }
    return 1;
}
