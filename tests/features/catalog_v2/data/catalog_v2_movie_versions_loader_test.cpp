// The versions a catalogue film's page offers, read from its mirrored row in a real database and from a
// scripted catalogue: which film's streams are listed, which are left out, and what each option plays.
#include "features/catalog_v2/data/catalog_v2_movie_versions_loader.h"
#include "core/database/tables/movies_table.h"

#include "features/catalog_v2/data/catalog_mirror_fixture.h"

#include <QJsonDocument>

namespace {

using Loader = CatalogV2MovieVersionsLoader;

// Malformed JSON does not fail here: Qt returns a null document whose object is empty, and the
// item is built from that. Check the literal first when a test unexpectedly sees no streams.
CatalogV2Item itemFrom(const char *json)
{
    return CatalogV2Item::fromJson(QJsonDocument::fromJson(json).object());
}

// Builds a stream whose raw name follows from its id, so "s1" gives "Raw s1", which the option
// titles are checked against. An empty category leaves the field at its default instead of storing
// an empty name.
CatalogV2StreamSummary stream(const QString &id, const QString &source, const QString &category = {}, bool playable = true)
{
    CatalogV2StreamSummary summary;
    summary.streamId = id;
    summary.sourceName = source;
    summary.rawName = QStringLiteral("Raw ") + id;
    if (!category.isEmpty())
        summary.categoryName = category;
    summary.isPlayable = playable;
    return summary;
}

// Joins a real database, where the film's row is looked up, with two lambdas that play the
// catalogue: one reads an item by id, the other finds a film by TMDB id. Both log their calls, so
// a test can check the choices as well as which lookups were made to get them.
class CatalogV2MovieVersionsLoaderTest : public CatalogMirrorFixture {
protected:
    // Inserts a film row and returns its id, which a test passes to page() as the channel's id.
    // The lambda copies the arguments, so it does not depend on the caller's references. An unset
    // item or profile is stored as missing, the case the loader has to cope with.
    qint64 addMirrorRow(const QString &streamUrl, const std::optional<QString> &itemId, const std::optional<QString> &profileId)
    {
        return ::waitFor(db().write([=, this](DbSession &s) {
            MoviesCompanion values = MoviesCompanion::insert(localProfile, firstSource, QStringLiteral("Film"), streamUrl);
            values.catalogV2ItemId = itemId;
            values.catalogV2ProfileId = profileId;
            return s.insert(values);
        }));
    }

    // The channel a film page would hold. An id of 0 stands for a page that knows no row. It
    // already has a download path, so it resembles a film with a file on disk.
    static Channel page(qint64 id, const QString &streamUrl)
    {
        Channel channel;
        channel.id = id;
        channel.name = QStringLiteral("Film");
        channel.streamUrl = streamUrl;
        channel.itemType = QStringLiteral("MOVIE");
        ChannelPlayback playback;
        playback.localPlaybackPath = QStringLiteral("/downloads/film.mkv");
        return channel.withPlayback(playback);
    }

    // Returns nullopt when the channel is no catalogue film, and choices, possibly empty, when it
    // is. The caller's profile defaults to kProfile; pass nullopt to test a page that has none.
    std::optional<CatalogV2MovieVersionChoices> load(const Channel &channel, std::optional<QString> callerProfile = kProfile,
                                                     QSet<QString> hidden = {})
    {
        return ::waitFor(loader.load(std::move(callerProfile), channel, std::move(hidden), localProfile));
    }

