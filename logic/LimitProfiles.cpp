/*
 * Keeps named limit profiles in QSettings, one group per name under LimitProfiles, each limit
 * stored as text. ReadLimitProfile rebuilds a "key=value" list from a group and hands it to
 * ParseLimits; WriteLimitProfile replaces the whole group, and RemoveLimitProfile deletes it.
 */
#include "logic/LimitProfiles.h"

#include <QLocale>
#include <QSettings>

namespace {

const QString ProfilesSection = QStringLiteral("LimitProfiles");

std::string quoted(const QString& text) {
    return '"' + text.toStdString() + '"';
}

// Decimals with "." and the shortest text that reads back as the same number.
QString limitText(double value) {
    // For example, 0.1 is written as "0.1" and not with seventeen digits.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QStringList LimitProfileNames() {
    QSettings store;
    store.beginGroup(ProfilesSection);
    QStringList names = store.childGroups();
    // The names are sorted without regard to case, so "b", "A" becomes "A", "b"; the error text in
    // ReadLimitProfile lists them in this order.
    names.sort(Qt::CaseInsensitive);
    return names;
}

TLimitsParse ReadLimitProfile(const QString& name) {
    const QStringList names = LimitProfileNames();
    // QStringList::contains compares with case, so the name must match a stored group exactly.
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
        // Empty values are skipped, including the placeholder a profile without limits is stored
        // with.
        if (value.isEmpty())
            continue;
        // A comma would split the joined text into a bogus extra limit, so "1,5" is refused with a
        // hint to use ".".
        if (value.contains(QLatin1Char(',')))
            return {std::nullopt, "Limit profile " + quoted(name) + ": the value " + quoted(value) +
                                      " of " + key.toStdString() +
                                      " is not a number (write decimals with \".\")"};
        limits << key + QLatin1Char('=') + value;
    }
    TLimitsParse parse;
    // A group with no usable keys gives an empty profile directly, without parsing an empty text.
    if (limits.isEmpty())
        parse.Profile = TLimitProfile{};
    else
        parse = ParseLimits(limits.join(QLatin1Char(',')).toStdString());
    if (!parse.Profile)
        return {std::nullopt, "Limit profile " + quoted(name) + ": " + parse.Error};
    // The parsed text carries no name, so it is taken from the group.
    parse.Profile->Name = name.toStdString();
    return parse;
}

bool WriteLimitProfile(const TLimitProfile& profile) {
    const QString name = QString::fromStdString(profile.Name);
    // In QSettings "/" separates groups and "\\" is treated as one, so either would nest the
    // profile under another name.
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return false;
    // Removing the group first drops keys the new profile no longer sets, such as an old max_peak.
    RemoveLimitProfile(name);
    QSettings store;
    store.beginGroup(ProfilesSection + QLatin1Char('/') + name);
    const auto write = [&store](const char* key, std::optional<double> value) {
        if (value)
            store.setValue(QLatin1String(key), limitText(*value));
    };
    write("min_dose", profile.MinDose);
    write("max_dose", profile.MaxDose);
    write("min_peak", profile.MinPeak);
    write("max_peak", profile.MaxPeak);
    if (profile.MinPasses)
        store.setValue(QStringLiteral("min_passes"), QString::number(*profile.MinPasses));
    if (profile.MaxPasses)
        store.setValue(QStringLiteral("max_passes"), QString::number(*profile.MaxPasses));
    // A profile without limits is still kept: an empty key marks its group.
    if (store.childKeys().isEmpty())
        store.setValue(QStringLiteral("min_dose"), QString());
    return true;
}

void RemoveLimitProfile(const QString& name) {
    QSettings store;
    store.beginGroup(ProfilesSection);
    store.remove(name);
}
