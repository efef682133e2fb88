/*
 * Checks the list model behind one rail: which signals an update sends, and how the rail's key
 * shapes the maps it hands out. Each update brings a state and the whole new list. With the same
 * number of cards the model reports just the rows that differ; with another number it resets. The
 * key decides whether a film shows as watched and which poster a series gets.
 */
#include "features/home/presentation/home_rail_model.h"

#include "features/home/home_snapshot_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QList<HomeRailCard> movieCards(std::initializer_list<QString> titles)
{
    QList<HomeRailCard> cards;
    // Ids follow the position, starting at 1, so the lists of two calls differ only in their
    // titles and "B2" is a change to card 2, not a new card.
    qint64 id = 0;
    for (const QString &title : titles)
        cards.append(homeMovieCard(homeMovie(++id, title), {}));
    return cards;
}

} // namespace

TEST(HomeRailModel, AChangedCardUpdatesItsRowAndANewCountResetsTheRail)
{
    HomeRailModel rail(HomeRailKey::popularMovies);
    EXPECT_EQ(rail.status(), HomeRailModel::Loading);
    QSignalSpy resets(&rail, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&rail, &QAbstractItemModel::dataChanged);
    QSignalSpy revisions(&rail, &HomeRailModel::revisionChanged);

    rail.update(HomeRailModel::Items, movieCards({"A", "B", "C"}));
    EXPECT_EQ(rail.count(), 3);
    EXPECT_EQ(rail.status(), HomeRailModel::Items);
    EXPECT_EQ(resets.count(), 1);

    // The count stays at 3, so there is no reset, and the one signal names row 1.
    rail.update(HomeRailModel::Items, movieCards({"A", "B2", "C"}));
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(rail.get(1).value("title"), "B2");
    EXPECT_EQ(rail.data(rail.index(1), HomeRailModel::CardRole).toMap().value("title"), "B2");

    // Earlier updates may have raised the revision already, so only the difference counts: an
    // equal list must add nothing.
    const int revisionsBefore = int(revisions.count());
    rail.update(HomeRailModel::Items, movieCards({"A", "B2", "C"}));
    EXPECT_EQ(revisions.count(), revisionsBefore);

    rail.update(HomeRailModel::Empty, {});
    EXPECT_EQ(rail.count(), 0);
    EXPECT_EQ(resets.count(), 2);
    // A position past the end or below zero gives an empty result, so callers can ask without
    // checking the count first.
    EXPECT_TRUE(rail.card(0).isEmpty());
    EXPECT_TRUE(rail.get(-1).isEmpty());
}

TEST(HomeRailModel, OnlyPopularMoviesMarkWatchedFilms)
{
    // Watched films are matched by their stream address, not by the row id 7.
    const Channel film = homeMovie(7, QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"));
    const HomeCardContext watched{.watchedMovieIds = {QStringLiteral("http://vod.test/dune.mkv")}};
    for (const HomeRailKey key : {HomeRailKey::popularMovies, HomeRailKey::recentlyAddedMovies, HomeRailKey::continueWatching,
                                  HomeRailKey::myList}) {
        HomeRailModel rail(key);
        // Each rail gets the same watched card, so the difference below can only come from the
        // rail's key.
        rail.update(HomeRailModel::Items, {homeMovieCard(film, watched)});
        EXPECT_EQ(rail.get(0).value("watched").toBool(), key == HomeRailKey::popularMovies) << wireName(key).toStdString();
    }
}

TEST(HomeRailModel, PopularSeriesPostersAreTheSeriesOwnOrItsLogoWhereRecentSeriesTakeTheArtwork)
{
    SeriesData withoutPoster = homeSeries(9, QStringLiteral("Dark"));
    withoutPoster.posterPath.reset();
    withoutPoster.logo = QStringLiteral("http://img.test/dark-logo.png");
    // The copy keeps the logo, so its cases also show that the series' own poster goes before it.
    SeriesData withPoster = withoutPoster;
    withPoster.posterPath = QStringLiteral("http://img.test/dark-own.jpg");
    // The artwork is keyed by the series id 9 and is offered to both rails.
    const HomeCardContext artwork{.seriesArtwork = {{9, HomeCardArtwork{.posterPath = QStringLiteral("http://img.test/dark-tmdb.jpg")}}}};
    // The series' own poster wins on both rails. Without it, popular series fall back to the logo
    // and pass over the artwork, while recently added series take the artwork even though a logo
    // is there.
    const struct {
        HomeRailKey rail;
        SeriesData series;
        const char *poster;
    } cases[] = {
        {HomeRailKey::popularSeries, withoutPoster, "http://img.test/dark-logo.png"},
        {HomeRailKey::popularSeries, withPoster, "http://img.test/dark-own.jpg"},
        {HomeRailKey::recentlyAddedSeries, withoutPoster, "http://img.test/dark-tmdb.jpg"},
        {HomeRailKey::recentlyAddedSeries, withPoster, "http://img.test/dark-own.jpg"},
    };
    for (const auto &[key, series, poster] : cases) {
        HomeRailModel rail(key);
        // The card is built the same way for both rails, so it has to carry both fallbacks and
        // leave the choice to the model.
        rail.update(HomeRailModel::Items, {homeSeriesCard(series, artwork)});
        EXPECT_EQ(rail.get(0).value("posterUrl").toString(), QString::fromLatin1(poster)) << wireName(key).toStdString();
    }
}
