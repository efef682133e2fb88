/*
 * A match names its channel by id alone, so turning matches back into rows needs a lookup by that
 * id, and offerSportsChannels skips matches whose id has no row. The two input structs each bundle
 * everything one job reads, while both jobs' answers fit the same match record, told apart by its
 * kind.
 */
#pragma once

// The plain records that carry the user's channels and guide programmes into the two matching jobs
// and back; copies only, so the jobs share no memory with the UI thread.
#include "features/sports/domain/sports_names.h"
#include "features/sports/domain/sports_schedule.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct SportsChannelRow {
    qint64 id = 0;
    QString name;
    QString group;
    qint64 playlistId = 0;
    std::optional<QString> logo;
    std::optional<QString> sourceItemId;
    std::optional<QString> originalName;
    bool operator==(const SportsChannelRow &) const = default;
};

struct SportsGuideProgramme {
    // One programme can belong to several channels, so it is stored once with all their ids.
    QList<qint64> channelIds;
    QString guide;
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString title;
    QString description;
    QString category;
};

struct SportsNamedChannel {
    qint64 id = 0;
    QString name;
};

struct SportsBroadcastChannel {
    qint64 id = 0;
    QString name;
    std::optional<QString> guide;
};

struct SportsRightsEvent {
    QString id;
    SportKind sport = SportKind::football;
    qint64 startsAtMs = 0;
    QStringList broadcasterKeys;
    QStringList homeAliases;
    QStringList awayAliases;
};

struct SportsMatchInput {
    QList<SportsMatchEvent> events;
    QList<SportsGuideProgramme> programmes;
    QList<SportsNamedChannel> eventChannels;
};

struct SportsProbableInput {
    QList<SportsRightsEvent> events;
    QList<SportsBroadcaster> broadcasters;
    QList<SportsBroadcastChannel> channels;
    QList<SportsGuideProgramme> programmes;
};

enum class SportsMatchKind { guide, eventChannel, rights };
enum class SportsMatchConfidence { strong, possible };

struct SportsChannelMatch {
    qint64 channelId = 0;
    SportsMatchKind kind = SportsMatchKind::guide;
    SportsMatchConfidence confidence = SportsMatchConfidence::strong;
    int score = 0;
    // Looked up among the day's broadcasters when offers are built; a key not found there leaves
    // the entry without a broadcaster name.
    std::optional<QString> broadcasterKey;
    // When set, it replaces the row's visibility identity as the grouping key; when none, the
    // identity decides.
    std::optional<QString> mergeKey;
    std::optional<QString> title;
    // Milliseconds since the epoch; the offers convert them to local time.
    std::optional<qint64> startMs;
    std::optional<qint64> endMs;
    bool operator==(const SportsChannelMatch &) const = default;
};

// Matches per event id, in the day's event order.
using SportsMatchesByEvent = QList<std::pair<QString, QList<SportsChannelMatch>>>;
