/*
 * Parses the summary of an event from JSON and derives the extracts shown from it: games before a
 * given start and the part of the table around some teams. SportsEventSummary::fromJson hands the
 * arrays to the element parsers, and an element parser returns none when a required value is
 * missing or of the wrong type. Optional values become none without costing the element. The
 * extracts are const and leave the parsed lists as they are.
 */
#include "features/sports/domain/sports_event_summary.h"

#include "features/sports/domain/sports_strict_values.h"

#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <set>

using namespace SportsStrictValues;

namespace {

// A missing key yields an undefined value, which the type checks reject and toString() or
// toObject() turn into something empty, so callers need no separate test for presence.
QJsonValue field(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key));
}

// The comparison is case-sensitive, and an unknown kind gives none, which makes
// SportsKeyEvent::fromJson reject the whole moment.
std::optional<SportsKeyEventKind> keyEventKindFromWire(const QString &wire)
{
    if (wire == QLatin1String("goal"))
        return SportsKeyEventKind::goal;
    if (wire == QLatin1String("yellowCard"))
        return SportsKeyEventKind::yellowCard;
    if (wire == QLatin1String("redCard"))
        return SportsKeyEventKind::redCard;
    if (wire == QLatin1String("substitution"))
        return SportsKeyEventKind::substitution;
    return std::nullopt;
}

std::optional<SportsFormResult> formResultFromWire(const QString &wire)
{
    if (wire == QLatin1String("W"))
        return SportsFormResult::win;
    if (wire == QLatin1String("D"))
        return SportsFormResult::draw;
    if (wire == QLatin1String("L"))
        return SportsFormResult::loss;
    return std::nullopt;
}

// Only a JSON true counts; a missing value, the number 1 or the text "true" reads as false.
bool isTrue(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

// The comparison is strict, so a game dated exactly at the start is left out, which also covers
// the event itself if the list contains it under the same date. The order of the list is kept.
template<typename Item>
QList<Item> before(const QList<Item> &items, const QDateTime &start)
{
    QList<Item> earlier;
    for (const Item &item : items) {
        if (item.date < start)
            earlier.append(item);
    }
    return earlier;
}

} // namespace

std::optional<SportsTeamStatKey> sportsTeamStatKeyFromWire(const QString &wire)
{
    // A statistic without an entry here is rejected by SportsTeamStat::fromJson, so a new
    // enumerator needs its wire name added as well.
    static const std::pair<const char *, SportsTeamStatKey> kKeys[] = {
        {"possession", SportsTeamStatKey::possession}, {"shots", SportsTeamStatKey::shots},
        {"shotsOnTarget", SportsTeamStatKey::shotsOnTarget}, {"corners", SportsTeamStatKey::corners},
        {"passAccuracy", SportsTeamStatKey::passAccuracy}, {"fouls", SportsTeamStatKey::fouls},
        {"yellowCards", SportsTeamStatKey::yellowCards}, {"redCards", SportsTeamStatKey::redCards},
        {"offsides", SportsTeamStatKey::offsides}, {"saves", SportsTeamStatKey::saves},
    };
    for (const auto &[text, key] : kKeys) {
        if (wire == QLatin1String(text))
            return key;
    }
    return std::nullopt;
}

bool isPercent(SportsTeamStatKey key)
{
    return key == SportsTeamStatKey::possession || key == SportsTeamStatKey::passAccuracy;
}

std::optional<SportsKeyEvent> SportsKeyEvent::fromJson(const QJsonValue &value)
{
    // A value that is not an object becomes an empty one, so the reads below are harmless and one
    // check afterwards can cover all required fields.
    const QJsonObject object = value.toObject();
    const std::optional<SportsKeyEventKind> kind = keyEventKindFromWire(field(object, "kind").toString());
    const std::optional<QString> minute = text(field(object, "minute"));
    const std::optional<SportsSide> side = sportsSideFromWire(field(object, "side").toString());
    if (!value.isObject() || !kind || !minute || !side)
        return std::nullopt;
    // The values are matched to the struct's fields by position. Neighbours such as player and
    // other, or homeScore and awayScore, share a type, so a swapped pair would still compile.
    return SportsKeyEvent{*kind,
                          *minute,
                          *side,
                          integer(field(object, "period")),
                          text(field(object, "player")),
                          text(field(object, "other")),
                          isTrue(field(object, "penalty")),
                          isTrue(field(object, "ownGoal")),
                          integer(field(object, "homeScore")),
                          integer(field(object, "awayScore"))};
}

std::optional<SportsTeamStat> SportsTeamStat::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const std::optional<SportsTeamStatKey> key = sportsTeamStatKeyFromWire(field(object, "key").toString());
    const QJsonValue home = field(object, "home");
    const QJsonValue away = field(object, "away");
    // Both sides must be JSON numbers: a text such as "55" drops the statistic instead of showing
    // a zero.
    if (!key || !home.isDouble() || !away.isDouble())
        return std::nullopt;
    return SportsTeamStat{*key, home.toDouble(), away.toDouble()};
}

std::optional<SportsFormGame> SportsFormGame::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QString venue = field(object, "venue").toString();
    // The namespace is spelled out because the struct's own member named date would otherwise hide
    // the parsing function in this scope.
    const std::optional<QDateTime> played = SportsStrictValues::date(field(object, "date"));
    const std::optional<SportsFormResult> result = formResultFromWire(field(object, "result").toString());
    const std::optional<QString> opponent = text(field(object, "opponent"));
    const std::optional<int> goalsFor = integer(field(object, "goalsFor"));
    const std::optional<int> goalsAgainst = integer(field(object, "goalsAgainst"));
    // The venue is required to be home or away but is not stored; it only decides whether the game
    // is accepted.
    if ((venue != QLatin1String("home") && venue != QLatin1String("away")) || !played || !result || !opponent || !goalsFor || !goalsAgainst)
        return std::nullopt;
    return SportsFormGame{*played, *result, *opponent, text(field(object, "opponentShort")), *goalsFor, *goalsAgainst};
}

