/*
 * A folder chooser over the file system, plus the main form's button handler that uses it. The
 * dialog lists only folders and drives in a one-column tree. SelectFolder expands the tree to a
 * path before the dialog is shown, and SelectedFolder returns the current folder with native
 * separators afterwards. On OK the handler stores the chosen folder in Pfad and writes the
 * settings; on cancel it reads the settings again.
 */
#include "ui/Pfad.h"

#include "core/global.h"
#include "ui/Main.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

// Set by the constructor to the dialog made last. The handler below dereferences it, so the dialog
// must exist before the button is used.
TPfadForm* PfadForm = nullptr;

TPfadForm::TPfadForm(QWidget* parent) : QDialog(parent) {
    PfadForm = this;
    setObjectName(QStringLiteral("PfadForm"));
    setWindowTitle(QStringLiteral("Path"));
    resize(419, 563);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path starts the model at the top of the file system, where the drives are
    // listed.
    model_->setRootPath(QString());
    FolderTree1 = new QTreeView(this);
    FolderTree1->setObjectName(QStringLiteral("FolderTree1"));
    FolderTree1->setModel(model_);
    // Only the name column is kept; the model's other columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        FolderTree1->hideColumn(c);
    FolderTree1->header()->hide();
    layout->addWidget(FolderTree1, 1);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    setTabOrder(Button2, Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TPfadForm::FormCreate() {
    TranslateComponent(this);
}

void TPfadForm::FormActivate() {
    RetranslateComponent(this);
}

void TPfadForm::SelectFolder(const QString& path) {
    const QModelIndex index = model_->index(QDir::fromNativeSeparators(path));
    // A path the model cannot resolve leaves the tree and its current folder as they were.
    if (!index.isValid())
        return;
    // Every ancestor is expanded, so the current folder is visible in the tree.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        FolderTree1->expand(up);
    FolderTree1->setCurrentIndex(index);
    FolderTree1->scrollTo(index);
}

QString TPfadForm::SelectedFolder() const {
    const QModelIndex index = FolderTree1->currentIndex();
    if (!index.isValid())
        return {};
    return QDir::toNativeSeparators(model_->filePath(index));
}

void TPfadForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateComponent(this);
    QDialog::changeEvent(e);
}

bool TPfadForm::event(QEvent* e) {
    // Each activation of the window retranslates the dialog through FormActivate.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

void TMainForm::IniPfadButtonClick() {
    PfadForm->SelectFolder(Pfad);
    if (UserDialogs().Exec(PfadForm) == QDialog::Accepted) {
        const QString chosen = PfadForm->SelectedFolder();
        // "OK" without a folder in the tree keeps the stored one.
        if (!chosen.isEmpty())
            Pfad = chosen;
        WriteSettings(false);
    } else {
        ReadSettings(false);
    }
}
