#pragma once

// What a profile keeps of the sport hub: a followed team or player, and the channel picked by hand
// for an event (by source and item id, or by source, group and name before cleaning).
#include "features/sports/domain/sports_channel_records.h"
#include "features/sports/domain/sports_schedule.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <QList>

#include <optional>
#include <utility>

struct SportsFavorite {
    QString id;
    QString name;
    SportKind sport = SportKind::football;
    std::optional<QString> logoUrl;

    static SportsFavorite of(const SportsParticipant &participant, SportKind sport);
    static std::optional<SportsFavorite> fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    bool operator==(const SportsFavorite &) const = default;
};

struct SportsChannelChoice {
    std::optional<qint64> playlist;
    std::optional<QString> item;
    std::optional<QString> group;
    std::optional<QString> name;
    // The older stored form: a bare local channel id.
    std::optional<qint64> legacyChannelId;

    static SportsChannelChoice of(const SportsChannelRow &row);
    static std::optional<SportsChannelChoice> fromJson(const QJsonValue &value);
    // A bare integer for the older form, an object otherwise.
    QJsonValue toJson() const;
    bool isLegacy() const { return legacyChannelId.has_value() && !playlist.has_value(); }
    bool operator==(const SportsChannelChoice &) const = default;
};

// The picks of a profile by event key, the oldest first.
using SportsChannelChoices = QList<std::pair<QString, SportsChannelChoice>>;
