/*
 * Helpers for the firmware update check that need neither a window nor the network: translated
 * refusal texts, the redirect policy, URL completion, an HTTP reply read as text, the version
 * taken from a firmware text, and the update package files together with those that are absent.
 */
#include "core/UpdateRules.h"

#include "core/Protocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Uses the same translation context as Tr, so both find the same catalogue entries.
QString tr(const char* english) {
    return QCoreApplication::translate("Lumisond", english);
}

} // namespace

QString TooLargeReason(qint64 maxBytes) {
    return tr("reply larger than %1 bytes refused").arg(maxBytes);
}

std::optional<QString> RedirectRefusal(const QUrl& from, const QUrl& to) {
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    // The checks run in order, so the first reason that applies is the one returned.
    if (toScheme != QLatin1String("http") && toScheme != QLatin1String("https"))
        return tr("redirect to a non-http address refused");
    if (to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return tr("redirect to another host refused");
    if (fromScheme == QLatin1String("https") && toScheme == QLatin1String("http"))
        return tr("redirect from https to http refused");
    const auto port = [](const QUrl& url, const QString& scheme) {
        return url.port(scheme == QLatin1String("https") ? 443 : 80);
    };
    // Ports are compared only for the same scheme, so a move from http on 80 to https on 443
    // passes.
    if (fromScheme == toScheme && port(from, fromScheme) != port(to, toScheme))
        return tr("redirect to another port refused");
    return std::nullopt;
}

QString CompleteUrl(const QString& url) {
    const QString lower = url.toLower();
    if (lower.contains(QLatin1StringView("http://")) ||
        lower.startsWith(QLatin1StringView("https://")))
        return url;
    return QStringLiteral("http://") + url;
}

QString HttpReplyText(const THttpReply& reply) {
    if (reply.status == 200 || reply.status == 302)
        return QString::fromLatin1(reply.body);
    if (reply.status == 0)
        return QStringLiteral("Status:") + reply.error;
    return QStringLiteral("Status:") + QString::number(reply.status);
}

QString FirstLine(const QString& text) {
    // Stops at the first CR or LF, so both "\r\n" and "\n" endings are dropped.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            return text.left(i);
    return text;
}

std::optional<QString> FirmwareVersionText(const QString& firmwareText) {
    if (!firmwareText.startsWith(QLatin1StringView("Firmware:")))
        return std::nullopt;
    return DropFirstWord(firmwareText);
}

QStringList UpdatePackageFiles() {
    return {QStringLiteral("update/erase_pass.txt"),
            QStringLiteral("update/ff_pass.txt"),
            QStringLiteral("update/Forced_PUC.txt"),
            QStringLiteral("update/update.txt"),
            QString::fromLatin1(DownloadedPackageFile),
            QStringLiteral("update/RAM_BSL.00.06.05.34.txt"),
            QStringLiteral("update/BSL_Scripter.exe")};
}

QStringList MissingPackageFiles(const QString& folder) {
    const QDir dir(folder);
    QStringList missing;
    // Keeps the order of UpdatePackageFiles, with each path taken relative to folder.
    for (const QString& file : UpdatePackageFiles())
        if (!QFileInfo::exists(dir.filePath(file)))
            missing << file;
    return missing;
}
