/*
 * Shows the About dialog: a picture scaled to fill the dialog, with a version label laid over its
 * lower left corner. FormCreate must run before the dialog is shown, because it translates the
 * dialog and loads the picture, and it throws if the file cannot be loaded. Each showing
 * retranslates the dialog and rewrites the version text. Each resize scales the picture again. A
 * mouse press anywhere on the dialog, including on either label, closes it with accept.
 */
#include "ui/about.h"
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

// Set by the TAboutForm constructor to the instance it builds.
TAboutForm* AboutForm = nullptr;

QString ProgramVersionText() {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(LUMISOND_VERSION_MAJOR)
        .arg(LUMISOND_VERSION_MINOR)
        .arg(LUMISOND_VERSION_PATCH)
        .arg(LUMISOND_VERSION_TWEAK);
}

QString FindBesideProgram(const QString& fileName) {
    const QString here = QDir::current().filePath(fileName);
    if (QFileInfo::exists(here))
        return here;
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QDir(InstalledDataFolder()).filePath(fileName);
    // When no copy exists, the path beside the program is returned anyway, so the error thrown by
    // FormCreate names that path.
    return QFileInfo::exists(installed) ? installed : beside;
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    AboutForm = this;
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    resize(334, 294);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    // The labels cover the dialog, so their presses reach the dialog through this filter rather
    // than through mousePressEvent.
    Image1->installEventFilter(this);
    Label7 = new QLabel(QStringLiteral("Build"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setAttribute(Qt::WA_TranslucentBackground);
    Label7->move(8, 275);
    Label7->installEventFilter(this);
}

void TAboutForm::FormCreate() {
    TranslateComponent(this);
    const QString path = FindBesideProgram(QStringLiteral("about.jpg"));
    if (!picture_.load(path))
        throw std::runtime_error(
            QStringLiteral("The picture \"%1\" could not be loaded.").arg(path).toStdString());
    showPicture();
}

void TAboutForm::FormShow() {
    RetranslateComponent(this);
    Label7->setText(QStringLiteral("Build: ") + ProgramVersionText());
    Label7->adjustSize();
}

void TAboutForm::FormClick() {
    accept();
}

void TAboutForm::showPicture() {
    // The image label covers the whole client area. With KeepAspectRatio, a 668x588 picture in a
    // 334x294 dialog becomes 334x294.
    Image1->setGeometry(rect());
    if (!picture_.isNull())
        Image1->setPixmap(picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Keeps the version text above the picture label, which was created first and spans the
    // dialog.
    Label7->raise();
}

void TAboutForm::showEvent(QShowEvent* e) {
    FormShow();
    QDialog::showEvent(e);
}

void TAboutForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    showPicture();
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        FormClick();
        // Returning true consumes the press, so the label never handles it.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TAboutForm::mousePressEvent(QMouseEvent*) {
    FormClick();
}
