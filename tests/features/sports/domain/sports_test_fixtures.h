/*
 * Fills in plain domain values with fixed defaults, so that a test spells out only the fields it
 * is about. Times travel as epoch milliseconds: at() makes them from a local date and time, and
 * event() turns them into a UTC start.
 */
#pragma once

// Small builders of events, key events, programmes and channels for the sports tests.
#include "features/sports/domain/sports_channel_records.h"
#include "features/sports/domain/sports_event_summary.h"

#include <QDateTime>

namespace SportsFixtures {

// The date is read in the machine's local time zone, so the number differs between zones while the
// local clock time stays the same.
inline qint64 at(int month, int day, int hour, int minute = 0, int year = 2026)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

// The id equals the name, so a test can refer to a team by name where an id is expected, as in
// followedIds = {"Lens"}.
inline SportsParticipant side(const QString &name, std::optional<QString> shortName = std::nullopt)
{
    SportsParticipant p;
    p.id = name;
    p.name = name;
    p.shortName = std::move(shortName);
    return p;
}

inline SportsEvent event(const QString &id, SportKind sport, qint64 startMs, const QString &home, const QString &away)
{
    SportsEvent e;
    e.id = id;
    e.sport = sport;
    e.league = QStringLiteral("league");
    e.startsAt = QDateTime::fromMSecsSinceEpoch(startMs).toUTC();
    // An empty name leaves the side unset, not blank. Races pass "" twice, and a test may
    // dereference home or away only after giving that name.
    if (!home.isEmpty())
        e.home = side(home);
    if (!away.isEmpty())
        e.away = side(away);
    return e;
}

inline SportsKeyEvent keyEvent(SportsKeyEventKind kind, const QString &minute, SportsSide side = SportsSide::home,
                               const QString &player = QStringLiteral("A. Martin"))
{
    SportsKeyEvent e;
    e.kind = kind;
    e.minute = minute;
    e.side = side;
    e.player = player;
    return e;
}

inline SportsGuideProgramme programme(qint64 channelId, qint64 startMs, qint64 endMs, const QString &title,
                                      const QString &description = QString(), const QString &guide = QString())
{
    // The values follow the member order of the struct. Without a guide name, channel 7 gets "#7",
    // which keeps programmes of different channels under different guides.
    return SportsGuideProgramme{{channelId}, guide.isEmpty() ? QStringLiteral("#%1").arg(channelId) : guide, startMs, endMs, title,
                                description, QString()};
}

} // namespace SportsFixtures
