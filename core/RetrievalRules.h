#pragma once
// How the logger's drive is found among the mounted volumes and how the file names the
// logger reports become paths on it.

#include "core/Volumes.h"

#include <QList>
#include <QString>
#include <optional>

// A label as the drive search compares it: cut to its first word when a blank follows its
// first character, otherwise whole.
QString LabelFirstWord(const QString& label);

// The label of the volume mounted at root; empty when no listed volume is mounted there.
QString VolumeLabelOf(const QList<TVolume>& volumes, const QString& root);

// The root of the first volume whose label, cut to its first word, equals label (letter
// case counts); empty when none does. An empty label names no drive.
QString FindDriveByLabel(const QList<TVolume>& volumes, const QString& label);

// A drive root as the history shows it: the letter alone for a Windows drive ("D:/" gives
// "D"), otherwise the root path with the system's separators.
QString DriveName(const QString& root);

// The full path of a file the logger names relative to its drive (with "\" between
// folders; leading separators are taken as the drive root). None when the name leads
// outside the drive, or (for an existing file) a link leads out of it, or it names the
// root itself.
std::optional<QString> FileOnDrive(const QString& root, const QString& loggerPath);
