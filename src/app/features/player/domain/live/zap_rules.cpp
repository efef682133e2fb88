/*
 * Works out where a zap step lands and builds the text keys for merged channels and chosen
 * versions. Names are cleaned before they enter a key, so spellings that clean to the same title
 * share one.
 */
#include "features/player/domain/live/zap_rules.h"

#include "core/config/storage_keys.h"
#include "core/utils/string_cleaner.h"

#include <QRegularExpression>

namespace {

constexpr int kMaxPreferenceKeyPart = 60;

} // namespace

int ZapRules::stepTarget(int base, int step, int length)
{
    if (length <= 0)
        return 0;
    // The remainder of a negative number is negative in C++, hence the second addition: base 0,
    // step -1, length 5 gives -1, then 4.
    return ((base + step) % length + length) % length;
}

std::optional<int> ZapRules::liveZapDirectionForKey(int key)
{
    if (key == Qt::Key_ChannelUp)
        return 1;
    if (key == Qt::Key_ChannelDown)
        return -1;
    return std::nullopt;
}

QString ZapRules::aggregatedCacheKey(const AggregatedChannel &channel, bool smartGrouping)
{
    const QString name = StringCleaner::cleanChannelTitle(channel.name).toLower();
    // Smart grouping leaves the group out, so the first channel's id keeps rows of the same name
    // apart.
    if (smartGrouping)
        return QStringLiteral("*::") + name + QStringLiteral("::") + QString::number(channel.firstChannelId);
    return StringCleaner::canonicalizeCategoryForMerge(channel.group).toLower() + QStringLiteral("::") + name;
}

QString ZapRules::normalizePreferenceKeyPart(const QString &part)
{
    static const QRegularExpression kOther(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression kUnderscores(QStringLiteral("_+"));
    // Lower-casing must come first, or capitals would be replaced too: "News & Sport" becomes
    // "news_sport".
    QString key = part.toLower().replace(kOther, QStringLiteral("_")).replace(kUnderscores, QStringLiteral("_"));
    while (key.startsWith(QLatin1Char('_')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('_')))
        key.chop(1);
    if (key.isEmpty())
        return QStringLiteral("unknown");
    return key.left(kMaxPreferenceKeyPart);
}

QString ZapRules::channelVersionPreferenceKey(const std::optional<QString> &group, const QString &name,
                                              const QString &profileId)
{
    // A normalised part cannot contain "*", so the group-less key never equals that of a real
    // group.
    const QString groupPart =
        group ? normalizePreferenceKeyPart(StringCleaner::canonicalizeCategoryForMerge(*group)) : QStringLiteral("*");
    return StorageKeys::channelVersionPreferencePrefix(normalizePreferenceKeyPart(profileId)) + groupPart + QLatin1Char('_') +
           normalizePreferenceKeyPart(StringCleaner::cleanChannelTitle(name));
}
