/*
 * Turns a fixed table of events, written in local clock times, into JSON for whatever dates are
 * asked for. `day` places the table on each local date of a window and returns the events that
 * start inside it, with the leagues and broadcasters they refer to. An event's id carries its date
 * and table key, so `summary` and `weekend` find the row again from the id alone and nothing is
 * stored between calls. Status, clock, scores and results follow from the `now` passed in, so
 * answers agree with each other only when they are asked for with about the same moment.
 */
#include "families/sports/sports_demo_schedule.h"

#include <QJsonArray>
#include <QList>

#include <algorithm>
#include <utility>

namespace SportsDemoSchedule {
namespace {

// One length for all sports: `statusAt` ends an event after it, and `weekend` shows a session's
// results from the same point on.
constexpr qint64 kInPlaySeconds = 2 * 3600;
// The hour of a game that is in play whenever the demo is looked at: the current hour today.
constexpr int kCurrentHour = -1;
// Past and coming days have no current hour, so the game gets a fixed one there and is finished or
// scheduled like the others.
constexpr int kCurrentHourGameOnOtherDays = 12;

// A null `id` means that there is no such side, as for the race, and `eventJson` then leaves the
// side out. Names may hold accents and are read as UTF-8; the other texts are read as Latin-1.
struct DemoSide {
    const char *id;
    const char *name;
    const char *shortName;
    // The same score is shown from the first minute to the end; it does not grow during play.
    const char *score;
};

struct DemoEvent {
    // Must be unique in the table: it makes the event's id unique within a date, and `findEvent`
    // stops at the first match.
    const char *key;
    const char *sport;
    // Has to be the `key` of an entry in `leagues()` for the reader to find the event's league.
    const char *league;
    // Local time, or `kCurrentHour`, in which case `minute` is ignored.
    int hour;
    int minute;
    DemoSide home;
    DemoSide away;
    const char *eventName;
    const char *session;
    const char *venue;
};

// The football games reach the demo channels through the rights of "Ligue 1", and one of them is always
// in play; the rugby game, the race
// and the tennis match only a guide or channel that names them; the basketball game's rights holder
// has no channel anywhere.
const DemoEvent kEvents[] = {
    {"lyon-nantes", "football", "ligue-1", kCurrentHour, 0, {"lyon", "Lyon", "OL", "1"}, {"nantes", "Nantes", "FCN", "1"}, nullptr, nullptr,
     "Groupama Stadium, Décines-Charpieu"},
    {"lens-lille", "football", "ligue-1", 21, 0, {"lens", "Lens", "RCL", "2"}, {"lille", "Lille", "LOSC", "1"}, nullptr, nullptr,
     "Stade Bollaert-Delelis, Lens"},
    {"psg-om", "football", "ligue-1", 17, 0, {"psg", "Paris Saint-Germain", "PSG", "3"}, {"om", "Marseille", "OM", "0"}, nullptr,
     nullptr, "Parc des Princes, Paris"},
    {"toulouse-la-rochelle", "rugby", "top-14", 16, 30, {"toulouse", "Stade Toulousain", nullptr, "24"},
     {"la-rochelle", "La Rochelle", nullptr, "19"}, nullptr, nullptr, "Stade Ernest-Wallon, Toulouse"},
    {"monaco-race", "f1", "f1", 15, 0, {}, {}, "Grand Prix de Monaco", "RACE", "Circuit de Monaco, Monaco"},
    {"alcaraz-sinner", "tennis", "atp", 14, 0, {"alcaraz", "Carlos Alcaraz", nullptr, "2"}, {"sinner", "Jannik Sinner", nullptr, "1"},
     "Internationaux de France", nullptr, "Stade Roland-Garros, Paris"},
    {"celtics-lakers", "basketball", "nba", 2, 0, {"celtics", "Boston Celtics", "BOS", "112"},
     {"lakers", "Los Angeles Lakers", "LAL", "108"}, nullptr, nullptr, "TD Garden, Boston"},
};

// With `now` at 14:25 local time, the `kCurrentHour` game starts at 14:00 on today's date and at
// 12:00 on any other. At 15:00 its start moves on to 15:00, so it stays in play under the same id.
QDateTime startOf(const DemoEvent &event, const QDate &date, const QDateTime &now)
{
    // The sentinel has to be told apart before a QTime is built, since -1 is no valid hour.
    if (event.hour != kCurrentHour)
        return QDateTime(date, QTime(event.hour, event.minute));
    const QDateTime local = now.toLocalTime();
    return QDateTime(date, QTime(date == local.date() ? local.time().hour() : kCurrentHourGameOnOtherDays, 0));
}

QJsonObject sideJson(const DemoSide &side, bool started)
{
    QJsonObject json{{"id", QString::fromLatin1(side.id)}, {"name", QString::fromUtf8(side.name)}};
    if (side.shortName)
        json.insert("shortName", QString::fromLatin1(side.shortName));
    if (started)
        json.insert("score", QString::fromLatin1(side.score));
    return json;
}

// The start belongs to play and the end does not: a game at 21:00 is scheduled at 20:59:59, live
// from 21:00:00 and finished at 23:00:00.
QString statusAt(const QDateTime &start, const QDateTime &now)
{
    const qint64 elapsed = start.secsTo(now);
    if (elapsed < 0)
        return QStringLiteral("scheduled");
    return elapsed < kInPlaySeconds ? QStringLiteral("live") : QStringLiteral("finished");
}

QJsonObject eventJson(const DemoEvent &event, const QDate &date, const QDateTime &now)
{
    const QDateTime start = startOf(event, date, now);
    const QString status = statusAt(start, now);
    // `findEvent` takes this id apart again, so the two must change together: "psg-om" on 14 June
    // 2025 is "20250614-psg-om".
    QJsonObject json{{"id", date.toString(QStringLiteral("yyyyMMdd-")) + QString::fromLatin1(event.key)},
                     {"sport", QString::fromLatin1(event.sport)},
                     {"league", QString::fromLatin1(event.league)},
                     {"startsAt", start.toUTC().toString(Qt::ISODateWithMs)},
                     {"status", status},
                     {"venue", QString::fromUtf8(event.venue)}};
    if (event.home.id)
        json.insert("home", sideJson(event.home, status != QLatin1String("scheduled")));
    if (event.away.id)
        json.insert("away", sideJson(event.away, status != QLatin1String("scheduled")));
    if (event.eventName)
        json.insert("eventName", QString::fromUtf8(event.eventName));
    if (event.session)
        json.insert("session", QString::fromLatin1(event.session));
    // Whole minutes since the start, held at 90: after 25 minutes "25'", after 105 minutes still
    // "90'".
    if (status == QLatin1String("live"))
        json.insert("clock", QStringLiteral("%1'").arg(std::min<qint64>(90, start.secsTo(now) / 60)));
    return json;
}

// The names under `broadcasters` are keys of the list that `broadcasters()` returns; a league
// without that field names no rights holder.
QJsonArray leagues()
{
    return QJsonArray{
        QJsonObject{{"key", "ligue-1"}, {"sport", "football"}, {"name", "Ligue 1"}, {"broadcasters", QJsonArray{"orvik-sport", "nowhere-tv"}}},
        QJsonObject{{"key", "top-14"}, {"sport", "rugby"}, {"name", "Top 14"}},
        QJsonObject{{"key", "f1"}, {"sport", "f1"}, {"name", "Formula 1"}, {"shortName", "F1"}},
        QJsonObject{{"key", "atp"}, {"sport", "tennis"}, {"name", "ATP Tour"}, {"shortName", "ATP"}},
        QJsonObject{{"key", "nba"}, {"sport", "basketball"}, {"name", "NBA"}, {"broadcasters", QJsonArray{"nowhere-tv"}}},
    };
}

QJsonArray broadcasters()
{
    return QJsonArray{
        QJsonObject{{"key", "orvik-sport"}, {"name", "Orvik Sport"}, {"channels", QJsonArray{"Orvik Demo*"}}},
        QJsonObject{{"key", "nowhere-tv"}, {"name", "Nowhere TV"}, {"channels", QJsonArray{"Nowhere Sports 1", "Nowhere Sports 2"}}},
    };
}

struct FoundEvent {
    const DemoEvent *event;
    QDate date;
};

// Splits "20250614-psg-om" into the date (characters 0 to 7), a dash and the key (from 9 on). The
// date is only checked for being a real one, so any day finds its event, whether or not `day` has
// listed it. The returned pointer refers to the static table and stays valid.
std::optional<FoundEvent> findEvent(const QString &eventId)
{
    const QDate date = QDate::fromString(eventId.left(8), QStringLiteral("yyyyMMdd"));
    // The size is checked before index 8 is read, because a bare "20250614" has a valid date but
    // no ninth character.
    if (!date.isValid() || eventId.size() < 10 || eventId[8] != QLatin1Char('-'))
        return std::nullopt;
    for (const DemoEvent &event : kEvents) {
        if (eventId.mid(9) == QLatin1String(event.key))
            return FoundEvent{&event, date};
    }
    return std::nullopt;
}

// Five games, one a week, going back from 7 to 35 days before the event, so the newest comes
// first.
QJsonArray formOf(const DemoSide &side, const QDate &before)
{
    QJsonArray games;
    const char *const results[] = {"W", "D", "L", "W", "W"};
    // The length of the id shifts the start in `results`, which gives sides different but
    // repeatable forms: "psg" (3) reads W W W D L, "om" (2) reads L W W W D.
    for (int i = 0; i < 5; ++i)
        games.append(QJsonObject{{"date", QDateTime(before.addDays(-7 * (i + 1)), QTime(20, 0)).toUTC().toString(Qt::ISODateWithMs)},
                                 {"result", results[(i + int(qstrlen(side.id))) % 5]},
                                 {"opponent", QStringLiteral("Rival %1").arg(i + 1)},
                                 {"venue", i % 2 ? "away" : "home"},
                                 {"goalsFor", (i * 3) % 4},
                                 {"goalsAgainst", (i * 5) % 3}});
    return games;
}

// Puts the event's two sides at ranks 3 and 11 of an invented table of 18, under their own ids so
// that they can be matched with the summary's teams. Points fall by two a rank, from 38 to 4; rank
// 3 has 34 and rank 11 has 18.
QJsonObject standingsOf(const DemoEvent &event)
{
    QJsonArray rows;
    for (int rank = 1; rank <= 18; ++rank) {
        QString teamId = QStringLiteral("team-%1").arg(rank);
        QString name = QStringLiteral("Équipe %1").arg(rank);
        if (rank == 3) {
            teamId = QString::fromLatin1(event.home.id);
            name = QString::fromUtf8(event.home.name);
        } else if (rank == 11) {
            teamId = QString::fromLatin1(event.away.id);
            name = QString::fromUtf8(event.away.name);
        }
        rows.append(QJsonObject{{"rank", rank}, {"teamId", teamId}, {"name", name}, {"played", 16}, {"points", 40 - 2 * rank},
                                {"difference", 18 - 2 * rank}});
    }
    return QJsonObject{{"rows", rows}};
}

} // namespace

std::optional<QJsonObject> summary(const QString &eventId, const QDateTime &now)
{
    const std::optional<FoundEvent> found = findEvent(eventId);
    // An event without sides has no teams to compare, which is why the race stops here.
    if (!found || !found->event->home.id)
        return std::nullopt;
    const DemoEvent &event = *found->event;
    const QDateTime start = startOf(event, found->date, now);
    // The earlier meeting is 180 days before the start, with home and away swapped.
    QJsonObject json{{"eventId", eventId},
                     {"homeTeamId", QString::fromLatin1(event.home.id)},
                     {"awayTeamId", QString::fromLatin1(event.away.id)},
                     {"form", QJsonObject{{"home", formOf(event.home, found->date)}, {"away", formOf(event.away, found->date)}}},
                     {"headToHead", QJsonArray{QJsonObject{{"date", start.addDays(-180).toUTC().toString(Qt::ISODateWithMs)},
                                                           {"homeTeamId", QString::fromLatin1(event.away.id)},
                                                           {"awayTeamId", QString::fromLatin1(event.home.id)},
                                                           {"homeScore", 1},
                                                           {"awayScore", 1}}}}};
    if (QLatin1String(event.sport) == QLatin1String("football"))
        json.insert("standings", standingsOf(event));
    // Key events and statistics exist only once play has begun; before that the fields are absent
    // rather than empty.
    if (start <= now) {
        json.insert("keyEvents", QJsonArray{QJsonObject{{"kind", "goal"}, {"minute", "12"}, {"side", "home"}, {"player", "A. Martin"},
                                                        {"homeScore", 1}, {"awayScore", 0}},
                                            QJsonObject{{"kind", "yellowCard"}, {"minute", "34"}, {"side", "away"}, {"player", "B. Durand"}}});
        json.insert("stats", QJsonArray{QJsonObject{{"key", "possession"}, {"home", 56}, {"away", 44}},
                                        QJsonObject{{"key", "shots"}, {"home", 11}, {"away", 7}}});
    }
    return json;
}

// The id only proves that the event is a race of the table; the session times hang on `startsAt`,
// not on the date in the id. A race on Sunday at 15:00 puts FP1 on Friday at 13:00 and qualifying
// on Saturday at 16:00.
std::optional<QJsonObject> weekend(const QString &eventId, const QDateTime &startsAt, const QDateTime &now)
{
    const std::optional<FoundEvent> found = findEvent(eventId);
    if (!found || QLatin1String(found->event->sport) != QLatin1String("f1"))
        return std::nullopt;
    struct SessionSlot {
        const char *wire;
        int daysBefore;
        int hour;
    };
    // Zero days before marks the race itself, whose hour of -1 is never used because it takes
    // `startsAt`.
    const SessionSlot sessionSlots[] = {{"FP1", 2, 13}, {"FP2", 2, 17}, {"FP3", 1, 12}, {"QUALIFYING", 1, 16}, {"RACE", 0, -1}};
    QJsonArray sessions;
    for (const SessionSlot &slot : sessionSlots) {
        const bool race = slot.daysBefore == 0;
        // The date is taken in local time, as the slot hours are local and a UTC start may fall on
        // another date.
        const QDateTime start = race ? startsAt : QDateTime(startsAt.toLocalTime().date().addDays(-slot.daysBefore), QTime(slot.hour, 0));
        // The race keeps the event's own id; other sessions add their name, as in
        // "20250614-monaco-race-FP1".
        QJsonObject session{{"id", race ? eventId : eventId + QLatin1Char('-') + QLatin1String(slot.wire)},
                            {"session", slot.wire},
                            {"startsAt", start.toUTC().toString(Qt::ISODateWithMs)},
                            {"status", statusAt(start, now)}};
        if (start.secsTo(now) >= kInPlaySeconds)
            session.insert("results", QJsonArray{QJsonObject{{"position", 1}, {"name", "Alex Martin"}, {"nationality", "Netherlands"}},
                                                 QJsonObject{{"position", 2}, {"name", "Pierre Garnier"}, {"nationality", "France"}},
                                                 QJsonObject{{"position", 3}, {"name", "Leo North"}, {"nationality", "United Kingdom"}}});
        sessions.append(session);
    }
    QJsonArray drivers;
    // Points drop by 14 a rank, from 286 to 20, and stay positive for 20 drivers; more than 21
    // rows would go below zero.
    for (int rank = 1; rank <= 20; ++rank)
        drivers.append(QJsonObject{{"rank", rank},
                                   {"name", rank == 14 ? QStringLiteral("Julien Moreau") : QStringLiteral("Driver %1").arg(rank)},
                                   {"nationality", rank == 14 ? "France" : "Elsewhere"},
                                   {"points", 300 - 14 * rank},
                                   {"lastGrandsPrix", QJsonArray{QJsonObject{{"code", "MON"}, {"points", 25 - rank}}}}});
    return QJsonObject{{"eventId", eventId},
                       {"grandPrix", "Grand Prix de Monaco"},
                       {"circuit", "Circuit de Monaco"},
                       {"city", "Monaco"},
                       {"country", "Monaco"},
                       {"sessions", sessions},
                       {"standings", QJsonObject{{"drivers", drivers},
                                                 {"constructors", QJsonArray{QJsonObject{{"rank", 1}, {"name", "Team One"}, {"points", 500},
                                                                                         {"color", "#E10600"}}}}}}};
}

QJsonObject day(const QDateTime &from, const QDateTime &to, const QDateTime &now)
{
    // A schedule lists its games by start, as the hub keeps them within a phase of play.
    QList<std::pair<QDateTime, QJsonObject>> scheduled;
    // Walks local dates because the table's hours are local. A window may touch two dates: from
    // 18:00 to 18:00 the next day, the first date's 17:00 game is dropped below and the second's
    // is kept.
    for (QDate date = from.toLocalTime().date(); date.startOfDay() < to; date = date.addDays(1)) {
        for (const DemoEvent &event : kEvents) {
            const QDateTime start = startOf(event, date, now);
            // `from` is included and `to` is not, so windows that follow on from each other never
            // list a game twice for the same `now`.
            if (start >= from && start < to)
                scheduled.append({start, eventJson(event, date, now)});
        }
    }
    // Stable, so games with the same start keep the table's order: at 17:00 today the current-hour
    // game stays ahead of "psg-om".
    std::stable_sort(scheduled.begin(), scheduled.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray events;
    for (const auto &[start, json] : scheduled)
        events.append(json);
    return QJsonObject{{"events", events}, {"leagues", leagues()}, {"broadcasters", broadcasters()}, {"stale", false}, {"incomplete", false}};
}

} // namespace SportsDemoSchedule
