/*
 * Reads a day of sports events from JSON into typed records and answers questions about them.
 * SportsDay::fromJson is the entry point and hands each league, broadcaster and event to its own
 * fromJson, which returns nothing if a compulsory field is unusable. Such an entry is skipped and
 * the rest of the day is kept. Leagues refer to broadcasters, and events to leagues, by key;
 * broadcastersOf resolves these links on demand, so a dangling key is no error.
 */
#include "features/sports/domain/sports_schedule.h"

#include "features/sports/domain/sports_strict_values.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Accepts strings only and returns them as they are: an empty string passes, a number does not.
// Compare sportsOptionalText, which trims, drops blanks and takes numbers.
std::optional<QString> requiredText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QString numberText(double number)
{
    // A whole number is written without exponent or decimals, so 3.0 becomes "3". The bound keeps
    // the cast within qint64; other values take the shortest text that reads back as the same
    // double.
    if (std::trunc(number) == number && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QStringList textElements(const QJsonValue &value)
{
    QStringList texts;
    // A value that is not an array converts to an empty one, so the loop simply does not run.
    for (const QJsonValue &element : value.toArray()) {
        if (element.isString())
            texts.append(element.toString());
    }
    return texts;
}

std::optional<int> truncatedInt(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double truncated = std::trunc(value.toDouble());
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined. 6.9 gives 6; a number beyond the int range gives nothing.
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min()
        || truncated > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(truncated);
}

std::optional<SportsParticipant> participantOf(const QJsonObject &object, const char *key)
{
    return SportsParticipant::fromJson(object.value(QLatin1String(key)));
}

// Value needs a static fromJson returning an optional and a member named key. Elements that fail
// to parse are left out.
template<typename Value>
SportsKeyedList<Value> keyedList(const QJsonValue &value)
{
    SportsKeyedList<Value> list;
    for (const QJsonValue &element : value.toArray()) {
        if (std::optional<Value> item = Value::fromJson(element)) {
            // The key is copied first because the item that holds it is moved from in the same
            // call.
            const QString key = item->key;
            list.put(key, std::move(*item));
        }
    }
    return list;
}

} // namespace

std::optional<SportKind> sportKindFromWire(const QString &wire)
{
    // Compares with the output of sportKindWire, so both directions use the same words. A new kind
    // must be added to this list as well as to the switch, or it can be written but not read. Case
    // matters.
    for (SportKind kind : {SportKind::football, SportKind::f1, SportKind::tennis, SportKind::rugby, SportKind::basketball}) {
        if (sportKindWire(kind) == wire)
            return kind;
    }
    return std::nullopt;
}

QString sportKindWire(SportKind kind)
{
    switch (kind) {
    case SportKind::football: return QStringLiteral("football");
    case SportKind::f1: return QStringLiteral("f1");
    case SportKind::tennis: return QStringLiteral("tennis");
    case SportKind::rugby: return QStringLiteral("rugby");
    case SportKind::basketball: return QStringLiteral("basketball");
    }
    return {};
}

SportsEventStatus sportsEventStatusFromWire(const QString &wire)
{
    static const std::pair<const char *, SportsEventStatus> kStatuses[] = {
        {"live", SportsEventStatus::live},           {"break", SportsEventStatus::breakTime},
        {"suspended", SportsEventStatus::suspended}, {"delayed", SportsEventStatus::delayed},
        {"finished", SportsEventStatus::finished},   {"postponed", SportsEventStatus::postponed},
        {"cancelled", SportsEventStatus::cancelled},
    };
    for (const auto &[text, status] : kStatuses) {
        if (wire == QLatin1String(text))
            return status;
    }
    // An unknown or empty word counts as scheduled, so an event is not lost over its status.
    return SportsEventStatus::scheduled;
}

bool isWatchable(SportsEventStatus status)
{
    switch (status) {
    case SportsEventStatus::finished:
    case SportsEventStatus::postponed:
    case SportsEventStatus::cancelled:
        return false;
    // Everything but the three statuses above is watchable, including delayed and suspended, and
    // so is any status added later unless it is listed here.
    default:
        return true;
    }
}

// Breaks and suspensions count as in play; a delayed event does not.
bool isInPlay(SportsEventStatus status)
{
    return status == SportsEventStatus::live || status == SportsEventStatus::breakTime || status == SportsEventStatus::suspended;
}

std::optional<F1Session> f1SessionFromWire(const QString &wire)
{
    static const std::pair<const char *, F1Session> kSessions[] = {
        {"FP1", F1Session::practice1},
        {"FP2", F1Session::practice2},
        {"FP3", F1Session::practice3},
        {"SPRINT_QUALIFYING", F1Session::sprintQualifying},
        {"SPRINT", F1Session::sprint},
        {"QUALIFYING", F1Session::qualifying},
        {"RACE", F1Session::race},
    };
    // The comparison is exact, so "fp1" is not recognised and gives no session.
    for (const auto &[text, session] : kSessions) {
        if (wire == QLatin1String(text))
            return session;
    }
    return std::nullopt;
}

std::optional<SportsSide> sportsSideFromWire(const QString &wire)
{
    if (wire == QLatin1String("home"))
        return SportsSide::home;
    if (wire == QLatin1String("away"))
        return SportsSide::away;
    return std::nullopt;
}

// Gives text worth showing or nothing. A number is accepted, so a score sent as 2 or as " 2 "
// becomes "2"; blank strings, null and booleans give nothing.
std::optional<QString> sportsOptionalText(const QJsonValue &value)
{
    if (value.isDouble())
        return numberText(value.toDouble());
    if (!value.isString())
        return std::nullopt;
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<SportsParticipant> SportsParticipant::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QString> id = requiredText(object, "id");
    const std::optional<QString> name = requiredText(object, "name");
    // A name of spaces only is refused, as there would be nothing to show or match. The id is only
    // required to be a string.
    if (!id || !name || name->trimmed().isEmpty())
        return std::nullopt;
    SportsParticipant participant;
    participant.id = *id;
    participant.name = name->trimmed();
    participant.shortName = sportsOptionalText(object.value(QLatin1String("shortName")));
    participant.logoUrl = sportsOptionalText(object.value(QLatin1String("logoUrl")));
    participant.score = sportsOptionalText(object.value(QLatin1String("score")));
    // Elements that are not usable numbers are skipped, so sets may hold fewer entries than the
    // array sent.
    for (const QJsonValue &set : object.value(QLatin1String("sets")).toArray()) {
        if (const std::optional<int> games = truncatedInt(set))
            participant.sets.append(*games);
    }
    const QJsonValue winner = object.value(QLatin1String("winner"));
    // Stays unset unless a boolean was sent, which keeps "did not win" apart from "not known".
    if (winner.isBool())
        participant.winner = winner.toBool();
    participant.position = truncatedInt(object.value(QLatin1String("position")));
    return participant;
}

bool SportsParticipant::isPlaceholder() const
{
    // Anchored to the whole name: "TBD" and "bye" are placeholders, "Byers" is not.
    static const QRegularExpression kPlaceholder(QStringLiteral("^(tbd|tba|bye)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return kPlaceholder.match(name).hasMatch();
}

std::optional<SportsLeague> SportsLeague::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QString> key = requiredText(object, "key");
    const std::optional<QString> sport = requiredText(object, "sport");
    const std::optional<QString> name = requiredText(object, "name");
    // A league of an unknown sport is dropped here, as SportsEvent::fromJson does with its events.
    if (!key || !sport || !sportKindFromWire(*sport) || !name)
        return std::nullopt;
    SportsLeague league;
    league.key = *key;
    league.name = *name;
    // Falls back to the full name, so a league's short name needs no test for absence.
    league.shortName = sportsOptionalText(object.value(QLatin1String("shortName"))).value_or(*name);
    league.broadcasters = textElements(object.value(QLatin1String("broadcasters")));
    return league;
}

std::optional<SportsBroadcaster> SportsBroadcaster::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QString> key = requiredText(object, "key");
    const std::optional<QString> name = requiredText(object, "name");
    const QStringList channels = textElements(object.value(QLatin1String("channels")));
    // A broadcaster without channel names could not be tied to any channel, so it is left out.
    if (!key || !name || channels.isEmpty())
        return std::nullopt;
    return SportsBroadcaster{*key, *name, channels};
}

std::optional<SportsEvent> SportsEvent::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QString> id = requiredText(object, "id");
    const std::optional<QString> sportWire = requiredText(object, "sport");
    const std::optional<SportKind> sport = sportWire ? sportKindFromWire(*sportWire) : std::nullopt;
    const std::optional<QString> league = requiredText(object, "league");
    const std::optional<QDateTime> startsAt = SportsStrictValues::date(object.value(QLatin1String("startsAt")));
    // These four fields are compulsory; everything read below may be absent without losing the
    // event.
    if (!id || !sport || !league || !startsAt)
        return std::nullopt;

    SportsEvent event;
    event.id = *id;
    event.sport = *sport;
    event.league = *league;
    event.startsAt = *startsAt;
    const QJsonValue confirmed = object.value(QLatin1String("timeConfirmed"));
    // Only an explicit false makes the time unconfirmed. A missing field, null or the string
    // "false" leaves it confirmed.
    event.timeConfirmed = !(confirmed.isBool() && !confirmed.toBool());
    const QJsonValue status = object.value(QLatin1String("status"));
    event.status = sportsEventStatusFromWire(status.isString() ? status.toString() : QString());
    event.clock = sportsOptionalText(object.value(QLatin1String("clock")));
    event.eventName = sportsOptionalText(object.value(QLatin1String("eventName")));
    const QJsonValue session = object.value(QLatin1String("session"));
    if (session.isString())
        event.session = f1SessionFromWire(session.toString());
    event.round = sportsOptionalText(object.value(QLatin1String("round")));
    event.venue = sportsOptionalText(object.value(QLatin1String("venue")));
    // A side that cannot be read is left empty and the event stays.
    event.home = participantOf(object, "home");
    event.away = participantOf(object, "away");
    for (const QJsonValue &element : object.value(QLatin1String("podium")).toArray()) {
        if (std::optional<SportsParticipant> participant = SportsParticipant::fromJson(element))
            event.podium.append(std::move(*participant));
    }
    return event;
}

