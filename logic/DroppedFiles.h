#pragma once
// What a drop on the window offers to open.

#include <QList>
#include <QStringList>
#include <QUrl>

// The regular files among the dropped URLs, in the order dropped: local files only, no
// folders, nothing that does not exist.
QStringList DroppedFiles(const QList<QUrl>& urls);
