// The open measurement as the program's one document: Close, Open, Save, Save as, the
// tracking of memo edits and the window title.

#include "app/ListCells.h"
#include "app/Main.h"
#include "app/UserDialogs.h"
#include "measurement/FileNames.h"
#include "measurement/Measurement.h"
#include "measurement/MemoLines.h"
#include "measurement/SampleTable.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <stdexcept>

namespace {

QString withSuffix(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
}

} // namespace

void TMainForm::ShowDocumentTitle() {
    if (!MeasurementHeader.aktiv) {
        setWindowTitle(QStringLiteral("Lumisond"));
        return;
    }
    QString title =
        QStringLiteral("Lumisond - ") + DisplayFileName(QFileInfo(CurrentFileName).fileName());
    if (FileModified)
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

void TMainForm::FileMemoChange() {
    FileModified = true;
    ShowDocumentTitle();
}

bool TMainForm::AskToSaveChanges() {
    if (!FileModified)
        return true;
    if (AskYesNo(this, tr("File not saved. Save now?"), tr("Question")) != QMessageBox::Yes)
        return true;
    if (CurrentFileName.isEmpty()) {
        Speichernunter1Click();
        return !FileModified;
    }
    if (!SaveFile(CurrentFileName))
        return false;
    FileModified = false;
    ShowDocumentTitle();
    return true;
}

void TMainForm::CloseMeasurement() {
    FileModified = false;
    SampleTable().Clear();
    ClearGraph();
    RChart2MouseLeave();
    ClearCells(InfoView);
    ClearCells(DetailList);
    SetMemoLines(FileMemo, {});
    CurrentFileName.clear();
    Daten& h = MeasurementHeader;
    h.DosisEinheit.clear();
    h.Einheit.clear();
    h.Geraetenummer.clear();
    h.Spektralbereich.clear();
    h.Abtastrate = 1;
    h.Decimal = h.Seperator = QLatin1Char(' ');
    h.aktiv = false;
    ShowMeasurementClosed();
    ShowDocumentTitle();
}

void TMainForm::Neu1Click() {
    if (ReadInProgress)
        return;
    if (!AskToSaveChanges())
        return;
    CloseMeasurement();
}

bool TMainForm::OpenMeasurement(const QString& Dateiname) {
    if (ReadInProgress)
        throw std::runtime_error(
            tr("A measurement file is being read. Please try again when it is shown.")
                .toLocal8Bit()
                .toStdString());
    // A missing file changes nothing, so there is nothing to save for it either.
    if (IsRegularFileName(Dateiname) && !AskToSaveChanges())
        return false;
    // The name is taken over by the reader only when the read succeeds: a later Save must
    // never write the open measurement into a file that failed to open.
    if (!LoadFile(Dateiname))
        return false;
    FileModified = false;
    ShowDocumentTitle();
    return true;
}

void TMainForm::ffnen1Click() {
    if (ReadInProgress)
        return;
    ChooseAndOpenMeasurement();
}

void TMainForm::ChooseAndOpenMeasurement() {
    TFileDialogRequest request;
    request.caption = tr("Open");
    request.directory = DriveLetter; // the logger's drive when one was found
    request.filter = tr("Lumisond File") + QStringLiteral(" (*.csv);;") + tr("All files") +
                     QStringLiteral(" (*)");
    request.defaultSuffix = QStringLiteral("csv");
    const QString name = ResolveFileName(UserDialogs().OpenFileName(this, request));
    if (name.isEmpty())
        return;
    OpenMeasurement(name);
}

void TMainForm::Speichern1Click() {
    if (ReadInProgress)
        return;
    if (CurrentFileName.isEmpty()) {
        Speichernunter1Click();
        return;
    }
    if (!SaveFile(CurrentFileName))
        return;
    FileModified = false;
    ShowDocumentTitle();
}

void TMainForm::Speichernunter1Click() {
    if (ReadInProgress)
        return;
    TFileDialogRequest request;
    request.caption = tr("Save as");
    request.filter =
        tr("CSV File") + QStringLiteral(" (*.csv);;") + tr("All Files") + QStringLiteral(" (*)");
    request.defaultSuffix = QStringLiteral("csv");
    if (!CurrentFileName.isEmpty()) {
        const QFileInfo current(CurrentFileName);
        request.directory = current.absolutePath();
        request.fileName = current.fileName();
    }
    QString name;
    for (;;) {
        name = UserDialogs().SaveFileName(this, request);
        if (name.isEmpty())
            return;
        name = ResolveFileName(withSuffix(name));
        if (!FileNameExists(name))
            break;
        if (UserDialogs().MessageBox(this, QMessageBox::NoIcon, tr("Question"),
                                     tr("File already exists. Override?"),
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
            break;
    }
    // The name is taken only with a successful save: after a failed one, the title and the
    // next Save still name the file the measurement belongs to.
    const QString previous = CurrentFileName;
    CurrentFileName = name;
    try {
        if (!SaveFile(CurrentFileName)) {
            CurrentFileName = previous;
            return;
        }
    } catch (...) {
        CurrentFileName = previous;
        throw;
    }
    FileModified = false;
    ShowDocumentTitle();
}
