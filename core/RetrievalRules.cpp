/*
 * Finds the logger's volume by comparing the first word of each label. It turns the file names the
 * logger reports into paths under that volume's root. A name is refused when it climbs out with
 * ".." or names the root itself. For a file that exists, the canonical paths of file and root are
 * also compared, so a link pointing out of the drive is refused too.
 */
#include "core/RetrievalRules.h"

#include "core/Protocol.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// root with exactly one "/" at the end, cleaned.
QString folderPrefix(const QString& root) {
    // cleanPath drops a trailing slash except on a bare root such as "/", so only the other roots
    // get one added here.
    const QString clean = QDir::cleanPath(root);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

// A cleaned path that still climbs ("D:/.." keeps its "..") never lies inside.
bool strictlyInside(const QString& path, const QString& prefix) {
    // The size test rejects the root itself, and startsWith on the slash-ended prefix rejects a
    // sibling folder sharing the root's name.
    return path.size() > prefix.size() && path.startsWith(prefix) &&
           !path.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

} // namespace

QString LabelFirstWord(const QString& label) {
    return FirstWordLength(label) > 0 ? FirstWord(label) : label;
}

QString VolumeLabelOf(const QList<TVolume>& volumes, const QString& root) {
    if (root.isEmpty())
        return {};
    // Exact string match on the root as given.
    for (const TVolume& v : volumes)
        if (v.root == root)
            return v.label;
    return {};
}

QString FindDriveByLabel(const QList<TVolume>& volumes, const QString& label) {
    if (label.isEmpty())
        return {};
    for (const TVolume& v : volumes)
        if (LabelFirstWord(v.label) == label)
            return v.root;
    return {};
}

QString DriveName(const QString& root) {
    // Matches "D:", "D:/" and "D:\" and captures the letter.
    static const QRegularExpression letterRoot(QStringLiteral("^([A-Za-z]):[/\\\\]?$"));
    const QRegularExpressionMatch m = letterRoot.match(root);
    return m.hasMatch() ? m.captured(1) : QDir::toNativeSeparators(root);
}

std::optional<QString> FileOnDrive(const QString& root, const QString& loggerPath) {
    if (root.isEmpty())
        return std::nullopt;
    QString relative = loggerPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "\DATA\F.TXT" becomes "DATA/F.TXT", relative to the root.
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QString prefix = folderPrefix(root);
    const QString path = QDir::cleanPath(prefix + relative);
    // An empty relative name would be the root itself.
    if (relative.isEmpty() || !strictlyInside(path, prefix))
        return std::nullopt;
    const QFileInfo file(path);
    if (file.exists()) {
        // When the root does not exist its canonical path is empty and this check is skipped.
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        if (!canonicalRoot.isEmpty() &&
            !strictlyInside(file.canonicalFilePath(), folderPrefix(canonicalRoot)))
            return std::nullopt;
    }
    return path;
}
