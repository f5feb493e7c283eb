/*
 * Builds the About dialog, a picture scaled to the window with a build label laid over it, and
 * supplies the version text and the file lookup the dialog uses. Initialise must run before the
 * dialog is shown: it translates the dialog, loads the picture through FindBesideProgram and
 * throws when loading fails. Each show translates the dialog again and rewrites the version label.
 * Each resize rescales the picture to the new size. A mouse press on the dialog or on either label
 * accepts it.
 */
#include "ui/AboutDialog.h"

#include "logic/ProgramSettings.h"
#include "ui/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <stdexcept>

QString ProgramVersionText() {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(LUMISOND_VERSION_MAJOR)
        .arg(LUMISOND_VERSION_MINOR)
        .arg(LUMISOND_VERSION_PATCH)
        .arg(LUMISOND_VERSION_TWEAK);
}

// The current directory wins over the program's folder, which wins over the installed data folder;
// with no copy anywhere the beside-program path is returned, so the caller gets a path that fails
// to load, never an empty string.
QString FindBesideProgram(const QString& fileName) {
    const QString here = QDir::current().filePath(fileName);
    if (QFileInfo::exists(here))
        return here;
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QDir(InstalledDataFolder()).filePath(fileName);
    return QFileInfo::exists(installed) ? installed : beside;
}

TAboutDialog::TAboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    resize(334, 294);
    pictureLabel_ = new QLabel(this);
    pictureLabel_->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel_->setAlignment(Qt::AlignCenter);
    // The labels lie over the dialog and receive the presses meant for it, so the event filter
    // sends those presses to the same accept as mousePressEvent.
    pictureLabel_->installEventFilter(this);
    versionLabel_ = new QLabel(QStringLiteral("Build"), this);
    versionLabel_->setObjectName(QStringLiteral("versionLabel"));
    versionLabel_->setAttribute(Qt::WA_TranslucentBackground);
    // The version label sits near the bottom edge of the 334 by 294 window, over the picture.
    versionLabel_->move(8, 275);
    versionLabel_->installEventFilter(this);
}

void TAboutDialog::Initialise() {
    TranslateComponent(this);
    const QString path = FindBesideProgram(QStringLiteral("about.jpg"));
    // A missing or unreadable file makes load return false, which becomes an exception that names
    // the path tried.
    if (!picture_.load(path))
        throw std::runtime_error(
            QStringLiteral("The picture \"%1\" could not be loaded.").arg(path).toStdString());
    ShowPicture();
}

void TAboutDialog::ShowVersion() {
    RetranslateComponent(this);
    versionLabel_->setText(QStringLiteral("Build: ") + ProgramVersionText());
    versionLabel_->adjustSize();
}

void TAboutDialog::ShowPicture() {
    pictureLabel_->setGeometry(rect());
    // The picture is scaled to fit inside the dialog with its aspect ratio kept; with no picture
    // loaded the label stays empty.
    if (!picture_.isNull())
        pictureLabel_->setPixmap(
            picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The picture label covers the whole dialog, so the version label must be raised again after
    // every layout to stay visible.
    versionLabel_->raise();
}

void TAboutDialog::showEvent(QShowEvent* e) {
    ShowVersion();
    QDialog::showEvent(e);
}

void TAboutDialog::resizeEvent(QResizeEvent* e) {
    // The base handler runs first, and ShowPicture then uses the new size.
    QDialog::resizeEvent(e);
    ShowPicture();
}

bool TAboutDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        accept(); // a click anywhere closes the dialog
        // Returning true stops the press before it reaches the label.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TAboutDialog::mousePressEvent(QMouseEvent*) {
    accept();
}
