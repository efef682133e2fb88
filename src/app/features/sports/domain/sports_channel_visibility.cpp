/*
 * Decides which rows a profile may see and which rows count as one channel. The smartGrouping flag
 * switches both answers together between the name key alone and the name with its group, and
 * offeredOf filters before it removes duplicates, so a hidden row cannot use up the place of a
 * visible copy.
 */
#include "features/sports/domain/sports_channel_visibility.h"

#include "domain/live/live_channel_keys.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"

bool SportsChannelVisibility::allows(const SportsChannelRow &row) const
{
    if (hiddenCategories.contains(row.group))
        return false;
    if (hiddenChannels.isEmpty())
        return true;
    if (smartGrouping) {
        // In this mode hiding a channel hides its name key in all groups, so the entry's stored
        // key is not consulted.
        const QString key = liveChannelNameKey(row.name);
        for (const HiddenLiveTvChannelEntry &entry : hiddenChannels) {
            if (liveChannelNameKey(entry.channelName) == key)
                return false;
        }
        return true;
    }
    const QString key = buildHiddenLiveTvChannelKey(row.name, row.group);
    for (const HiddenLiveTvChannelEntry &entry : hiddenChannels) {
        if (entry.normalizedKey == key)
            return false;
    }
    return true;
}

QString SportsChannelVisibility::identityOf(const SportsChannelRow &row) const
{
    if (smartGrouping)
        return liveChannelNameKey(row.name);
    // The null character keeps the parts apart: without it, group "AB" with name "C" would equal
    // group "A" with name "BC".
    return row.group + QChar(u'\0') + row.name;
}

QList<SportsChannelRow> SportsChannelVisibility::offeredOf(const QList<SportsChannelRow> &rows) const
{
    QList<SportsChannelRow> offered;
    QSet<QString> seen;
    for (const SportsChannelRow &row : rows) {
        if (!allows(row))
            continue;
        const QString identity = identityOf(row);
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        offered.append(row);
    }
    return offered;
}
