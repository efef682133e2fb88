#pragma once

// A Formula 1 grand prix weekend: every session with its start, status and results, and both
// championships, read with the summary's value rules.
#include "features/sports/domain/sports_schedule.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct SportsF1Classified {
    int position = 0;
    QString name;
    std::optional<QString> nationality;

    static std::optional<SportsF1Classified> fromJson(const QJsonValue &value);
    bool isFrench() const { return nationality == QStringLiteral("France"); }
};

struct SportsF1Session {
    QString id;
    std::optional<F1Session> session;
    QDateTime startsAt;
    bool timeConfirmed = true;
    SportsEventStatus status = SportsEventStatus::scheduled;
    QList<SportsF1Classified> results;

    static std::optional<SportsF1Session> fromJson(const QJsonValue &value);
};

struct SportsF1GrandPrixPoints {
    std::optional<int> points;

    static std::optional<SportsF1GrandPrixPoints> fromJson(const QJsonValue &value);
};

struct SportsF1DriverStanding {
    int rank = 0;
    QString name;
    std::optional<QString> nationality;
    double points = 0;
    QList<SportsF1GrandPrixPoints> lastGrandsPrix;

    static std::optional<SportsF1DriverStanding> fromJson(const QJsonValue &value);
    bool isFrench() const { return nationality == QStringLiteral("France"); }
};

struct SportsF1TeamStanding {
    int rank = 0;
    QString name;
    double points = 0;
    // Opaque ARGB.
    std::optional<quint32> color;

    static std::optional<SportsF1TeamStanding> fromJson(const QJsonValue &value);
};

struct SportsF1Standings {
    static constexpr int kTopDrivers = 10;

    QList<SportsF1DriverStanding> drivers;
    QList<SportsF1TeamStanding> constructors;

    static std::optional<SportsF1Standings> fromJson(const QJsonValue &value);
    // The top ten, then a gap (none) and the French drivers below them, if any.
    QList<std::optional<SportsF1DriverStanding>> driversToShow() const;
};

struct SportsF1Weekend {
    std::optional<QString> grandPrix;
    std::optional<QString> circuit;
    std::optional<QString> city;
    std::optional<QString> country;
    QList<SportsF1Session> sessions;
    std::optional<SportsF1Standings> standings;
    QDateTime fetchedAt;

    // None unless the body is an object with a text "eventId".
    static std::optional<SportsF1Weekend> fromJson(const QJsonValue &json, const QDateTime &fetchedAt);
};