// Home comes before away, but a missing side leaves no gap: with only an away side, it is the
// first element.
QList<SportsParticipant> SportsEvent::participants() const
{
    QList<SportsParticipant> sides;
    if (home)
        sides.append(*home);
    if (away)
        sides.append(*away);
    return sides;
}

SportsDay SportsDay::fromJson(const QJsonValue &json, const QDateTime &day, const QDateTime &fetchedAt)
{
    // Anything but an object converts to an empty one and so yields a day without entries, still
    // carrying its day and fetch time.
    const QJsonObject object = json.toObject();
    SportsDay result;
    result.day = day;
    result.fetchedAt = fetchedAt;
    result.leagues = keyedList<SportsLeague>(object.value(QLatin1String("leagues")));
    result.broadcasters = keyedList<SportsBroadcaster>(object.value(QLatin1String("broadcasters")));
    for (const QJsonValue &element : object.value(QLatin1String("events")).toArray()) {
        if (std::optional<SportsEvent> event = SportsEvent::fromJson(element))
            result.events.append(std::move(*event));
    }
    const QJsonValue stale = object.value(QLatin1String("stale"));
    // Only a true boolean sets this flag, and likewise the next one; unlike timeConfirmed, absence
    // means false.
    result.stale = stale.isBool() && stale.toBool();
    const QJsonValue incomplete = object.value(QLatin1String("incomplete"));
    result.incomplete = incomplete.isBool() && incomplete.toBool();
    return result;
}

