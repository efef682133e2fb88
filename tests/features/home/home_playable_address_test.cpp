// A card of the stored home plays over a real database: the snapshot keeps a portal's film, episode or
// channel without the source's credentials, and the card plays its row's own address.
#include "features/home/data/home_playable_address.h"

#include "features/home/domain/home_snapshot.h"

#include "features/playlist/data/repository_database_fixture.h"

namespace {

// stored() writes a row with its full address and returns the card as the stored home keeps it,
// without credentials. played() then resolves that card against the same database and returns the
// address it would play.
class HomePlayableAddressTest : public RepositoryDatabaseTest {
protected:
    // The user name and password must be the ones written into the test addresses, since they are
    // what gets stripped from a card.
    HomePlayableAddressTest() { portal = addXtreamPlaylist(QStringLiteral("http://portal.test"), QStringLiteral("ann"), QStringLiteral("s3cret")); }

    // A row of the portal and its channel as the stored home keeps it.
    Channel stored(const QString &table, const QString &type, const QString &address)
    {
        // Any table other than movies and channels takes the episode branch. The row has to be
        // written before the MAX(id) query below can find it.
        if (table == u"movies")
            execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url) VALUES (?, ?, 'Alien', 'Films', ?)"),
                    {profileId, portal, address});
        else if (table == u"channels")
            execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, \"group\", stream_url) VALUES (?, ?, 'Une', 'TV', ?)"),
                    {profileId, portal, address});
        else
            addEpisode(address);
        Channel channel;
        channel.name = QStringLiteral("Stored");
        channel.itemType = type;
        channel.playlistId = portal;
        channel.streamUrl = address;
        channel.duration = type == u"CHANNEL" ? Channel::kLiveDuration : 0;
        // The row just inserted has the highest id of its table. The table name is joined into the
        // text because a placeholder can only stand for a value.
        const qint64 id = count(QStringLiteral("SELECT MAX(id) FROM ") + table);
        // An episode's row id goes into a field of its own, and the card's id keeps its default.
        if (type == u"EPISODE")
            channel.episodeId = id;
        else
            channel.id = id;
        return withoutSourceCredentials(channel);
    }
    // An episode needs a series and a season above it. One write job inserts all three in that
    // order, and each MAX(id) reads the parent inserted just before. The job may use this because
    // waitFor blocks until it is done.
    void addEpisode(const QString &address)
    {
        auto job = [this, address](DbSession &s) {
            s.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name) VALUES (?, ?, 'Harbour')"), {profileId, portal});
            const qint64 series = s.scalar(QStringLiteral("SELECT MAX(id) FROM series")).integer();
            s.execute(QStringLiteral("INSERT INTO seasons (profile_id, series_id, name, season_number) VALUES (?, ?, 'S1', 1)"), {profileId, series});
            const qint64 season = s.scalar(QStringLiteral("SELECT MAX(id) FROM seasons")).integer();
            s.execute(QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url) VALUES (?, ?, ?, 1, 'Pilot', ?)"),
                      {profileId, series, season, address});
        };
        ::waitFor(db->write(std::move(job)));
    }
    QString played(const Channel &channel) { return ::waitFor(withPlayableAddress(*db, profileId, channel)).streamUrl; }

    qint64 portal = 0;
};

} // namespace

TEST_F(HomePlayableAddressTest, AStoredCardOfAPortalPlaysItsRowsAddressWithTheCredentials)
{
    // The first three addresses carry the credentials as parts of the path, behind a movie or
    // series prefix or directly after the host. The last carries them as query parameters.
    const struct {
        const char *table;
        const char *type;
        const char *address;
    } cases[] = {
        {"movies", "MOVIE", "http://portal.test/movie/ann/s3cret/881.mkv"},
        {"episodes", "EPISODE", "http://portal.test/series/ann/s3cret/4401.mkv"},
        {"channels", "CHANNEL", "http://portal.test/ann/s3cret/12.ts"},
        {"movies", "MOVIE", "http://portal.test/get.php?username=ann&password=s3cret&id=9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        const Channel card = stored(QString::fromLatin1(c.table), QString::fromLatin1(c.type), QString::fromLatin1(c.address));
        // Without this check the next one could pass for the wrong reason: an address that still
        // held its credentials would be kept as it is, and the row never consulted.
        ASSERT_FALSE(card.streamUrl.contains(u"s3cret")) << "the stored home holds no credentials";
        EXPECT_EQ(played(card), QString::fromLatin1(c.address));
    }
}

TEST_F(HomePlayableAddressTest, ARowFoundAgainByItsAddressOrNoneKeepsWhatCanPlay)
{
    Channel renumbered = stored(QStringLiteral("movies"), QStringLiteral("MOVIE"), QStringLiteral("http://portal.test/movie/ann/s3cret/77.mkv"));
    // A refresh wrote the source's rows anew: the card's id now names another film.
    stored(QStringLiteral("movies"), QStringLiteral("MOVIE"), QStringLiteral("http://portal.test/movie/ann/s3cret/78.mkv"));
    // The pattern matches only the first film, so the second keeps its id.
    execute(QStringLiteral("UPDATE movies SET id = id + 100 WHERE stream_url LIKE '%77.mkv'"));
    // If the two films got ids 1 and 2, the update moved the first to 101, and the card now says
    // 2, the row of 78.mkv. Trusting the id would play the wrong film, so the row must be found by
    // the card's address.
    renumbered.id += 1;
    EXPECT_EQ(played(renumbered), QStringLiteral("http://portal.test/movie/ann/s3cret/77.mkv"));

    Channel withCredentials = renumbered;
    // No row holds 99.mkv, and the card's id still names the row of 78.mkv. The expected address
    // can therefore come only from the card itself.
    withCredentials.streamUrl = QStringLiteral("http://portal.test/movie/ann/s3cret/99.mkv");
    EXPECT_EQ(played(withCredentials), withCredentials.streamUrl) << "an address that can play is kept";
    Channel unknown = renumbered;
    // This address matches no row and belongs to another host. The card comes back unchanged,
    // although its id still names an existing film.
    unknown.streamUrl = QStringLiteral("http://elsewhere.test/movie/1.mkv");
    EXPECT_EQ(played(unknown), unknown.streamUrl);
}
