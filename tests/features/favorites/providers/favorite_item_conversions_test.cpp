/*
 * Merges two channels, a movie and a series through unifiedList, then checks the order of the
 * result and the channel fields that the series and movie rows carry.
 */
#include "features/favorites/providers/favorite_item_conversions.h"

#include <gtest/gtest.h>

TEST(FavoriteItemConversionsTest, TheUnifiedListIsNewestFirstWithSeriesAsRowsAndUndatedItemsLast)
{
    const QDateTime noon(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    Channel live;
    live.id = 1;
    live.name = QStringLiteral("Arte");
    live.createdAt = noon;
    Channel undated;
    undated.id = 2;
    Movie movie;
    movie.id = 3;
    movie.name = QStringLiteral("Dune");
    movie.posterPath = QStringLiteral("http://img.test/dune.jpg");
    movie.addedAt = noon.addSecs(60);
    SeriesData series;
    series.id = 4;
    series.name = QStringLiteral("Dark");
    // Two spaces, not an empty string: the expected logo is the backdrop, so a blank poster has to
    // count as none.
    series.posterPath = QStringLiteral("  ");
    series.backdropPath = QStringLiteral("http://img.test/dark-backdrop.jpg");
    series.addedAt = noon.addSecs(-60);

    const QList<Channel> all = FavoriteItemConversions::unifiedList({undated, live}, {movie}, {series});
    QList<qint64> ids;
    for (const Channel &channel : all)
        ids.append(channel.id);
    // The times are noon plus 60 s, noon, noon minus 60 s and none. The undated channel goes in
    // first, so keeping the input order would fail here.
    EXPECT_EQ(ids, (QList<qint64>{3, 1, 4, 2}));
    const Channel &dark = all.at(2);
    EXPECT_EQ(dark.itemType, QStringLiteral("SERIES"));
    EXPECT_EQ(dark.duration, -2);
    EXPECT_TRUE(dark.streamUrl.isEmpty());
    EXPECT_EQ(dark.group, QStringLiteral("__favorite_virtual_series__"));
    EXPECT_EQ(dark.logo, QStringLiteral("http://img.test/dark-backdrop.jpg"));
    EXPECT_EQ(all.first().itemType, QStringLiteral("MOVIE"));
    EXPECT_EQ(all.first().logo, QStringLiteral("http://img.test/dune.jpg"));
}
