/*
 * Keeps an exception thrown inside any event handler from leaving the event loop.
 * TApplication::notify wraps Qt's normal dispatch, and HandleException logs the error text and
 * shows it in a box. The error handler itself lets no further exception escape.
 */
#include "ui/Application.h"

#include "logic/ProgramSettings.h"
#include "ui/UserDialogs.h"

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
    // Reached only after an exception, so the event counts as not handled.
    return false;
}

void HandleException(const std::exception_ptr& error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Decoded as local 8-bit, the encoding that ChartImage's fail() uses when it builds its
        // messages.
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
