/*
 * Holds the recent-files list as cleaned absolute paths, newest first and at most MaxCount,
 * together with the last folder, and emits changed from the calls that alter them. Entries are
 * matched through sameFileKey, so two spellings of one path, or a link and its target, count as
 * one file; links are resolved only for files that exist. ReadFrom and WriteTo map the list to
 * keys File1 to File8 and LastFolder inside the RecentFiles group of a QSettings store.
 */
#include "logic/RecentFiles.h"

#include "core/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString Section = QStringLiteral("RecentFiles");
const QString LastFolderKey = QStringLiteral("LastFolder");

QString fileKey(int index) {
    // Keys count from 1: index 0 gives "File1".
    return QStringLiteral("File%1").arg(index + 1);
}

QString absoluteName(const QString& fileName) {
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

// What two names of the same file share: the path with links resolved while the file
// exists, the cleaned absolute path otherwise.
QString sameFileKey(const QString& fileName) {
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    // canonicalFilePath is empty when the file does not exist, so the cleaned absolute path is
    // compared instead.
    return canonical.isEmpty() ? absoluteName(fileName) : canonical;
}

qsizetype indexOfFile(const QStringList& files, const QString& fileName) {
    const QString key = sameFileKey(fileName);
    // Each entry is resolved anew on every search; -1 means no entry names the same file.
    for (qsizetype i = 0; i < files.size(); ++i)
        if (sameFileKey(files[i]) == key)
            return i;
    return -1;
}

} // namespace

void TRecentFiles::Add(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    // Stored absolute and cleaned, e.g. "a/../b.csv" with /home/u as working folder becomes
    // "/home/u/b.csv", so an entry does not depend on the working folder later.
    const QString name = absoluteName(fileName);
    const qsizetype earlier = indexOfFile(files_, name);
    if (earlier >= 0)
        files_.removeAt(earlier);
    files_.prepend(name);
    // After prepending a ninth entry, the last and oldest one goes, leaving MaxCount, 8.
    while (files_.size() > MaxCount)
        files_.removeLast();
    lastFolder_ = QFileInfo(name).absolutePath();
    emit changed();
}

bool TRecentFiles::Remove(const QString& fileName) {
    const qsizetype index = indexOfFile(files_, fileName);
    if (index < 0)
        return false;
    files_.removeAt(index);
    emit changed();
    return true;
}

QStringList TRecentFiles::RemoveMissing() {
    QStringList missing;
    // Walking backwards keeps the indexes still to be visited valid after takeAt; prepend keeps
    // missing in list order.
    for (qsizetype i = files_.size() - 1; i >= 0; --i)
        if (!FileNameExists(files_[i]))
            missing.prepend(files_.takeAt(i));
    if (!missing.isEmpty())
        emit changed();
    return missing;
}

void TRecentFiles::Clear() {
    if (files_.isEmpty())
        return;
    files_.clear();
    emit changed();
}

QString TRecentFiles::OpenFolder() const {
    return !lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir() ? lastFolder_ : QString();
}

QStringList TRecentFiles::MenuTexts() const {
    QStringList names;
    for (const QString& file : files_)
        names.append(QFileInfo(file).fileName());
    QStringList texts;
    for (qsizetype i = 0; i < files_.size(); ++i) {
        // An "&" in a name would otherwise become the entry's access key.
        QString text = QStringLiteral("&%1 ").arg(i + 1) +
                       DisplayFileName(names[i]).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The folder is added only when another entry has the same file name, e.g. two "lamp.csv"
        // in different folders both get their folder.
        if (names.count(names[i]) > 1)
            text += QStringLiteral("  (%1)").arg(
                QDir::toNativeSeparators(DisplayFileName(QFileInfo(files_[i]).absolutePath()))
                    .replace(QLatin1Char('&'), QStringLiteral("&&")));
        texts.append(text);
    }
    return texts;
}

void TRecentFiles::ReadFrom(QSettings& store) {
    store.beginGroup(Section);
    files_.clear();
    // Only File1 to File8 are read; empty values and second names of a file already read are
    // skipped, so later entries move up.
    for (int i = 0; i < MaxCount; ++i) {
        const QString name = store.value(fileKey(i)).toString();
        if (!name.isEmpty() && indexOfFile(files_, name) < 0)
            files_.append(absoluteName(name));
    }
    lastFolder_ = store.value(LastFolderKey).toString();
    store.endGroup();
    emit changed();
}

void TRecentFiles::WriteTo(QSettings& store) const {
    store.beginGroup(Section);
    // Removing every key in the group first drops File keys beyond the current count and a
    // LastFolder no longer set.
    store.remove(QString());
    for (qsizetype i = 0; i < files_.size(); ++i)
        store.setValue(fileKey(static_cast<int>(i)), files_[i]);
    if (!lastFolder_.isEmpty())
        store.setValue(LastFolderKey, lastFolder_);
    store.endGroup();
}
