#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

TCommandLine ParseCommandLine(const QCoreApplication& app) {
    TCommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Companion program of the Lumisond UV irradiance and dose logger."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Measurement file to open at start."),
                                 QStringLiteral("[FILE]"));
    // process() prints help, version or the error and ends the program itself.
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        result.file = files.front();
    return result;
}
