// The open measurement as the program's one document: Close, Open, Save, Save as, the
// tracking of memo edits and the window title.

#include "core/FileNames.h"
#include "core/Measurement.h"
#include "core/SampleTable.h"
#include "logic/DriveRetrieval.h"
#include "logic/MeasurementDocument.h"
#include "logic/ResultLists.h"
#include "ui/ListCells.h"
#include "ui/Main.h"
#include "ui/MemoLines.h"
#include "ui/UserDialogs.h"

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
    document_->RefreshTitle();
}

void TMainForm::FileMemoChange() {
    document_->SetModified(true);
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
    Results().ClearInformation();
    Results().ClearDetails();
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
    if (document_->Reading())
        return;
    if (!AskToSaveChanges())
        return;
    CloseMeasurement();
}

bool TMainForm::OpenMeasurement(const QString& Dateiname) {
    if (document_->Reading())
        throw std::runtime_error(
            tr("A measurement file is being read. Please try again when it is shown.")
                .toLocal8Bit()
                .toStdString());
    // A missing file changes nothing, so there is nothing to save for it either.
    if (IsRegularFileName(Dateiname) && !AskToSaveChanges())
        return false;
    // The name is taken over only when the read completes: a later Save must never write the
    // open measurement into a file that failed to open.
    return document_->StartRead(Dateiname);
}

void TMainForm::ffnen1Click() {
    if (document_->Reading())
        return;
    ChooseAndOpenMeasurement();
}

void TMainForm::ChooseAndOpenMeasurement() {
    TFileDialogRequest request;
    request.caption = tr("Open");
    request.directory = DriveRetrieval().DriveRoot(); // the logger's drive when one was found
    request.filter = tr("Lumisond File") + QStringLiteral(" (*.csv);;") + tr("All files") +
                     QStringLiteral(" (*)");
    request.defaultSuffix = QStringLiteral("csv");
    const QString name = ResolveFileName(UserDialogs().OpenFileName(this, request));
    if (name.isEmpty())
        return;
    OpenMeasurement(name);
}

void TMainForm::Speichern1Click() {
    if (document_->Reading())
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
    if (document_->Reading())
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
                                     tr("File already exists. Overwrite?"),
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
