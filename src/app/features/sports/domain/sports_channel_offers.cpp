/*
 * Turns an event's matches into display entries: matches whose channel is known and visible are
 * grouped by key, a group becomes one entry, and the entries are cut to the cap. Input order
 * carries through all steps, so the first match of a group decides its row, kind, confidence and
 * programme, and earlier entries win the free places in the cut. Events left without entries are
 * dropped from the result.
 */
#include "features/sports/domain/sports_channel_offers.h"

#include "domain/live/live_channel_merge.h"

#include <algorithm>

namespace {

constexpr int kFirstPassPerBroadcaster = 2;

struct Group {
    // Points into the caller's match list, so a group must not outlive that list.
    const SportsChannelMatch *first;
    QList<SportsChannelRow> rows;
};

// Needs at least one row. Returns none when the common name equals the first row's name, because
// the entry then falls back to that row.
std::optional<QString> shownNameOf(const QList<SportsChannelRow> &rows)
{
    QString name;
    if (rows.size() == 1) {
        name = rows.front().name;
    } else {
        QList<LiveChannelVersion> versions;
        for (const SportsChannelRow &row : rows)
            versions.append(LiveChannelVersion(row.id, row.name, row.group, std::nullopt, std::nullopt, false));
        name = liveChannelDisplayName(versions);
    }
    if (name == rows.front().name)
        return std::nullopt;
    return name;
}

std::optional<QString> broadcasterNameOf(const SportsDay &day, const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    const SportsBroadcaster *broadcaster = day.broadcasters.find(*key);
    return broadcaster ? std::optional<QString>(broadcaster->name) : std::nullopt;
}

QList<Group> groupMatches(const QList<SportsChannelMatch> &matches, const QHash<qint64, SportsChannelRow> &rows,
                          const SportsChannelVisibility &visibility)
{
    QList<Group> groups;
    QHash<QString, qsizetype> indexOfKey;
    for (const SportsChannelMatch &match : matches) {
        const auto row = rows.constFind(match.channelId);
        if (row == rows.cend() || !visibility.allows(*row))
            continue;
        // The matcher's merge key wins over the row's own identity, so channels with different
        // names can still land in one group when they share a key.
        const QString key = match.mergeKey.value_or(visibility.identityOf(*row));
        const auto found = indexOfKey.constFind(key);
        if (found == indexOfKey.cend()) {
            indexOfKey.insert(key, groups.size());
            groups.append(Group{&match, {*row}});
            continue;
        }
        Group &group = groups[*found];
        // A channel matched twice must count once, or a single channel would look like several
        // copies and go through the common-name path.
        const bool known = std::any_of(group.rows.begin(), group.rows.end(), [&](const SportsChannelRow &r) { return r.id == row->id; });
        if (!known)
            group.rows.append(*row);
    }
    return groups;
}

} // namespace

SportsEventChannels offerSportsChannels(const SportsMatchesByEvent &matches, const QHash<qint64, SportsChannelRow> &rows,
                                        const SportsDay &day, const SportsChannelVisibility &visibility, int cap)
{
    SportsEventChannels offers;
    for (const auto &[eventId, eventMatches] : matches) {
        QList<SportsEventChannel> entries;
        for (const Group &group : groupMatches(eventMatches, rows, visibility)) {
            SportsEventChannel entry;
            entry.row = group.rows.front();
            entry.shownName = shownNameOf(group.rows);
            entry.kind = group.first->kind;
            entry.confidence = group.first->confidence;
            entry.programmeTitle = group.first->title;
            if (group.first->startMs)
                entry.programmeStart = QDateTime::fromMSecsSinceEpoch(*group.first->startMs).toLocalTime();
            entry.broadcasterName = broadcasterNameOf(day, group.first->broadcasterKey);
            entries.append(std::move(entry));
        }
        if (!entries.isEmpty())
            offers.append({eventId, cutSportsEventChannels(entries, cap)});
    }
    return offers;
}

QList<SportsEventChannel> cutSportsEventChannels(const QList<SportsEventChannel> &entries, int cap)
{
    if (entries.size() <= cap)
        return entries;
    // Places are marked first and copied later, so the result keeps the input order. With cap 4
    // and broadcasters A, A, A, A, B, the first pass marks both leading As and B, the second adds
    // the third A, and the result is A, A, A, B.
    QList<bool> taken(entries.size(), false);
    QHash<QString, int> perBroadcaster;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        int &count = perBroadcaster[entries[i].broadcasterName.value_or(QString())];
        if (count < kFirstPassPerBroadcaster) {
            ++count;
            taken[i] = true;
        }
    }
    int takenCount = int(std::count(taken.begin(), taken.end(), true));
    for (qsizetype i = 0; i < entries.size() && takenCount < cap; ++i) {
        if (!taken[i]) {
            taken[i] = true;
            ++takenCount;
        }
    }
    QList<SportsEventChannel> cut;
    // The first pass does not look at the cap, so this loop has to stop at it too: with cap 6 and
    // four broadcasters of two entries, all eight are marked and the first six are returned.
    for (qsizetype i = 0; i < entries.size() && cut.size() < cap; ++i) {
        if (taken[i])
            cut.append(entries[i]);
    }
    return cut;
}
