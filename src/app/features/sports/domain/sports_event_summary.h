#pragma once

// The summary of one event: its key moments, team statistics, the recent form of both sides, earlier
// meetings and the league table, read leniently (a bad element is dropped alone).
#include "features/sports/domain/sports_schedule.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

enum class SportsKeyEventKind { goal, yellowCard, redCard, substitution };
enum class SportsTeamStatKey { possession, shots, shotsOnTarget, corners, passAccuracy, fouls, yellowCards, redCards, offsides, saves };
enum class SportsFormResult { win, draw, loss };

std::optional<SportsTeamStatKey> sportsTeamStatKeyFromWire(const QString &wire);
bool isPercent(SportsTeamStatKey key);

struct SportsKeyEvent {
    SportsKeyEventKind kind = SportsKeyEventKind::goal;
    QString minute;
    SportsSide side = SportsSide::home;
    std::optional<int> period;
    std::optional<QString> player;
    std::optional<QString> other;
    bool penalty = false;
    bool ownGoal = false;
    std::optional<int> homeScore;
    std::optional<int> awayScore;

    static std::optional<SportsKeyEvent> fromJson(const QJsonValue &value);
};

struct SportsTeamStat {
    SportsTeamStatKey key = SportsTeamStatKey::possession;
    double home = 0;
    double away = 0;

    static std::optional<SportsTeamStat> fromJson(const QJsonValue &value);
};

struct SportsFormGame {
    QDateTime date;
    SportsFormResult result = SportsFormResult::draw;
    QString opponent;
    std::optional<QString> opponentShort;
    int goalsFor = 0;
    int goalsAgainst = 0;

    static std::optional<SportsFormGame> fromJson(const QJsonValue &value);
};

struct SportsPastGame {
    QDateTime date;
    QString homeTeamId;
    QString awayTeamId;
    int homeScore = 0;
    int awayScore = 0;

    static std::optional<SportsPastGame> fromJson(const QJsonValue &value);
};

struct SportsStandingRow {
    int rank = 0;
    QString teamId;
    QString name;
    std::optional<int> played;
    std::optional<int> points;
    std::optional<int> difference;

    static std::optional<SportsStandingRow> fromJson(const QJsonValue &value);
};

struct SportsStandings {
    std::optional<QString> group;
    QList<SportsStandingRow> rows;

    static std::optional<SportsStandings> fromJson(const QJsonValue &value);
    // The teams' rows and their neighbours up to `rowLimit` rows; none stands for a gap between rows.
    QList<std::optional<SportsStandingRow>> around(const QList<std::optional<QString>> &teamIds, int rowLimit) const;
};

struct SportsEventSummary {
    QDateTime fetchedAt;
    std::optional<QString> homeTeamId;
    std::optional<QString> awayTeamId;
    QList<SportsKeyEvent> keyEvents;
    QList<SportsTeamStat> stats;
    QList<SportsFormGame> homeForm;
    QList<SportsFormGame> awayForm;
    QList<SportsPastGame> headToHead;
    std::optional<SportsStandings> standings;

    // None unless the body is an object with a text "eventId".
    static std::optional<SportsEventSummary> fromJson(const QJsonValue &json, const QDateTime &fetchedAt);
    QList<SportsPastGame> headToHeadBefore(const QDateTime &start) const;
    QList<SportsFormGame> formBefore(SportsSide side, const QDateTime &start) const;
};
