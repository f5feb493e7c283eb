#include "logic/LimitProfiles.h"

#include <QSettings>

namespace {

const QString ProfilesSection = QStringLiteral("LimitProfiles");

std::string quoted(const QString& text) {
    return '"' + text.toStdString() + '"';
}

} // namespace

QStringList LimitProfileNames() {
    QSettings store;
    store.beginGroup(ProfilesSection);
    QStringList names = store.childGroups();
    names.sort(Qt::CaseInsensitive);
    return names;
}

TLimitsParse ReadLimitProfile(const QString& name) {
    const QStringList names = LimitProfileNames();
    if (!names.contains(name))
        return {std::nullopt,
                "There is no limit profile " + quoted(name) + " in the settings" +
                    (names.isEmpty()
                         ? std::string(" (none kept)")
                         : " (kept: " + names.join(QStringLiteral(", ")).toStdString() + ")")};
    QSettings store;
    store.beginGroup(ProfilesSection + QLatin1Char('/') + name);
    // The stored keys written inline, so that they are checked as --limits text is.
    QStringList limits;
    for (const QString& key : store.childKeys()) {
        const QString value = store.value(key).toString().trimmed();
        if (value.isEmpty())
            continue;
        if (value.contains(QLatin1Char(',')))
            return {std::nullopt, "Limit profile " + quoted(name) + ": the value " + quoted(value) +
                                      " of " + key.toStdString() +
                                      " is not a number (write decimals with \".\")"};
        limits << key + QLatin1Char('=') + value;
    }
    TLimitsParse parse;
    if (limits.isEmpty())
        parse.Profile = TLimitProfile{};
    else
        parse = ParseLimits(limits.join(QLatin1Char(',')).toStdString());
    if (!parse.Profile)
        return {std::nullopt, "Limit profile " + quoted(name) + ": " + parse.Error};
    parse.Profile->Name = name.toStdString();
    return parse;
}
