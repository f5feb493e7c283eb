/*
 * Declares the program's options on a QCommandLineParser, lets it handle help, version and errors,
 * and copies the first positional file, the option values and the flags into a TCommandLine.
 * EvaluationRequested works on the raw argv alone, so it can be asked before any application
 * object exists.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

TCommandLine ParseCommandLine(const QStringList& arguments) {
    TCommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Companion program of the Lumisond UV irradiance and dose logger."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption evaluate(
        QStringLiteral("evaluate"),
        QStringLiteral("Read FILE without a window, print the measurement information and the "
                       "detail list (label, value, unit; tab-separated) and end."),
        QStringLiteral("FILE"));
    parser.addOption(evaluate);
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QStringLiteral("Attach the built-in logger simulator, as if a logger were plugged in."));
    parser.addOption(simulate);
    const QCommandLineOption loggerSocket(
        QStringLiteral("logger-socket"),
        QStringLiteral("Talk to a logger served on the Unix-domain socket PATH (lumisond-sim) "
                       "instead of USB."),
        QStringLiteral("PATH"));
    parser.addOption(loggerSocket);
    const QCommandLineOption history(
        QStringLiteral("history"),
        QStringLiteral("Also write every communication history line to standard error."));
    parser.addOption(history);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Measurement file to open at start."),
                                 QStringLiteral("[FILE]"));
    // process() prints help, version or the error and ends the program itself.
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    // Only the first positional argument is kept; any further ones are dropped.
    if (!files.isEmpty())
        result.file = files.front();
    // value() gives an empty string when the option is absent, and that empty string is how
    // callers tell that no evaluation or socket was asked for.
    result.evaluate = parser.value(evaluate);
    result.simulate = parser.isSet(simulate);
    result.loggerSocket = parser.value(loggerSocket);
    result.history = parser.isSet(history);
    return result;
}

bool EvaluationRequested(int argc, char** argv) {
    // Starts at 1 to skip the program name, and returns true at the first match. "--evaluate FILE"
    // matches by its bare form, and "--evaluate=FILE" by its prefix; single-dash spellings are
    // accepted the same way.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--evaluate" || arg.startsWith("--evaluate=") || arg == "-evaluate" ||
            arg.startsWith("-evaluate="))
            return true;
    }
    return false;
}
