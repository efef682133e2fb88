/*
 * Builds the movies, series, cards and snapshots that the home tests share, with fixed values so
 * that two calls with the same arguments compare equal. The small builders feed smallHomeSnapshot,
 * which puts the same movie in the spotlight and in one rail.
 */
#pragma once

// Small home snapshots and cards for the tests of the home's data.
#include "features/home/domain/home_snapshot.h"

inline Channel homeMovie(qint64 id, const QString &name, const QString &streamUrl = {})
{
    Channel movie;
    movie.id = id;
    movie.playlistId = 1;
    movie.name = name;
    movie.streamUrl = streamUrl.isEmpty() ? QStringLiteral("http://vod.test/%1.mkv").arg(id) : streamUrl;
    movie.duration = 5400;
    movie.itemType = QStringLiteral("MOVIE");
    return movie;
}

inline SeriesData homeSeries(qint64 id, const QString &name)
{
    SeriesData series{};
    series.id = id;
    series.profileId = 1;
    series.playlistId = 1;
    series.name = name;
    series.groupTitle = QStringLiteral("Drama");
    series.addedAt = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    series.hasNewContent = false;
    return series;
}

inline HomeRailItemSnapshot channelCard(const Channel &channel)
{
    HomeRailItemSnapshot item;
    item.kind = HomeItemKind::channel;
    item.channel = channel;
    item.presentation.title = channel.name;
    return item;
}

inline HomeRailItemSnapshot seriesCard(const SeriesData &series)
{
    HomeRailItemSnapshot item;
    item.kind = HomeItemKind::series;
    item.series = series;
    item.presentation.title = series.name;
    return item;
}

inline HomeSpotlightSnapshot spotlightOf(const Channel &movie)
{
    HomeSpotlightSnapshot spotlight;
    // The key joins the media type and the id, so movie 7 gives "movie:7".
    spotlight.key = QStringLiteral("movie:%1").arg(movie.id);
    spotlight.localId = movie.id;
    spotlight.title = movie.name;
    return spotlight;
}

// A renderable snapshot: a spotlight and one card in the popular movies rail, every other rail empty.
inline HomeSnapshot smallHomeSnapshot(const QDateTime &capturedAt, const Channel &movie = homeMovie(7, QStringLiteral("Dune")))
{
    HomeSnapshot snapshot;
    snapshot.capturedAt = capturedAt.toUTC();
    snapshot.spotlight = spotlightOf(movie);
    // One rail is added for each key, in the order of kHomeRailKeys. Tests that reach a rail by
    // its index depend on that order.
    for (const HomeRailKey key : kHomeRailKeys) {
        HomeRailSnapshot rail{key, HomeRailOrigin::loaded, snapshot.capturedAt, {}};
        if (key == HomeRailKey::popularMovies)
            rail.items.append(channelCard(movie));
        snapshot.rails.append(rail);
    }
    return snapshot;
}
