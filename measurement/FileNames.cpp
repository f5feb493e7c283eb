/*
 * Converts file names between native byte strings and QString without loss on Unix. Each byte that
 * is not part of valid UTF-8 is stored as the lone character 0xDC00 plus the byte, and such
 * characters turn back into that byte. FileNameFromNative decodes with utf8Length's strict check,
 * and NativeFileName encodes runs of ordinary characters as UTF-8 between kept bytes. The
 * stat-based checks and the directory lookup in ResolveFileName use these conversions. On Windows
 * the conversions and checks use QFile and QFileInfo instead.
 */
#include "measurement/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

constexpr char16_t kKeptByte = 0xDC00;

// Whether character i of the name stands for a byte: a low surrogate of that range that is
// not the second half of a pair.
bool isKeptByte(const QString& name, qsizetype i) {
    const char16_t c = name.at(i).unicode();
    // Only 0x80 to 0xFF can be kept, because any byte below 0x80 is valid UTF-8 on its own. A low
    // surrogate right after a high one is half of a real pair, not a kept byte.
    return c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF &&
           (i == 0 || !name.at(i - 1).isHighSurrogate());
}

// The length of the valid UTF-8 sequence at p (at most end - p bytes), or 0.
int utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    int length = 0;
    char32_t min = 0;
    char32_t value = 0;
    if (c < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads from 0xF5 would exceed U+10FFFF, so
    // both fall to the else branch. E2 82 AC gives 0x20AC, a valid 3-byte sequence, while ED A0 80
    // gives the surrogate 0xD800 and is rejected.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        value = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        value = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        value = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name counts as invalid.
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (p[i] & 0x3F);
    }
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if (value < min || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

QString FileNameFromNative(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    return QFile::decodeName(bytes);
#else
    QString name;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const int length = utf8Length(p, end);
        if (length == 0) {
            // For the Latin-1 bytes E9 74, E9 opens a 3-byte sequence but 74 is no continuation.
            // So E9 becomes U+DCE9, and 74 is then read as 't'.
            name.append(QChar(static_cast<char16_t>(kKeptByte + *p)));
            ++p;
            continue;
        }
        name.append(QString::fromUtf8(reinterpret_cast<const char*>(p), length));
        p += length;
    }
    return name;
#endif
}

QByteArray NativeFileName(const QString& name) {
#ifdef Q_OS_WIN
    return QFile::encodeName(name);
#else
    QByteArray bytes;
    qsizetype run = 0; // start of the characters not yet converted
    // i runs up to size inclusive so that the last run of ordinary characters is flushed too.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isKeptByte(name, i))
            continue;
        bytes.append(name.mid(run, i - run).toUtf8());
        // U+DCE9 - 0xDC00 gives the byte 0xE9 back.
        if (i < name.size())
            bytes.append(static_cast<char>(name.at(i).unicode() - kKeptByte));
        run = i + 1;
    }
    return bytes;
#endif
}

QString ResolveFileName(const QString& name) {
#ifdef Q_OS_UNIX
    // A name without U+FFFD, or one that already exists, needs no lookup.
    if (!name.contains(QChar::ReplacementCharacter) || FileNameExists(name))
        return name;
    const QStringList parts = name.split(QLatin1Char('/'));
    QString resolved; // the path up to the part in hand; empty for the root or a relative name
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // An absolute path splits into an empty first part, so the next part gets "/" as its
        // prefix.
        const QString prefix = i == 0 ? QString() : resolved + QLatin1Char('/');
        QString next = prefix + part;
        if (part.contains(QChar::ReplacementCharacter) && !FileNameExists(next)) {
            // The folder to list is "." for the first part of a relative name, "/" while only the
            // root has been resolved, and the resolved path otherwise.
            const QString folder = i == 0               ? QStringLiteral(".")
                                   : resolved.isEmpty() ? QStringLiteral("/")
                                                        : resolved;
            DIR* entries = ::opendir(NativeFileName(folder).constData());
            if (!entries)
                return name;
            int found = 0;
            while (const dirent* entry = ::readdir(entries)) {
                const QByteArray bytes(entry->d_name);
                // QFile::decodeName yields U+FFFD for bad bytes, as the dialogs do, so it matches
                // the part as given. The entry's own bytes are then kept in the lossless form.
                if (QFile::decodeName(bytes) == part) {
                    ++found;
                    next = prefix + FileNameFromNative(bytes);
                }
            }
            ::closedir(entries);
            // With no match, or with several entries that read alike, the whole original name is
            // returned.
            if (found != 1)
                return name;
        }
        resolved = next;
    }
    return resolved;
#else
    return name;
#endif
}

QStringList ArgumentsFromNative(int argc, char** argv) {
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    // The wide-character command line, as Qt reads it.
    return QCoreApplication::arguments();
#else
    QStringList arguments;
    // argv[0] is converted along with the other arguments.
    for (int i = 0; i < argc; ++i)
        arguments.append(FileNameFromNative(QByteArray(argv[i])));
    return arguments;
#endif
}

bool FileNameExists(const QString& name) {
#ifdef Q_OS_UNIX
    struct stat info {};
    // stat follows symbolic links, so a link to nothing counts as missing.
    return !name.isEmpty() && ::stat(NativeFileName(name).constData(), &info) == 0;
#else
    return QFileInfo::exists(name);
#endif
}

bool IsRegularFileName(const QString& name) {
#ifdef Q_OS_UNIX
    struct stat info {};
    return !name.isEmpty() && ::stat(NativeFileName(name).constData(), &info) == 0 &&
           S_ISREG(info.st_mode);
#else
    return QFileInfo(name).isFile();
#endif
}

QString DisplayFileName(const QString& name) {
    const QString native = QDir::toNativeSeparators(name);
    QString shown;
    for (qsizetype i = 0; i < native.size(); ++i) {
        const char16_t u = native.at(i).unicode();
        // A kept byte shows as its byte value (U+DCE9 as \xe9) and a control character as its code
        // (a tab as \x09), in lowercase hex.
        if (isKeptByte(native, i))
            shown += QStringLiteral("\\x%1").arg(u - kKeptByte, 2, 16, QLatin1Char('0'));
        else if (u < 0x20 || u == 0x7F)
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            shown += native.at(i);
    }
    return shown;
}
