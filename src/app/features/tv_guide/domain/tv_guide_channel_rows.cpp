/*
 * Folds channels that share a live channel key into guide rows and answers questions about the
 * versions of a row. The merge builds the row list and the version map together, and the lookups
 * then go through versionsOf, keyed by the row channel's id. The free functions at the end make
 * the keys and texts by which a row or version is remembered and shown.
 */
#include "features/tv_guide/domain/tv_guide_channel_rows.h"

#include "core/utils/catchup_utils.h"
#include "core/utils/string_cleaner.h"
#include "domain/live/live_channel_merge.h"
#include "features/tv/domain/live_epg_format.h"

namespace {

// Null means absent; an empty but non-null text is kept as present.
std::optional<QString> presentText(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

LiveChannelVersion versionView(const Channel &channel)
{
    return LiveChannelVersion(channel.id, channel.name, channel.group, presentText(channel.epgChannelId),
                              presentText(channel.tvgId), false);
}

} // namespace

// Works in two passes: first the channel indexes are grouped by key, then each group yields one
// row. Views and channels share the same indexes, so the views must be built in input order
// without skipping a channel.
TvGuideChannelRows mergeChannelVersionsWhere(const QList<Channel> &channels, const std::function<bool(const Channel &)> &standsForRow)
{
    QList<LiveChannelVersion> views;
    views.reserve(channels.size());
    for (const Channel &channel : channels)
        views.append(versionView(channel));
    const QHash<qint64, QString> keys = liveChannelKeys(views);

    QList<QList<qsizetype>> groups;
    QHash<QString, qsizetype> groupOfKey;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const QString key = keys.value(channels[i].id);
        const auto found = groupOfKey.constFind(key);
        if (found != groupOfKey.constEnd()) {
            groups[*found].append(i);
            continue;
        }
        // Taken before the append, the size is the index the new group is about to get. Groups
        // therefore stay in the order of their first channel: keys A, B, A give groups {0, 2} and
        // {1}.
        groupOfKey.insert(key, groups.size());
        groups.append({i});
    }

    TvGuideChannelRows rows;
    rows.channels.reserve(groups.size());
    for (const QList<qsizetype> &members : std::as_const(groups)) {
        // The first member stands for the row when no member passes the test.
        qsizetype standing = members.first();
        for (const qsizetype member : members)
            if (standsForRow(channels[member])) {
                standing = member;
                break;
            }
        // A copy, because the row may take the merged display name while the input list stays as
        // it was.
        Channel rowChannel = channels[standing];
        if (members.size() > 1) {
            QList<LiveChannelVersion> memberViews;
            for (const qsizetype member : members)
                memberViews.append(views[member]);
            const QString displayName = liveChannelDisplayName(memberViews);
            if (displayName != rowChannel.name)
                rowChannel.name = displayName;
            // The renamed row channel goes in first, while the other versions keep their own
            // names. Members are skipped by id, so a repeat of the row channel's id is not listed
            // twice.
            QList<Channel> versions{rowChannel};
            for (const qsizetype member : members)
                if (channels[member].id != rowChannel.id)
                    versions.append(channels[member]);
            // The map entry must be made before the row channel is moved into the list below.
            rows.versionsByChannelId.insert(rowChannel.id, std::move(versions));
        }
        rows.channels.append(std::move(rowChannel));
    }
    return rows;
}

TvGuideChannelRows mergeChannelVersions(const QList<Channel> &channels, const QHash<qint64, QList<EpgProgramSlice>> &slicesByChannel)
{
    return mergeChannelVersionsWhere(channels, [&slicesByChannel](const Channel &channel) {
        // A channel with an entry but an empty slice list counts as having no programmes.
        const auto slices = slicesByChannel.constFind(channel.id);
        return slices != slicesByChannel.constEnd() && !slices->isEmpty();
    });
}

QList<Channel> TvGuideChannelRows::versionsOf(const Channel &rowChannel) const
{
    return versionsByChannelId.value(rowChannel.id, {rowChannel});
}

// Keeps the order of versionsOf, so the row channel, if it can replay, comes first and is what
// replayVersion falls back to.
QList<Channel> TvGuideChannelRows::replayVersionsOf(const Channel &rowChannel, const std::optional<Program> &program,
                                                    const Clock &clock) const
{
    QList<Channel> replayable;
    for (const Channel &version : versionsOf(rowChannel)) {
        const bool replays = program ? CatchupUtils::isProgramCatchupAvailable(version, *program, clock)
                                     : CatchupUtils::channelAdvertisesCatchup(version);
        if (replays)
            replayable.append(version);
    }
    return replayable;
}

std::optional<Channel> TvGuideChannelRows::replayVersion(const Channel &rowChannel, const Channel &preferred,
                                                         const std::optional<Program> &program, const Clock &clock) const
{
    const QList<Channel> replayable = replayVersionsOf(rowChannel, program, clock);
    // The preferred channel is matched by id and the row's own copy is returned, which may carry
    // the display name. The result is none when no version can replay.
    for (const Channel &version : replayable)
        if (version.id == preferred.id)
            return version;
    return replayable.isEmpty() ? std::nullopt : std::optional<Channel>(replayable.first());
}

// An identity that matches no version, such as one remembered from a source since removed, gives
// the row channel back.
Channel TvGuideChannelRows::versionWithIdentity(const Channel &rowChannel, const QString &identity) const
{
    for (const Channel &version : versionsOf(rowChannel))
        if (channelVersionIdentity(version) == identity)
            return version;
    return rowChannel;
}

QString channelRowKey(const Channel &channel)
{
    const LiveChannelVersion view = versionView(channel);
    return view.nameKey() + QLatin1Char('|') + view.epgKey().value_or(QString());
}

QString channelVersionIdentity(const Channel &channel)
{
    return channel.group + QLatin1Char('|') + (channel.originalName.isNull() ? channel.name : channel.originalName);
}

namespace {

// The channel's cleaned group and a second text, those that say something, each once.
QString groupAnd(const Channel &channel, const QString &second)
{
    QStringList parts;
    // Empty texts, the uncategorized marker and repeats are dropped, so the separator appears just
    // between two differing parts.
    for (const QString &part : {StringCleaner::cleanCategoryName(channel.group), second})
        if (!part.isEmpty() && part != Channel::kUncategorized() && !parts.contains(part))
            parts.append(part);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

QString channelVersionLabel(const Channel &version)
{
    // The original name is preferred because the row channel's name may have been replaced by the
    // merged display name.
    return groupAnd(version, LiveEpgFormat::qualityLabel(version.originalName.isNull() ? version.name : version.originalName));
}

QString channelDetailText(const Channel &channel, const QHash<qint64, QString> &sourceNames)
{
    // An unknown playlist id yields an empty source name, which leaves the group alone.
    return groupAnd(channel, sourceNames.value(channel.playlistId).trimmed());
}

QString channelRowGroupLine(const Channel &rowChannel, bool showGroups, int versionCount)
{
    return showGroups && versionCount < 2 ? StringCleaner::cleanCategoryName(rowChannel.group) : QString();
}
