// The film a home card opens its detail page with, against the development backend's catalogue.
#include "features/home/data/home_movie_detail_channel.h"

#include "features/home/home_catalog_fixture.h"

namespace {

// The tests build a card with film(), send it through resolved() and compare the answer with the
// card. catalogueRequests() shows whether the backend was asked, and mirroredRow() whether the
// film now has a catalogue row in the movies table.
class HomeMovieDetailChannelTest : public HomeCatalogTest {
protected:
    HomeMovieDetailChannelTest()
    {
        // The first request publishes the portal's catalogue.
        ::waitFor(catalog->listItems({.limit = 1, .profileId = backendProfile}));
    }

    // Playlist 0 marks a card that doesn't point at a row of its own. The id's sign doesn't decide
    // it: id 9 with playlist 0 is looked up below just as id -3 is.
    static Channel film(qint64 id, qint64 playlist, const QString &name, const QString &streamUrl)
    {
        Channel channel;
        channel.id = id;
        channel.playlistId = playlist;
        channel.name = name;
        channel.streamUrl = streamUrl;
        channel.itemType = QStringLiteral("MOVIE");
        return channel;
    }
    QString catalogueStream(const QString &stream) const { return QStringLiteral("catalog-v2://stream/") + backendSource + u':' + stream; }
    // Without a backend argument the fixture's profile is used, so passing nullopt can't stand for
    // a missing profile. A test of that case has to pass a blank string.
    Channel resolved(const Channel &key, std::optional<QString> backend = std::nullopt)
    {
        return ::waitFor(detail.resolve(key, profileId, backend ? backend : std::optional(backendProfile)));
    }
    // A film can be looked up through the item list or by its stream, so both paths are counted.
    int catalogueRequests() const { return proxy.count("GET", kItemsPath) + proxy.count("GET", kStreamItemPath); }
    // Gives 1 for a row that carries a catalogue item id and 0 for a plain local row or an unknown
    // id.
    qint64 mirroredRow(qint64 id)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE id = ? AND catalog_v2_item_id IS NOT NULL"), {id});
    }

    // This initializer runs before the constructor's body and before SetUp(), so the base fixture
    // must have filled db and catalog in its own constructor.
    HomeMovieDetailChannel detail{*db, catalog.get(), &movieMirror};
};

} // namespace

TEST_F(HomeMovieDetailChannelTest, CardsThatAreTheirOwnRowOrNoFilmAskNothing)
{
    const qint64 local = addMovie(QStringLiteral("Local"), QStringLiteral("http://provider.test/movie/local.mp4"));
    const qint64 mirrored = addMovie(QStringLiteral("Mirrored"), catalogueStream(QStringLiteral("4")));
    // Ties the row to stream 4 of the source. The card below has this row's id and that stream's
    // address, so it already is its own row.
    execute(QStringLiteral("UPDATE movies SET catalog_v2_stream_id = ? WHERE id = ?"), {backendSource + QStringLiteral(":4"), mirrored});
    Channel live = film(5, playlistId, QStringLiteral("News"), QStringLiteral("http://provider.test/live/5.ts"));
    live.itemType = QStringLiteral("CHANNEL");
    // With a negative id, playlist 0 and no address, this card looks like one without a row. Its
    // type and live duration are what show that it is no film.
    Channel liveOfOtherType = film(-6, 0, QStringLiteral("Radio"), {});
    liveOfOtherType.itemType = QStringLiteral("AUDIO");
    liveOfOtherType.duration = Channel::kLiveDuration;
    // The constructor has already sent a request, so the final count is compared with this value
    // and not with zero.
    const int before = catalogueRequests();

    for (const Channel &key : {film(local, playlistId, QStringLiteral("Local"), QStringLiteral("http://provider.test/movie/local.mp4")),
                               film(mirrored, playlistId, QStringLiteral("Mirrored"), catalogueStream(QStringLiteral("4"))), live, liveOfOtherType})
        EXPECT_EQ(resolved(key), key) << key.name.toStdString();
    // The next test finds a film for this same id and stream, so here the blank profile is what
    // stops the lookup.
    const Channel unsigned_ = film(-3, 0, QStringLiteral("Played"), catalogueStream(QStringLiteral("4")));
    EXPECT_EQ(resolved(unsigned_, QStringLiteral(" ")), unsigned_) << "no backend profile";
    EXPECT_EQ(catalogueRequests(), before);
}

TEST_F(HomeMovieDetailChannelTest, AFilmWithoutRowIsFoundByItsStreamItsProviderStreamIdOrItsNameAndMirrored)
{
    Channel played = film(-3, 0, QStringLiteral("Played"), catalogueStream(QStringLiteral("4")));
    played.isFavorite = true;
    ChannelPlayback downloaded;
    downloaded.localPlaybackPath = QStringLiteral("/downloads/4.mkv");
    played = played.withPlayback(downloaded);
    const Channel byStream = resolved(played);
    EXPECT_GT(byStream.id, 0);
    EXPECT_EQ(mirroredRow(byStream.id), 1);
    EXPECT_EQ(byStream.streamUrl, played.streamUrl) << "the card's own address is kept";
    EXPECT_TRUE(byStream.isFavorite);
    EXPECT_EQ(byStream.localPlaybackPath(), QStringLiteral("/downloads/4.mkv"));

    // The last part of this address, 4.mkv, gives the provider's stream id 4. That leads to the
    // film found above by its catalogue stream, and resolving it again must reuse its row instead
    // of adding a second one.
    const Channel byProviderId = resolved(film(-4, 0, QStringLiteral("Xtream"), QStringLiteral("http://portal.test/movie/u/p/4.mkv")));
    EXPECT_EQ(byProviderId.id, byStream.id) << "the same catalogue film, the same row";

    // With no address, the name is all there is to search by. The spaces around it must not
    // prevent the match.
    const Channel byName = resolved(film(9, 0, QStringLiteral(" Colour Bars Forever (2023) "), {}));
    EXPECT_GT(byName.id, 0);
    EXPECT_EQ(mirroredRow(byName.id), 1);
    EXPECT_TRUE(byName.streamUrl.startsWith(QStringLiteral("catalog-v2://stream/"))) << "a card without address takes the catalogue's";
}

TEST_F(HomeMovieDetailChannelTest, AFailingOrSilentCatalogueGivesTheCardBack)
{
    const Channel unknown = film(-7, 0, QStringLiteral("Nobody has this film"), QStringLiteral("http://other.test/a.mkv"));
    EXPECT_EQ(resolved(unknown), unknown);
    // A search hit alone is not enough: the title found must be the card's title, not just begin
    // with it.
    const Channel anotherTitle = film(8, 0, QStringLiteral("Colour Bars"), {});
    EXPECT_EQ(resolved(anotherTitle), anotherTitle) << "the search hit 'Colour Bars Forever (2023)' is another film";

    // The card below resolves in the previous test, so the failing stream request is the only
    // reason it comes back unchanged here. The error must not reach the caller.
    proxy.fail("GET", kStreamItemPath, 500);
    const Channel played = film(-3, 0, QStringLiteral("Played"), catalogueStream(QStringLiteral("4")));
    EXPECT_EQ(resolved(played), played);
    // Covers all three lookups of this test: none of them may leave a mirrored row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE catalog_v2_item_id IS NOT NULL")), 0);
}
