// Catalogue items as the film and series lists show them: stream address, group, runtime, genres and
// release day, read from the metadata first, then the item, then its primary stream and source.
#include "features/catalog_v2/domain/catalog_v2_movie_items.h"
#include "features/catalog_v2/domain/catalog_v2_series_items.h"

#include "json_text.h"

#include <gtest/gtest.h>

namespace {

// Builds items through the real reader, so these tests also depend on its rules, such as dropping
// streams without an id and filling in a missing source.
CatalogV2Item item(const char *json)
{
    return CatalogV2Item::fromJson(parsedJson(json).toObject());
}

TEST(CatalogV2MovieItems, AFilmWithoutStreamsIsAddressedByItsId)
{
    // With no stream and no category, the address falls back to the item id and the group to the
    // name of the source.
    const MovieItem movie = catalogV2MovieItemFromItem(
        item(R"({"id":"movie:12","title":"Heat","source":{"id":"src-1","name":"Portal"},"runtimeSeconds":5430,"updatedAt":"2026-01-02T03:04:05Z"})"),
        QStringLiteral("bp"));
    EXPECT_EQ(movie.streamUrl, QStringLiteral("catalog-v2://movie:12"));
    EXPECT_EQ(movie.catalogV2StreamId, std::nullopt);
    EXPECT_EQ(movie.catalogV2SourceId, QStringLiteral("src-1"));
    EXPECT_EQ(movie.group, QStringLiteral("Portal"));
    // The second item has nothing but the id, so the numeric id must depend on that text alone and
    // stay the same when other fields change.
    EXPECT_EQ(movie.id, item(R"({"id":"movie:12"})").stableNumericId());
    // The numeric profile and playlist ids stay 0 for server items; the backend's profile id is
    // kept as text in catalogV2ProfileId.
    EXPECT_EQ(movie.profileId, 0);
    EXPECT_EQ(movie.playlistId, 0);
    // The duration stays in seconds while the runtime is in minutes: 5430 / 60 = 90.5 gives 91.
    // Below, 5370 / 60 = 89.5 gives 90, so halves go up in both cases.
    EXPECT_EQ(movie.duration, 5430);
    EXPECT_EQ(movie.runtime, 91) << "90.5 minutes round up";
    EXPECT_EQ(movie.stableItemId, QStringLiteral("movie:12"));
    EXPECT_EQ(movie.catalogV2ProfileId, QStringLiteral("bp"));
    EXPECT_TRUE(movie.isServerCatalogueItem());
    EXPECT_EQ(catalogV2MovieItemFromItem(item(R"({"id":"m","runtimeSeconds":5370})"), {}).runtime, 90);
    EXPECT_EQ(catalogV2MovieItemFromItem(item(R"({"id":"m"})"), {}).runtime, std::nullopt);
}

TEST(CatalogV2MovieItems, ThePrimaryStreamGivesAddressGroupAndSource)
{
    // The first stream is not playable, so the second is the primary one. Its category and source
    // win over those of the item, and the spaces around " s1 " and " src-2 " are removed before
    // the address is built.
    const MovieItem movie = catalogV2MovieItemFromItem(item(R"({"id":"movie:1","categoryName":"Item group","source":{"id":"src-1"},
        "streams":[{"streamId":"s0","sourceId":"src-0","categoryName":"Unplayable"},
                   {"streamId":" s1 ","sourceId":" src-2 ","categoryName":"Cinema","isPlayable":true}]})"),
                                                       QStringLiteral("bp"));
    EXPECT_EQ(movie.streamUrl, QStringLiteral("catalog-v2://stream/s1"));
    EXPECT_EQ(movie.catalogV2StreamId, QStringLiteral("s1"));
    EXPECT_EQ(movie.catalogV2SourceId, QStringLiteral("src-2"));
    EXPECT_EQ(movie.group, QStringLiteral("Cinema"));
}

TEST(CatalogV2MovieItems, MetadataWinsAndItsGenresOnly)
{
    // The item's genres are not mixed into metadata that has content: "Drama" is not used although
    // the metadata names no genres at all. The TMDB id is a number in the JSON and a text in the
    // film.
    const MovieItem nested = catalogV2MovieItemFromItem(
        item(R"({"id":"m","tmdbId":1,"overview":"item","genres":["Drama"],"titleEn":"English",
                 "metadata":{"tmdbId":603,"overview":"meta","title":"Meta title"}})"),
        {});
    EXPECT_EQ(nested.genres, std::nullopt) << "the nested metadata has none";
    EXPECT_EQ(nested.tmdbId, QStringLiteral("603"));
    EXPECT_EQ(nested.overview, QStringLiteral("meta"));
    EXPECT_EQ(nested.tmdbTitle, QStringLiteral("Meta title"));
    const MovieItem flat = catalogV2MovieItemFromItem(item(R"({"id":"m","genres":["Drama","Crime"],"titleEn":"English"})"), {});
    // A film holds its genres as one text containing a JSON array, unlike a series view, which has
    // a list.
    EXPECT_EQ(flat.genres, QStringLiteral(R"(["Drama","Crime"])"));
}

