/*
 * Filters a copy of the day's events by sport, then derives the sections from what is left: two
 * optional ones that pick events, and a grouping by competition that takes them all. One event can
 * therefore stand in several sections, up to three. All of them go through the same stable phase
 * ordering, so events of equal phase keep the day's own order. Nothing is stored between calls,
 * and the current time comes in as an argument.
 */
#include "features/sports/presentation/sport_hub_sections.h"

#include "features/sports/domain/sports_names.h"
#include "features/sports/presentation/sports_labels.h"

#include <algorithm>

namespace {

constexpr qint64 kSoonBeforeSeconds = 30 * 60;
constexpr qint64 kSoonAfterSeconds = 15 * 60;
constexpr int kUnlistedLeaguePosition = 999;
constexpr qint64 kActivityBeforeSeconds = 4 * 3600;
constexpr qint64 kActivityAheadSeconds = 15 * 60;

// Sort rank, lowest first: 0 in play, 1 watchable but not in play, 2 the rest. The in-play test
// comes first, so an event that passes both tests still ranks 0.
int playPhase(const SportsEvent &event)
{
    if (isInPlay(event.status))
        return 0;
    return isWatchable(event.status) ? 1 : 2;
}

// Takes the list by value, so the caller's order stays untouched. Ranks 1, 0, 2, 0 come out as 0,
// 0, 1, 2, with the two in-play events still in their former order.
QList<SportsEvent> inPlayOrder(QList<SportsEvent> events)
{
    std::stable_sort(events.begin(), events.end(), [](const SportsEvent &a, const SportsEvent &b) { return playPhase(a) < playPhase(b); });
    return events;
}

bool groupedByEventName(SportKind sport)
{
    return sport == SportKind::tennis || sport == SportKind::f1;
}

// Tennis and F1 events with a name get "league|event name", so two tournaments of one league form
// two groups. Without a name they fall back to the league alone, like the other sports. The
// section title below tests the same condition and must change together with this one.
QString groupKeyOf(const SportsEvent &event)
{
    if (groupedByEventName(event.sport) && event.eventName)
        return event.league + QLatin1Char('|') + *event.eventName;
    return event.league;
}

QString capitalized(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

bool followedBy(const SportsEvent &event, const QSet<QString> &followedIds)
{
    // One followed side is enough; an event without participants is never followed.
    const QList<SportsParticipant> sides = event.participants();
    return std::any_of(sides.begin(), sides.end(), [&](const SportsParticipant &side) { return followedIds.contains(side.id); });
}

} // namespace

bool startsSoon(const SportsEvent &event, const QDateTime &now)
{
    if ((event.status != SportsEventStatus::scheduled && event.status != SportsEventStatus::delayed) || !event.timeConfirmed)
        return false;
    // Positive while the start lies ahead. Exactly 30 minutes ahead gives 1800 and passes; exactly
    // 15 minutes ago gives -900 and fails, while -899 still passes.
    const qint64 ahead = now.secsTo(event.startsAt);
    return ahead > -kSoonAfterSeconds && ahead <= kSoonBeforeSeconds;
}

bool sportsDayHasActivityAround(const SportsDay &day, const QDateTime &now)
{
    return std::any_of(day.events.begin(), day.events.end(), [&](const SportsEvent &event) {
        // These two statuses count whatever the start time says, even an unconfirmed one. Only
        // scheduled events go on to the time window, whose two ends, -14400 and 900 seconds, are
        // both included.
        if (isInPlay(event.status) || event.status == SportsEventStatus::delayed)
            return true;
        const qint64 ahead = now.secsTo(event.startsAt);
        return event.status == SportsEventStatus::scheduled && event.timeConfirmed && ahead >= -kActivityBeforeSeconds
            && ahead <= kActivityAheadSeconds;
    });
}

QList<SportHubSection> buildSportHubSections(const SportsDay &day, const SportHubSectionInputs &inputs, const AppLocalizations &texts,
                                             const QDateTime &now)
{
    QList<SportsEvent> events = day.events;
    if (inputs.sportFilter)
        events.removeIf([&](const SportsEvent &event) { return event.sport != *inputs.sportFilter; });
    // Covers an empty day as well as a filter that removed everything: the result has no sections
    // at all.
    if (events.isEmpty())
        return {};

    QList<SportHubSection> sections;
    if (!inputs.withChannelIds.isEmpty()) {
        QList<SportsEvent> guided;
        QList<SportsEvent> probable;
        for (const SportsEvent &event : events) {
            // Having a channel is not enough: the event must also be in play or close to its
            // start.
            if (!inputs.withChannelIds.contains(event.id) || !(isInPlay(event.status) || startsSoon(event, now)))
                continue;
            (inputs.rightsOnlyIds.contains(event.id) ? probable : guided).append(event);
        }
        // The two lists are ordered separately and then joined, so an event matched only by rights
        // comes after the others even when it is in play and they are only about to start.
        if (!guided.isEmpty() || !probable.isEmpty())
            sections.append({QStringLiteral("now"), SportHubSectionKind::now, texts.sportsNowOnYourChannels(), std::nullopt,
                             inPlayOrder(guided) + inPlayOrder(probable)});
    }
    if (!inputs.followedIds.isEmpty()) {
        QList<SportsEvent> followed;
        for (const SportsEvent &event : events) {
            if (followedBy(event, inputs.followedIds))
                followed.append(event);
        }
        if (!followed.isEmpty())
            sections.append({QStringLiteral("favorites"), SportHubSectionKind::favorites, texts.sportsMyTeams(), std::nullopt, inPlayOrder(followed)});
    }

    // Each league gets the count of those inserted before it as its position: 0, 1, 2 and so on,
    // in the order in which day.leagues is iterated.
    QHash<QString, int> leaguePosition;
    for (const auto &[key, league] : day.leagues)
        leaguePosition.insert(key, int(leaguePosition.size()));
    // A list searched linearly rather than a hash, because the order in which groups first appear
    // decides ties in the stable sort below.
    QList<std::pair<QString, QList<SportsEvent>>> groups;
    for (const SportsEvent &event : events) {
        const QString key = groupKeyOf(event);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &entry) { return entry.first == key; });
        if (group == groups.end())
            groups.append({key, {event}});
        else
            group->second.append(event);
    }
    // A group is created with its first event, so front() always has one to return. That event,
    // first in the day's order and not necessarily the earliest, stands for the group's league and
    // start time. Leagues missing from day.leagues share position 999 and are ordered among
    // themselves by that start.
    std::stable_sort(groups.begin(), groups.end(), [&](const auto &a, const auto &b) {
        const SportsEvent &first = a.second.front();
        const SportsEvent &second = b.second.front();
        const int left = leaguePosition.value(first.league, kUnlistedLeaguePosition);
        const int right = leaguePosition.value(second.league, kUnlistedLeaguePosition);
        if (left != right)
            return left < right;
        return first.startsAt < second.startsAt;
    });
    for (const auto &[key, groupEvents] : groups) {
        const SportsEvent &first = groupEvents.front();
        const SportsLeague *league = day.leagues.find(first.league);
        // An unlisted league still gets a title: its raw key.
        QString title = league ? league->name : first.league;
        if (groupedByEventName(first.sport) && first.eventName)
            title += QStringLiteral(" · ") + *first.eventName;
        sections.append({key, SportHubSectionKind::competition, title, first.sport, inPlayOrder(groupEvents)});
    }
    return sections;
}

// A tennis event with short name "ATP", city "Madrid" and a final gives "ATP Madrid · " followed
// by the localised final.
QString sportsCompetitionLabel(const AppLocalizations &texts, const SportsEvent &event, const SportsDay &day)
{
    const SportsLeague *league = day.leagues.find(event.league);
    QString label = league ? league->shortName : event.league;
    // Only a tournament tells its city and round: the other sports' leagues name themselves.
    if (event.sport != SportKind::tennis)
        return label;
    // The venue decides the city first; only when it yields none does the first word of the
    // tournament's name stand in, capitalised. With neither, the label goes straight from league
    // to round.
    std::optional<QString> city = SportsNames::venueCity(event.venue);
    if (!city) {
        const QStringList words = tennisTournamentWords(event.eventName);
        if (!words.isEmpty())
            city = capitalized(words.front());
    }
    if (city)
        label += QLatin1Char(' ') + *city;
    if (const std::optional<QString> round = SportsLabels::roundLabel(texts, event.round))
        label += QStringLiteral(" · ") + *round;
    return label;
}
