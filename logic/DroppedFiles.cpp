#include "logic/DroppedFiles.h"

#include "core/FileNames.h"

QStringList DroppedFiles(const QList<QUrl>& urls) {
    QStringList files;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        // A name that is not UTF-8 arrives with U+FFFD in place of its bytes.
        const QString name = ResolveFileName(url.toLocalFile());
        if (IsRegularFileName(name))
            files.append(name);
    }
    return files;
}
