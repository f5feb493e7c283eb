/*
 * Evaluates a measurement without showing a window. EvaluateFile installs dialogs that print to
 * standard error and refuse every question, creates the forms, opens the file and prints the
 * information and detail lists to standard output as tab-separated rows. The result is 0 only when
 * the file opened.
 */
#include "ui/Evaluate.h"

#include "ui/Forms.h"
#include "ui/ListCells.h"
#include "ui/Main.h"
#include "ui/UserDialogs.h"

#include <QDialog>
#include <QTableWidget>
#include <cstdio>
#include <exception>

namespace {

void printError(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

// Without a window every message goes to standard error and every question is answered
// No (or Cancel), so nothing is written anywhere.
class TConsoleDialogs final : public TUserDialogs {
  public:
    QMessageBox::StandardButton MessageBox(QWidget*, QMessageBox::Icon, const QString&,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons) override {
        printError(text);
        // The refusing answer comes first: Yes|No gives No, Ok|Cancel gives Cancel, and a lone Ok
        // gives Ok.
        if (buttons & QMessageBox::No)
            return QMessageBox::No;
        if (buttons & QMessageBox::Cancel)
            return QMessageBox::Cancel;
        return QMessageBox::Ok;
    }
    QString OpenFileName(QWidget*, const TFileDialogRequest&) override { return {}; }
    QString SaveFileName(QWidget*, const TFileDialogRequest&) override { return {}; }
    // Every dialog run here counts as cancelled.
    int Exec(QDialog*) override { return QDialog::Rejected; }
};

void printRows(const QTableWidget* list) {
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        // Only the first three columns are printed.
        for (int c = 0; c < 3; ++c)
            cells.append(CellText(list, r, c));
        // A row whose cells are all empty prints as an empty line, so each row keeps its line in
        // the output.
        const QString line =
            cells.join(QString()).isEmpty() ? QString() : cells.join(QLatin1Char('\t'));
        std::fputs(line.toLocal8Bit().constData(), stdout);
        std::fputc('\n', stdout);
    }
}

} // namespace

int EvaluateFile(const QString& fileName) {
    TConsoleDialogs dialogs;
    SetUserDialogs(&dialogs);
    CreateForms();
    // Stays 1 when opening fails or throws.
    int result = 1;
    try {
        if (MainForm->OpenMeasurement(fileName)) {
            printRows(MainForm->InfoView);
            printRows(MainForm->DetailList);
            result = 0;
        }
    } catch (const std::exception& e) {
        printError(QString::fromLocal8Bit(e.what()));
    }
    std::fflush(stdout);
    // The console dialogs are local to this function, so they are uninstalled before they go out
    // of scope.
    SetUserDialogs(nullptr);
    return result;
}
