#include "ui/Application.h"

#include "ui/UserDialogs.h"
#include "core/global.h"

#include <QDebug>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InitApplicationIdentity();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
    }
    return false;
}

void HandleException(const std::exception_ptr& error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    qWarning().noquote() << "Error:" << text;
    try {
        ShowError(QApplication::activeWindow(), text);
    } catch (...) {
        // Nothing may escape the error handler itself.
    }
}

void InitApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("Vantoria"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumisond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMISOND_VERSION));
    FormatSettings = SystemFormatSettings();
}
