#pragma once

// The last good state of a profile's home (its seven rails and its spotlight), kept as one JSON
// document so the next start paints the rails at once. Readers throw FormatException on any fault:
// nothing is repaired, one bad element makes the whole document unreadable.
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "features/home/domain/home_rail_key.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

struct HomeCardPresentation {
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> posterUrl;
    std::optional<QString> immersiveUrl;
    std::optional<QString> titleLogoUrl;
    bool isWatched = false;
    bool isFavorite = false;
    std::optional<QString> badge;

    QJsonObject toJson() const;
    static HomeCardPresentation fromJson(const QJsonObject &json);
    bool operator==(const HomeCardPresentation &) const = default;
};

struct HomeSpotlightSnapshot {
    QString key;
    QString mediaType = QStringLiteral("MOVIE");
    std::optional<qint64> localId;
    QString title;
    std::optional<QString> titleLogoUrl;
    std::optional<QString> backdropUrl;
    std::optional<QString> overview;
    std::optional<double> rating;
    QStringList genres;
    std::optional<QString> releaseDate;
    std::optional<QString> trailerKey;

    QJsonObject toJson() const;
    static HomeSpotlightSnapshot fromJson(const QJsonObject &json);
    bool operator==(const HomeSpotlightSnapshot &) const = default;
};

struct HomeRailItemSnapshot {
    HomeItemKind kind = HomeItemKind::channel;
    std::optional<Channel> channel;
    std::optional<SeriesData> series;
    std::optional<double> progress;
    std::optional<QDateTime> lastPlayedAt;
    HomeCardPresentation presentation;

    // The channel is written with the credentials taken out of its addresses.
    QJsonObject toJson() const;
    static HomeRailItemSnapshot fromJson(const QJsonObject &json);
    bool operator==(const HomeRailItemSnapshot &) const = default;
};

struct HomeRailSnapshot {
    HomeRailKey key = HomeRailKey::newReleases;
    HomeRailOrigin origin = HomeRailOrigin::skipped;
    QDateTime capturedAt;
    QList<HomeRailItemSnapshot> items;

    QJsonObject toJson() const;
    static HomeRailSnapshot fromJson(const QJsonObject &json);
    bool operator==(const HomeRailSnapshot &) const = default;
};

struct HomeSnapshot {
    static constexpr int kVersion = 1;

    int snapshotVersion = kVersion;
    QDateTime capturedAt;
    std::optional<HomeSpotlightSnapshot> spotlight;
    QList<HomeRailSnapshot> rails;

    QJsonObject toJson() const;
    static HomeSnapshot fromJson(const QJsonObject &json);

    // The first rail of that key, in list order.
    std::optional<HomeRailSnapshot> railFor(HomeRailKey key) const;
    // A spotlight and at least one card.
    bool isRenderable() const;
    // Whether a channel's address still carries a portal's user name or password: documents written
    // before addresses were stored without them.
    bool holdsSourceCredentials() const;

    bool operator==(const HomeSnapshot &) const = default;
};

// The address of a stored channel: what finds the channel again, without the source's credentials.
Channel withoutSourceCredentials(Channel channel);
