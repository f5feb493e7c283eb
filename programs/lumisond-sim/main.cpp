// lumisond-sim: a simulated logger served on a Unix-domain socket, for the program's
// --logger-socket option.

#include "logic/sim/LoggerSimulator.h"
#include "logic/sim/SimDrive.h"
#include "logic/sim/SimServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // The application object comes first, since process reads its arguments and ends the program
    // on --help, --version or an unknown option.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumisond-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMISOND_VERSION));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulated Lumisond logger served on a Unix-domain socket; start the program with "
        "--logger-socket PATH to talk to it."));
    p.addHelpOption();
    p.addVersionOption();
    p.addPositionalArgument(QStringLiteral("PATH"), QStringLiteral("Socket to serve."));
    // Registers an option and returns it for later lookups; without a value name the option is a
    // flag.
    auto option = [&p](const QString& name, const QString& help, const QString& value = {}) {
        QCommandLineOption o(name, help, value);
        p.addOption(o);
        return o;
    };
    const auto delay =
        option(QStringLiteral("delay"), QStringLiteral("Answer after MS milliseconds."),
               QStringLiteral("MS"));
    const auto silent = option(QStringLiteral("silent"), QStringLiteral("Never answer."));
    const auto drop =
        option(QStringLiteral("drop"), QStringLiteral("Lose the reply to the N-th command."),
               QStringLiteral("N"));
    const auto repeat =
        option(QStringLiteral("repeat"),
               QStringLiteral("Send the reply to the N-th command twice."), QStringLiteral("N"));
    const auto repeatAll =
        option(QStringLiteral("repeat-all"), QStringLiteral("Send every reply twice."));
    const auto fixed =
        option(QStringLiteral("fixed"), QStringLiteral("Report a fixed sample rate."));
    const auto noSerial =
        option(QStringLiteral("no-serial"), QStringLiteral("Report no serial number (XXXX)."));
    const auto real = option(QStringLiteral("real-interval"),
                             QStringLiteral("Pace of the real-time values in MS milliseconds."),
                             QStringLiteral("MS"));
    const auto label =
        option(QStringLiteral("drive-label"), QStringLiteral("Volume label of the logger's drive."),
               QStringLiteral("LABEL"));
    const auto noDrive = option(QStringLiteral("no-drive"), QStringLiteral("Offer no drive."));
    const auto last =
        option(QStringLiteral("last"),
               QStringLiteral("Path of the last measurement on the drive (\\ for none)."),
               QStringLiteral("PATH"));
    const auto driveFolder = option(
        QStringLiteral("drive-folder"),
        QStringLiteral("Write sample measurements into FOLDER and name the newest as the last "
                       "file (the program finds FOLDER when it is a volume with the drive label)."),
        QStringLiteral("FOLDER"));
    const auto battery =
        option(QStringLiteral("battery"), QStringLiteral("Battery value (1250 is full)."),
               QStringLiteral("N"));
    const auto flood =
        option(QStringLiteral("flood"), QStringLiteral("Send N reply lines per second unasked."),
               QStringLiteral("N"));
    const auto floodReal =
        option(QStringLiteral("flood-real"),
               QStringLiteral("Make the --flood lines real-time values of the simulated curve."));
    const auto garbage =
        option(QStringLiteral("garbage"),
               QStringLiteral("Send N reports of random bytes per second."), QStringLiteral("N"));
    const auto seconds = option(QStringLiteral("noise-seconds"),
                                QStringLiteral("How long --flood and --garbage last (default 10)."),
                                QStringLiteral("S"));
    p.process(app);
    // Exactly one socket path is required; a usage error ends with 2.
    if (p.positionalArguments().size() != 1) {
        std::fputs("lumisond-sim: give the socket PATH to serve.\n", stderr);
        return 2;
    }

    TSimulatorOptions o;
    // Gives fallback when the option is absent and ends with 2 when it is present but not an
    // integer: "--delay 1.5" fails toInt, while an absent --delay yields 0.
    auto number = [&p](const QCommandLineOption& opt, int fallback) {
        bool ok = false;
        const int n = p.value(opt).toInt(&ok);
        if (p.isSet(opt) && !ok) {
            std::fprintf(stderr, "lumisond-sim: --%s needs a number.\n",
                         qPrintable(opt.names().front()));
            std::exit(2);
        }
        return p.isSet(opt) ? n : fallback;
    };
    // The defaults follow the help texts: no reply delay, real-time values every 200 milliseconds
    // and noise for 10 seconds.
    o.replyDelayMs = number(delay, 0);
    o.silent = p.isSet(silent);
    o.dropReplyTo = number(drop, 0);
    o.repeatReplyTo = number(repeat, 0);
    o.repeatAll = p.isSet(repeatAll);
    o.realIntervalMs = number(real, 200);
    o.floodRate = number(flood, 0);
    o.floodRealTime = p.isSet(floodReal);
    o.garbageRate = number(garbage, 0);
    o.noiseSeconds = number(seconds, 10);

    TLoggerSimulator logger(o);
    // The logger's state is set after it is built from o.
    logger.state.fixedRate = p.isSet(fixed);
    if (p.isSet(noSerial))
        logger.state.serialDigits = QStringLiteral("XXXX");
    if (p.isSet(label))
        logger.state.driveLabel = p.value(label);
    logger.state.hasDrive = !p.isSet(noDrive);
    if (p.isSet(last))
        logger.state.lastFile = p.value(last);
    // The simulator's own battery value is the fallback, so an absent --battery leaves it
    // unchanged.
    logger.state.battery = number(battery, logger.state.battery);
    if (p.isSet(driveFolder)) {
        const auto* drive = new TSimDrive(&logger, p.value(driveFolder)); // the logger owns it
        // A drive folder that cannot be written ends the program with 1 before the socket is
        // served.
        if (!drive->Valid()) {
            std::fprintf(stderr, "lumisond-sim: cannot write the drive folder %s\n",
                         qPrintable(p.value(driveFolder)));
            return 1;
        }
    }

    TSimServer server(&logger);
    QString error;
    const QString path = p.positionalArguments().front();
    // Listen fills error when it fails; the program then ends with 1.
    if (!server.Listen(path, &error)) {
        std::fprintf(stderr, "lumisond-sim: cannot serve %s: %s\n", qPrintable(path),
                     qPrintable(error));
        return 1;
    }
    QTextStream out(stdout);
    // The lambdas capture out and logger by reference, and both live until app.exec returns. Each
    // new client starts the noise and each disconnection stops it.
    QObject::connect(&server, &TSimServer::ClientConnected, [&] {
        out << "plugged in" << Qt::endl;
        logger.StartNoise();
    });
    QObject::connect(&server, &TSimServer::ClientDisconnected, [&] {
        out << "unplugged" << Qt::endl;
        logger.StopNoise();
    });
    out << "serving " << path << Qt::endl;
    // Runs the event loop that serves the socket until the application quits.
    return app.exec();
}
