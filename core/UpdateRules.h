#pragma once
// Rules of the firmware update check that need no window and no network.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// What an HTTP fetch brought back. status is 0 when no HTTP reply came at all (no
// connection, time-out); error then says why.
struct THttpReply {
    int status = 0;
    QByteArray body;
    QString error;
};

// The most a fetch reads of the version text and of the package file; a longer body is
// refused rather than held in memory or written.
inline constexpr qint64 MaxVersionTextBytes = 64 * 1024;
inline constexpr qint64 MaxPackageFileBytes = 16 * 1024 * 1024;

// Why a body was refused: it is longer than maxBytes.
QString TooLargeReason(qint64 maxBytes);

// Why a redirect from one address to the next is not followed, or none when it is: only
// http and https addresses on the same host are followed, and never from https to http.
// A change of port is followed only from http to https.
std::optional<QString> RedirectRefusal(const QUrl& from, const QUrl& to);

// The URL as fetched: "http://" is put in front unless it already names the protocol.
QString CompleteUrl(const QString& url);

// The text of a fetch: the body (one character per byte) for status 200 or 302,
// otherwise "Status:" followed by the status code, or by the reason when no reply came.
QString HttpReplyText(const THttpReply& reply);

// The first line of a text (without its line break).
QString FirstLine(const QString& text);

// The version number text of a firmware text "Firmware: <version>"; none when the text
// does not begin with "Firmware:".
std::optional<QString> FirmwareVersionText(const QString& firmwareText);

// The files of the update package, relative to the current directory; the downloaded one
// is DownloadedPackageFile.
inline constexpr const char* DownloadedPackageFile = "update/updLumisond.txt";
QStringList UpdatePackageFiles();
// The package files that do not exist below folder.
QStringList MissingPackageFiles(const QString& folder);