QList<SportsBroadcaster> SportsDay::broadcastersOf(const SportsEvent &event) const
{
    QList<SportsBroadcaster> holders;
    const SportsLeague *league = leagues.find(event.league);
    if (!league)
        return holders;
    // Keeps the order of the league's own list. A key without a broadcaster record, for instance
    // one dropped for having no channels, is passed over.
    for (const QString &key : league->broadcasters) {
        if (const SportsBroadcaster *broadcaster = broadcasters.find(key))
            holders.append(*broadcaster);
    }
    return holders;
}

// Builds a text that changes with the rights, channel names, event times and sides, so two days
// can be compared by it. Scores, clocks and participant names are not part of it. The order of
// entries counts, as they are appended in sequence.
QString SportsDay::matchSignature() const
{
    QString signature;
    // A league with key "l1" and broadcasters "a" and "b" adds "l1=a,b;". Leagues without
    // broadcasters add nothing.
    for (const auto &[key, league] : leagues) {
        if (!league.broadcasters.isEmpty())
            signature += key + QLatin1Char('=') + league.broadcasters.join(QLatin1Char(',')) + QLatin1Char(';');
    }
    for (const auto &[key, broadcaster] : broadcasters)
        signature += key + QLatin1Char(':') + broadcaster.channels.join(QLatin1Char(',')) + QLatin1Char(';');
    for (const SportsEvent &event : events) {
        // An event "e1" starting at 1000 ms, unconfirmed and finished, with sides "h1" and "a1",
        // adds "e1@1000?!h1a1;". Going from live to break changes nothing, while going from live
        // to finished adds the "!".
        signature += event.id + QLatin1Char('@') + QString::number(event.startsAt.toMSecsSinceEpoch());
        if (!event.timeConfirmed)
            signature += QLatin1Char('?');
        if (!isWatchable(event.status))
            signature += QLatin1Char('!');
        signature += (event.home ? event.home->id : QString()) + (event.away ? event.away->id : QString()) + QLatin1Char(';');
    }
    return signature;
}
