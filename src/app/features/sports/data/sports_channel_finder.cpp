/*
 * Finds channels for a day's events in two passes. The first matches the searched events against
 * guide programmes and event channel names; the second takes watchable events that got no offer
 * and have rights holders, and matches them against the broadcasters' channels. Both passes end in
 * offer(), which loads the matched channel rows and applies visibility and a cap per event. The
 * programmes read for the first pass serve the second as well.
 */
#include "features/sports/data/sports_channel_finder.h"

#include "core/providers/run_off_main_isolate.h"
#include "features/sports/data/sports_channel_source.h"
#include "features/sports/domain/sports_channel_window.h"
#include "features/sports/domain/sports_guide_matcher.h"
#include "features/sports/domain/sports_rights_matcher.h"

#include <algorithm>
#include <limits>

namespace {

// Multiplies in 64 bits and caps the product at the int maximum, since a plain int could overflow:
// 50,000 items times 50,000 is 2,500,000,000, which comes back as 2,147,483,647.
int workSize(qsizetype items, qsizetype perItem)
{
    const qint64 size = qint64(items) * qint64(perItem);
    return size > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(size);
}

} // namespace

SportsChannelFinder::SportsChannelFinder(SportsChannelSource &source)
    : m_source(source)
{
}

QCoro::Task<SportsEventChannels> SportsChannelFinder::find(SportsDay day, QDateTime now, qint64 profileId, SportsChannelVisibility visibility)
{
    QList<SportsMatchEvent> searched;
    QHash<QString, qsizetype> searchedIndex;
    for (const SportsEvent &event : day.events) {
        if (isWatchable(event.status) && sportsChannelWindowOf(event, now) == SportsChannelWindow::searched) {
            // Stored before the append, so the current size is the index the event is about to
            // take.
            searchedIndex.insert(event.id, searched.size());
            searched.append(SportsMatchEvent::of(event));
        }
    }
    if (searched.isEmpty())
        co_return {};

    const QDateTime from = day.day.addSecs(-kGuideWindowHoursBefore * 3600);
    // The end goes through the calendar date because a day with a clock change does not last 24
    // hours. For a day starting at local midnight, the window runs from 21:00 the evening before
    // to 04:00 after the next midnight.
    const QDateTime to = day.day.toLocalTime().date().addDays(1).startOfDay().addSecs(kGuideWindowHoursAfter * 3600);
    std::optional<SportsChannelSource::VisibilityTest> test;
    // Without hidden channels the test stays unset, which spares readGuideProgrammes() the pass
    // over the representatives. Hidden categories are passed separately and filtered in SQL.
    if (!visibility.hiddenChannels.isEmpty())
        test = [visibility](const SportsChannelRow &row) { return visibility.allows(row); };
    const QList<SportsGuideProgramme> programmes =
        co_await m_source.readGuideProgrammes(test, visibility.hiddenCategories, from, profileId, to);
    const QList<SportsNamedChannel> eventChannels = co_await m_source.readEventChannels(searched, visibility.hiddenCategories, profileId);

    const SportsMatchInput guideInput{searched, programmes, eventChannels};
    // The added 1 keeps the work size above zero when there are neither programmes nor event
    // channels.
    const SportsMatchesByEvent guideMatches = co_await runOffMainIsolate(
        &matchSportsChannels, guideInput, QStringLiteral("sports-channel-match"),
        workSize(searched.size(), programmes.size() + eventChannels.size() + 1));
    SportsEventChannels result = co_await offer(guideMatches, day, visibility, kGuideChannelsPerEvent);

    // Taken from the offers and not from the matches, so an event whose matches led to no offer
    // still gets its chance in the rights pass.
    QSet<QString> offered;
    for (const auto &entry : result)
        offered.insert(entry.first);
    QList<SportsRightsEvent> rightsEvents;
    QList<SportsBroadcaster> broadcasters;
    for (const SportsEvent &event : day.events) {
        const QList<SportsBroadcaster> holders = day.broadcastersOf(event);
        if (!isWatchable(event.status) || offered.contains(event.id) || holders.isEmpty())
            continue;
        SportsRightsEvent rights{event.id, event.sport, event.startsAt.toMSecsSinceEpoch(), {}, {}, {}};
        for (const SportsBroadcaster &holder : holders) {
            rights.broadcasterKeys.append(holder.key);
            // Broadcasters are listed once by key, however many events they hold; the events refer
            // to them by that key.
            if (!std::any_of(broadcasters.begin(), broadcasters.end(), [&](const SportsBroadcaster &b) { return b.key == holder.key; }))
                broadcasters.append(holder);
        }
        // Only searched events have aliases worked out. The others go to the matcher with both
        // alias lists empty.
        if (const auto index = searchedIndex.constFind(event.id); index != searchedIndex.cend()) {
            rights.homeAliases = searched[*index].homeAliases;
            rights.awayAliases = searched[*index].awayAliases;
        }
        rightsEvents.append(std::move(rights));
    }
    if (rightsEvents.isEmpty())
        co_return result;

    const QList<SportsBroadcastChannel> channels = co_await m_source.readBroadcastChannels(broadcasters, visibility.hiddenCategories, profileId);
    if (channels.isEmpty())
        co_return result;
    // Only programmes on a guide that one of these channels uses are handed on, which keeps the
    // input of the second matcher small.
    QSet<QString> channelGuides;
    for (const SportsBroadcastChannel &channel : channels) {
        if (channel.guide)
            channelGuides.insert(*channel.guide);
    }
    QList<SportsGuideProgramme> rightsProgrammes;
    for (const SportsGuideProgramme &programme : programmes) {
        if (channelGuides.contains(programme.guide))
            rightsProgrammes.append(programme);
    }
    const SportsProbableInput rightsInput{rightsEvents, broadcasters, channels, rightsProgrammes};
    const SportsMatchesByEvent rightsMatches = co_await runOffMainIsolate(
        &probableSportsChannels, rightsInput, QStringLiteral("sports-probable-channels"), workSize(rightsEvents.size(), channels.size()));
    // No event appears in both parts, as those already offered were left out of rightsEvents.
    result.append(co_await offer(rightsMatches, day, visibility, kRightsChannelsPerEvent));
    co_return result;
}

// day and visibility are references that must outlive the await inside. find() holds both in its
// own coroutine frame and awaits this call directly, so they do.
QCoro::Task<SportsEventChannels> SportsChannelFinder::offer(SportsMatchesByEvent matches, const SportsDay &day,
                                                            const SportsChannelVisibility &visibility, int cap)
{
    if (matches.isEmpty())
        co_return {};
    // A set, so a channel matched to several events is read once.
    QSet<qint64> ids;
    for (const auto &[eventId, eventMatches] : matches) {
        for (const SportsChannelMatch &match : eventMatches)
            ids.insert(match.channelId);
    }
    const QHash<qint64, SportsChannelRow> rows = co_await m_source.readChannels(ids);
    co_return offerSportsChannels(matches, rows, day, visibility, cap);
}