    // Scripted answers and call logs used by the lambdas below. They are declared before the
    // loader, so they are constructed before it and destroyed after it.
    QHash<QString, CatalogV2Item> items;
    QHash<qint64, CatalogV2Item> moviesByTmdb;
    QStringList reads;
    QList<qint64> finds;
    Loader loader{db(),
                  [this](QString profileId, QString itemId, std::optional<std::chrono::seconds> maxAge) -> QCoro::Task<CatalogV2Item> {
                      // The loader must ask without a maximum age. EXPECT is needed because ASSERT
                      // expands to a plain return, which a coroutine does not allow.
                      EXPECT_FALSE(maxAge.has_value());
                      reads << profileId + QLatin1Char('/') + itemId;
                      // An id that was not scripted gives a default item without an error, so a
                      // wrong id shows up as missing options or in the reads log.
                      co_return items.value(itemId);
                  },
                  [this](QString, qint64 tmdbId) -> QCoro::Task<std::optional<CatalogV2Item>> {
                      finds << tmdbId;
                      co_return moviesByTmdb.contains(tmdbId) ? std::optional<CatalogV2Item>(moviesByTmdb.value(tmdbId)) : std::nullopt;
                  }};
};

TEST_F(CatalogV2MovieVersionsLoaderTest, OnlyCatalogueFilmsWithAMirroredRowAndAProfile)
{
    // An ordinary provider address gives no result at all, unlike the catalogue addresses below,
    // which give a result with no options.
    EXPECT_FALSE(load(page(1, QStringLiteral("http://provider.test/movie/u/p/1.mkv"))));

    const QString url = QStringLiteral("catalog-v2://stream/s1");
    const auto isEmpty = [](const std::optional<CatalogV2MovieVersionChoices> &choices) {
        return choices && choices->options.isEmpty() && !choices->hasCurrent && !choices->profileId;
    };
    // Nothing has been inserted yet, so neither the id nor the stream address can find a row.
    EXPECT_TRUE(isEmpty(load(page(0, url)))) << "no mirrored row";
    // The row exists but its item id is only spaces, which counts as no item.
    const qint64 blankItem = addMirrorRow(url, QStringLiteral("  "), kProfile);
    EXPECT_TRUE(isEmpty(load(page(blankItem, url))));
    // A second address keeps this row apart from the blank one when a row is looked up by its
    // stream.
    const QString otherUrl = QStringLiteral("catalog-v2://stream/s2");
    const qint64 noProfile = addMirrorRow(otherUrl, QStringLiteral("movie:2"), std::nullopt);
    EXPECT_TRUE(isEmpty(load(page(noProfile, otherUrl), std::nullopt)));
    // The three empty results came from the database alone; without both an item and a profile
    // there is nothing to ask the catalogue for.
    EXPECT_TRUE(reads.isEmpty());

    items.insert(QStringLiteral("movie:2"), itemFrom(R"({"id":"movie:2","streams":[{"streamId":"s2","isPlayable":true}]})"));
    // The row has no profile, so the caller's is used, trimmed from " caller " to "caller" before
    // it goes into the request.
    const std::optional<CatalogV2MovieVersionChoices> byCaller = load(page(0, otherUrl), QStringLiteral(" caller "));
    ASSERT_TRUE(byCaller);
    EXPECT_EQ(byCaller->profileId, QStringLiteral("caller"));
    EXPECT_EQ(reads, QStringList{QStringLiteral("caller/movie:2")}) << "found by its stream when the page has no row id";
}

// A "stream:" item knows just its own stream, so its TMDB id leads to the film that holds the
// others. The options then carry the film's id as their source item, not the id stored in the row.
TEST_F(CatalogV2MovieVersionsLoaderTest, StreamItemListsTheVersionsOfItsFilm)
{
    const QString url = QStringLiteral("catalog-v2://stream/s1");
    const qint64 row = addMirrorRow(url, QStringLiteral("stream:s1"), kProfile);
    items.insert(QStringLiteral("stream:s1"),
                 itemFrom(R"({"id":"stream:s1","metadata":{"tmdbId":603},"streams":[{"streamId":"s1","isPlayable":true}]})"));
    moviesByTmdb.insert(603, itemFrom(R"({"id":"movie:603","streams":[
        {"streamId":"s1","sourceName":"A","isPlayable":true},{"streamId":"s9","sourceName":"B","isPlayable":true}]})"));
    const std::optional<CatalogV2MovieVersionChoices> found = load(page(row, url));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->options.size(), 2);
    EXPECT_EQ(found->options.at(1).sourceItemId, QStringLiteral("movie:603"));
    EXPECT_EQ(finds, QList<qint64>{603});

    // A film without streams, or no TMDB id at all: the item's own streams.
    moviesByTmdb.insert(603, itemFrom(R"({"id":"movie:603","streams":[]})"));
    EXPECT_EQ(load(page(row, url))->options.size(), 1);
    // The item has no TMDB id any more, so the film is not looked up and the options keep the
    // item's own id. Neither stream says it is playable; dropping unplayable ones would leave an
    // empty page.
    items.insert(QStringLiteral("stream:s1"), itemFrom(R"({"id":"stream:s1","streams":[{"streamId":"s1"},{"streamId":"s4"}]})"));
    const std::optional<CatalogV2MovieVersionChoices> own = load(page(row, url));
    EXPECT_EQ(own->options.size(), 2) << "none playable: all are listed";
    EXPECT_EQ(own->options.at(0).sourceItemId, QStringLiteral("stream:s1"));
    // The first two loads each looked up 603, and the third made no lookup, hence two.
    EXPECT_EQ(finds.size(), 2);
}

