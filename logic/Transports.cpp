/*
 * Chooses the transport by precedence: the in-process simulator when asked for, else a socket when
 * a path is given, else USB HID.
 */
#include "logic/HidTransport.h"
#include "logic/SimTransport.h"
#include "logic/SocketTransport.h"
#include "logic/sim/LoggerSimulator.h"
#include "logic/sim/SimDrive.h"

TLoggerTransport* CreateLoggerTransport(bool simulate, const QString& socketPath, QObject* parent) {
    if (simulate) {
        // The simulator gets the transport as its Qt parent, so deleting the transport deletes it
        // too.
        auto* transport = new TSimTransport(parent);
        auto* logger = new TLoggerSimulator({}, transport);
        logger->setObjectName(QStringLiteral("SIM0001"));
        new TSimDrive(logger, SimulatedDriveFolder());
        transport->PlugIn(logger);
        return transport;
    }
    if (!socketPath.isEmpty())
        return new TSocketTransport(socketPath, parent);
    return new THidTransport(parent);
}