TEST(CatalogV2MovieItems, ReleaseDay)
{
    // With an offset, the day is the one in UTC: 23:30 at -02:00 is 01:30 on the next day, hence
    // the 5th. Without an offset the written day stays. Text that is no date is passed through
    // trimmed, and blank text counts as no day.
    const struct {
        std::optional<QString> given;
        std::optional<QString> day;
    } cases[] = {
        {QStringLiteral("2019-07-01"), QStringLiteral("2019-07-01")},
        {QStringLiteral(" 2021-03-04T20:00:00Z "), QStringLiteral("2021-03-04")},
        {QStringLiteral("2021-03-04T23:30:00-02:00"), QStringLiteral("2021-03-05")},
        {QStringLiteral("2021-03-04T23:30:00"), QStringLiteral("2021-03-04")},
        {QStringLiteral(" summer 2019 "), QStringLiteral("summer 2019")},
        {QStringLiteral("  "), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(catalogV2ReleaseDay(c.given), c.day) << c.given.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(CatalogV2SeriesItems, GroupFollowsThePrimaryStreamThenTheItem)
{
    // The stream names a category but no source, so the group comes from the stream ("Mystery")
    // and the source id from the item. Spaces around the poster address are removed.
    const CatalogV2SeriesView view = catalogV2SeriesViewFromItem(
        item(R"({"id":"series:9","title":"Dark","categoryName":"Drama","source":{"id":"src-1","name":"Portal"},
                 "streams":[{"streamId":"s9","categoryName":"Mystery","isPlayable":true}],"metadata":{"tmdbId":70523,"posterUrl":" http://img/p.jpg "}})"),
        QStringLiteral("bp"));
    EXPECT_EQ(view.groupTitle, QStringLiteral("Mystery"));
    EXPECT_EQ(view.catalogStreamId, QStringLiteral("s9"));
    EXPECT_EQ(view.catalogSourceId, QStringLiteral("src-1"));
    EXPECT_EQ(view.tmdbId, QStringLiteral("70523"));
    EXPECT_EQ(view.poster, QStringLiteral("http://img/p.jpg"));
    EXPECT_EQ(catalogV2SeriesViewFromItem(item(R"({"id":"series:9","categoryName":"Drama"})"), {}).groupTitle, QStringLiteral("Drama"));
}

TEST(CatalogV2SeriesItems, TheSeriesDetailsComeWithTheView)
{
    // Mixes values to be read with values to be dropped: a season count given as text, a date with
    // spaces around it, a cast member without a name and a blank genre.
    const CatalogV2SeriesView view = catalogV2SeriesViewFromItem(
        item(R"({"id":"series:9","status":"Ended","numberOfSeasons":"3","genres":["Crime"],"releaseDate":" 2017-12-01T00:00:00Z ",
                 "cast":[{"id":1,"name":"Louis","character":"Jonas","order":0},{"id":2,"name":""}],
                 "networks":[{"id":213,"name":"Netflix","logoPath":"/n.png"}],"secondarySources":["Portal B"],
                 "metadata":{"genres":["Mystery"," "]}})"),
        QStringLiteral("bp"));
    EXPECT_EQ(view.status, QStringLiteral("Ended"));
    EXPECT_EQ(view.numberOfSeasons, 3);
    EXPECT_EQ(view.genres, QStringList{QStringLiteral("Mystery")}) << "the metadata's genres win";
    EXPECT_EQ(view.releaseDate, QDateTime(QDate(2017, 12, 1), QTime(0, 0), Qt::UTC));
    ASSERT_EQ(view.cast.size(), 1);
    EXPECT_EQ(view.cast.first().character, QStringLiteral("Jonas"));
    ASSERT_EQ(view.networks.size(), 1);
    EXPECT_EQ(view.networks.first().name, QStringLiteral("Netflix"));
    EXPECT_EQ(view.secondarySources, QStringList{QStringLiteral("Portal B")});

    // A release date that cannot be parsed is left empty here, while catalogV2ReleaseDay above
    // keeps such text for films.
    const CatalogV2SeriesView bare = catalogV2SeriesViewFromItem(item(R"({"id":"series:9","genres":["Crime"],"releaseDate":"soon"})"), {});
    EXPECT_EQ(bare.genres, QStringList{QStringLiteral("Crime")}) << "without metadata genres, the item's";
    EXPECT_EQ(bare.releaseDate, std::nullopt);
    EXPECT_EQ(bare.status, std::nullopt);
}

} // namespace