// The hidden set mixes names and ids. Stream s1 goes by its name once trimmed, s2 by its id 40,
// and s4 because a playable stream remains, which leaves s3.
TEST_F(CatalogV2MovieVersionsLoaderTest, HiddenCategoriesAndUnplayableStreamsAreLeftOut)
{
    const QString url = QStringLiteral("catalog-v2://stream/s1");
    const qint64 row = addMirrorRow(url, QStringLiteral("movie:1"), kProfile);
    items.insert(QStringLiteral("movie:1"), itemFrom(R"({"id":"movie:1","streams":[
        {"streamId":"s1","categoryName":" Kids ","isPlayable":true},
        {"streamId":"s2","categoryId":"40","isPlayable":true},
        {"streamId":"s3","categoryName":"Cinema","isPlayable":true},
        {"streamId":"s4","categoryName":"Cinema","isPlayable":false}]})"));
    const std::optional<CatalogV2MovieVersionChoices> found = load(page(row, url), kProfile, {QStringLiteral("Kids"), QStringLiteral("40")});
    ASSERT_TRUE(found);
    ASSERT_EQ(found->options.size(), 1);
    EXPECT_EQ(found->options.at(0).streamUrl, QStringLiteral("catalog-v2://stream/s3"));
    EXPECT_FALSE(found->hasCurrent) << "the page's own stream is hidden";
    // Without a current version the index is still 0, so hasCurrent has to be checked before the
    // index is taken to mean the page's own stream.
    EXPECT_EQ(found->currentIndex, 0);
}

TEST(CatalogV2MovieVersionChoicesTest, EachStreamIsAnOptionAndAChannel)
{
    Channel movie;
    movie.id = 7;
    movie.name = QStringLiteral("Film");
    // The spaces test that addresses are compared trimmed; otherwise s2 would not be recognised as
    // the version the page already shows.
    movie.streamUrl = QStringLiteral(" catalog-v2://stream/s2 ");
    ChannelPlayback playback;
    playback.localPlaybackPath = QStringLiteral("/downloads/film.mkv");
    movie = movie.withPlayback(playback);
    CatalogV2StreamSummary unnamed = stream(QStringLiteral("s3"), QString(), QStringLiteral("VOD | Cinema"));
    unnamed.quality = QStringLiteral("4K");
    const CatalogV2MovieVersionChoices choices = Loader::buildChoices(
        QStringLiteral("p"), QStringLiteral("movie:1"), movie, {stream(QStringLiteral("s1"), QStringLiteral("A")), stream(QStringLiteral("s2"), QStringLiteral("B")), unnamed});
    ASSERT_EQ(choices.options.size(), 3);
    // The third stream has no source name, so its label is made from its position: index 2 gives
    // "Source 3". The itemId stays zero-based, the same number that keys channelsByIndex.
    EXPECT_EQ(choices.options.at(2).sourceLabel, QStringLiteral("Source 3"));
    EXPECT_EQ(choices.options.at(2).resolution, QStringLiteral("4K"));
    EXPECT_EQ(choices.options.at(2).itemId, 2);
    EXPECT_EQ(choices.options.at(0).title, QStringLiteral("Raw s1"));
    EXPECT_TRUE(choices.hasCurrent);
    EXPECT_EQ(choices.currentIndex, 1);
    EXPECT_EQ(choices.channelsByIndex.value(1), movie) << "the page's own version keeps its channel";
    const Channel other = choices.channelsByIndex.value(2);
    EXPECT_EQ(other.streamUrl, QStringLiteral("catalog-v2://stream/s3"));
    // The downloaded file belongs to s2. If s3 kept that path, choosing it would play the wrong
    // version, so the path is dropped while name and id stay those of the film.
    EXPECT_TRUE(other.localPlaybackPath().isEmpty());
    EXPECT_EQ(other.name, movie.name);
    EXPECT_EQ(other.id, movie.id);
    EXPECT_TRUE(Loader::isOtherVersion(other, movie));
    EXPECT_FALSE(Loader::isOtherVersion(choices.channelsByIndex.value(1), movie));
    EXPECT_EQ(choices.profileId, QStringLiteral("p"));
}

} // namespace
