/*
 * Lets the user choose a folder from a tree over a file system model that lists only folders and
 * drives and shows only the name column. OK closes the dialog as accepted and Cancel as rejected.
 * SelectFolder marks a starting folder before the dialog is shown, and SelectedFolder reads the
 * choice afterwards; both convert between native and forward-slash separators. The texts are
 * retranslated when the language changes and each time the window is activated.
 */
#include "ui/FolderDialog.h"

#include "ui/Translate.h"

#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TFolderDialog::TFolderDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("folderDialog"));
    setWindowTitle(QStringLiteral("Path"));
    resize(419, 563);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    model_ = new QFileSystemModel(this);
    // Files are left out, and so are the . and .. entries, so only real folders and drives appear.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QString());
    folderTree_ = new QTreeView(this);
    folderTree_->setObjectName(QStringLiteral("folderTree"));
    folderTree_->setModel(model_);
    // Column 0 holds the name; the model's size, type and date columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        folderTree_->hideColumn(c);
    folderTree_->header()->hide();
    layout->addWidget(folderTree_, 1);
    auto* buttons = new QHBoxLayout;
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(okButton_);
    layout->addLayout(buttons);
    // Tab moves from Cancel to OK, in the order the buttons are laid out.
    setTabOrder(cancelButton_, okButton_);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFolderDialog::Initialise() {
    TranslateComponent(this);
}

void TFolderDialog::SelectFolder(const QString& path) {
    // The model takes forward slashes. A path it cannot find gives an invalid index, and the
    // selection stays as it was.
    const QModelIndex index = model_->index(QDir::fromNativeSeparators(path));
    if (!index.isValid())
        return;
    // Every ancestor is expanded so that the chosen folder is visible in the tree.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        folderTree_->expand(up);
    folderTree_->setCurrentIndex(index);
    folderTree_->scrollTo(index);
}

QString TFolderDialog::SelectedFolder() const {
    const QModelIndex index = folderTree_->currentIndex();
    // The result is empty when no item is current.
    if (!index.isValid())
        return {};
    return QDir::toNativeSeparators(model_->filePath(index));
}

void TFolderDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateComponent(this);
    QDialog::changeEvent(e);
}

// Texts are retranslated on every activation as well as on a language change.
bool TFolderDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        RetranslateComponent(this);
    return QDialog::event(e);
}