std::optional<SportsPastGame> SportsPastGame::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const std::optional<QDateTime> played = SportsStrictValues::date(field(object, "date"));
    const std::optional<QString> homeTeamId = text(field(object, "homeTeamId"));
    const std::optional<QString> awayTeamId = text(field(object, "awayTeamId"));
    const std::optional<int> homeScore = integer(field(object, "homeScore"));
    const std::optional<int> awayScore = integer(field(object, "awayScore"));
    if (!played || !homeTeamId || !awayTeamId || !homeScore || !awayScore)
        return std::nullopt;
    return SportsPastGame{*played, *homeTeamId, *awayTeamId, *homeScore, *awayScore};
}

std::optional<SportsStandingRow> SportsStandingRow::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const std::optional<int> rank = integer(field(object, "rank"));
    const std::optional<QString> teamId = text(field(object, "teamId"));
    const std::optional<QString> name = text(field(object, "name"));
    if (!rank || !teamId || !name)
        return std::nullopt;
    // Only rank, team and name are required, so a row with no points or games played still holds
    // its place in the table.
    return SportsStandingRow{*rank, *teamId, *name, integer(field(object, "played")), integer(field(object, "points")),
                             integer(field(object, "difference"))};
}

std::optional<SportsStandings> SportsStandings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    SportsStandings standings{text(field(object, "group")), list<SportsStandingRow>(field(object, "rows"), &SportsStandingRow::fromJson)};
    // A table without usable rows counts as no table, so parsed standings have at least one row.
    if (standings.rows.isEmpty())
        return std::nullopt;
    return standings;
}

// The teams' rows come first, then free places go to their neighbours, in table order. With ten
// rows, teams at indexes 2 and 7 and a limit of 5, rows 1 and 3 are added, then 6, and the limit
// stops 8: the result is 1, 2, 3, a gap, 6, 7. Gaps do not count towards the limit.
QList<std::optional<SportsStandingRow>> SportsStandings::around(const QList<std::optional<QString>> &teamIds, int rowLimit) const
{
    QSet<QString> teams;
    for (const std::optional<QString> &id : teamIds) {
        if (id)
            teams.insert(*id);
    }
    QList<int> teamRows;
    for (int i = 0; i < rows.size(); ++i) {
        if (teams.contains(rows[i].teamId))
            teamRows.append(i);
    }
    QList<std::optional<SportsStandingRow>> extract;
    // Tested before the size of the table, so a short table without either team gives an empty
    // extract and not the whole table.
    if (teamRows.isEmpty())
        return extract;
    if (rowLimit >= rows.size()) {
        for (const SportsStandingRow &row : rows)
            extract.append(row);
        return extract;
    }
    // The ordered set keeps the rows in table order and free of duplicates. The teams' own rows
    // enter regardless of the limit, so two teams with a limit of 1 still give two rows.
    std::set<int> kept(teamRows.begin(), teamRows.end());
    for (int index : teamRows) {
        for (int neighbour : {index - 1, index + 1}) {
            // Size is checked before each insertion, and a neighbour already kept leaves it
            // unchanged, so adjacent teams do not use up places twice.
            if (int(kept.size()) >= rowLimit)
                break;
            if (neighbour >= 0 && neighbour < rows.size())
                kept.insert(neighbour);
        }
    }
    std::optional<int> previous;
    for (int index : kept) {
        // A gap is marked only between two kept rows, not for rows missing above the first or
        // below the last.
        if (previous && index != *previous + 1)
            extract.append(std::nullopt);
        extract.append(rows[index]);
        previous = index;
    }
    return extract;
}

std::optional<SportsEventSummary> SportsEventSummary::fromJson(const QJsonValue &json, const QDateTime &fetchedAt)
{
    const QJsonObject object = json.toObject();
    // The id serves as proof that the body is a summary; it is not copied into the result.
    if (!json.isObject() || !field(object, "eventId").isString())
        return std::nullopt;
    // Without a form object this is empty, and both form lists are then read from undefined
    // values.
    const QJsonObject form = field(object, "form").toObject();
    SportsEventSummary summary;
    summary.fetchedAt = fetchedAt;
    summary.homeTeamId = text(field(object, "homeTeamId"));
    summary.awayTeamId = text(field(object, "awayTeamId"));
    summary.keyEvents = list<SportsKeyEvent>(field(object, "keyEvents"), &SportsKeyEvent::fromJson);
    summary.stats = list<SportsTeamStat>(field(object, "stats"), &SportsTeamStat::fromJson);
    summary.homeForm = list<SportsFormGame>(form.value(QLatin1String("home")), &SportsFormGame::fromJson);
    summary.awayForm = list<SportsFormGame>(form.value(QLatin1String("away")), &SportsFormGame::fromJson);
    summary.headToHead = list<SportsPastGame>(field(object, "headToHead"), &SportsPastGame::fromJson);
    summary.standings = SportsStandings::fromJson(field(object, "standings"));
    return summary;
}

QList<SportsPastGame> SportsEventSummary::headToHeadBefore(const QDateTime &start) const
{
    return before(headToHead, start);
}

QList<SportsFormGame> SportsEventSummary::formBefore(SportsSide side, const QDateTime &start) const
{
    // The side is the one whose recent games are wanted, not where those games were played.
    return before(side == SportsSide::home ? homeForm : awayForm, start);
}
