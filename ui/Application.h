#pragma once
// The application object. Its event dispatch is the central error handler: whatever a
// handler throws (menu, button, timer, logger report) is shown in an error box and the
// program goes on; no exception ever crosses the event loop.

#include <QApplication>

class TApplication : public QApplication {
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the text of an error that escaped a handler.
void HandleException(const std::exception_ptr& error);
