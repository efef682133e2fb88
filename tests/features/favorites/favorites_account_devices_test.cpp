// Two installations of one account against the development backend: a favourite added or removed on
// one reaches the other at its sync, changes made while the backend is out of reach (or before the
// profile was linked, or while the account's list is on its way) go up later, of two edits of one
// favourite the later one stays on both, and an add the backend refuses is sent a bounded number of
// times and gives way to a removal made elsewhere.
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/data/sync/favorites_sync.h"

#include "core/config/storage_keys.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/movies_table.h"
#include "core/errors/http_client_error.h"

#include "account_player_home.h"
#include "backend_fault_proxy.h"

#include <QJsonArray>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString kChannel = QStringLiteral("CHANNEL");
const QString kMovie = QStringLiteral("MOVIE");

// A home whose source has the same channel and film as the other's, under row ids of its own.
struct FavoritesHome : AccountPlayerHome {
    FavoritesHome(const QString &apiBaseUrl, const QString &backendProfileId, const QString &token)
        : AccountPlayerHome(apiBaseUrl, backendProfileId, token)
    {
        auto job = [profile = localProfileId, playlist = playlistId](DbSession &s) {
            s.insert(ChannelsCompanion::insert(profile, playlist, QStringLiteral("Filler"), QStringLiteral("http://m3u.test/filler.ts")));
            const qint64 channel = s.insert(ChannelsCompanion::insert(profile, playlist, QStringLiteral("Arte"), QStringLiteral("http://m3u.test/arte.ts")));
            MoviesCompanion movie = MoviesCompanion::insert(profile, playlist, QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/881.mkv"));
            movie.tmdbId = std::optional<QString>(QStringLiteral("603"));
            return std::pair{channel, s.insert(movie)};
        };
        std::tie(channelId, movieId) = ::waitFor(db->write(std::move(job)));
    }
    ~FavoritesHome() { ::waitFor(favorites.drainBackgroundWork()); }

    void add(qint64 itemId, const QString &name, const QString &type)
    {
        ::waitFor(favorites.addFavorite(QString::number(itemId), name, type, profileId));
        ::waitFor(favorites.drainBackgroundWork());
        clock.advance(1s);
    }
    void remove(qint64 itemId, const QString &type)
    {
        ::waitFor(favorites.removeFavorite(QString::number(itemId), type, profileId));
        ::waitFor(favorites.drainBackgroundWork());
    }
    bool sync() { return ::waitFor(favorites.syncFavorites(profileId)); }
    bool isFavorite(qint64 itemId, const QString &type) { return ::waitFor(favorites.isFavorite(QString::number(itemId), type, profileId)); }
    QString storedName(const QString &type)
    {
        auto read = [type](DbSession &s) { return s.scalar(QStringLiteral("SELECT group_concat(item_name) FROM favorites WHERE item_type = ?"), {type}); };
        return ::waitFor(db->read(std::move(read))).toText();
    }
    QStringList pending(const QString &backendProfileId) const
    {
        return preferences.getStringList(StorageKeys::favoritesPendingAdds(backendProfileId)).value_or(QStringList())
             + preferences.getStringList(StorageKeys::favoritesPendingRemovals(backendProfileId)).value_or(QStringList());
    }

    FavoritesBackendClient client{*backend, session};
    FavoritesSync sync_{{.db = *db, .preferences = preferences, .backend = client, .clock = clock, .ensureBackendId = {}}};
    FavoritesRepository favorites{*db, clock, &sync_};
    qint64 channelId = 0;
    qint64 movieId = 0;
};

// The status a refused call was answered with; none when the backend took it.
std::optional<int> refusalOf(const DevBackendAccount &caller, const QByteArray &method, const QString &path, const QJsonObject &body = {})
{
    try {
        caller.call(method, path, body);
        return std::nullopt;
    } catch (const HttpClientError &error) {
        return error.statusCode().value_or(0);
    }
}

class FavoritesAccountDevicesTest : public AccountDevicesTest {
protected:
    std::unique_ptr<FavoritesHome> install(const QString &apiBaseUrl = {})
    {
        return std::make_unique<FavoritesHome>(apiBaseUrl.isEmpty() ? s_backend->apiBaseUrl() : apiBaseUrl, backendProfileId,
                                               account.accessToken);
    }
};

} // namespace

TEST_F(FavoritesAccountDevicesTest, AFavouriteAddedOnOneAppearsOnTheOther)
{
    const auto desk = install();
    const auto tv = install();
    desk->add(desk->channelId, QStringLiteral("Arte"), kChannel);
    desk->add(desk->movieId, QStringLiteral("The Matrix"), kMovie);
    EXPECT_TRUE(desk->pending(backendProfileId).isEmpty()) << "the backend took both";

    EXPECT_TRUE(tv->sync());
    EXPECT_TRUE(tv->isFavorite(tv->channelId, kChannel));
    EXPECT_TRUE(tv->isFavorite(tv->movieId, kMovie));
    const QList<Channel> channels = ::waitFor(tv->favorites.getFavoriteChannels(tv->profileId));
    ASSERT_EQ(channels.size(), 1);
    EXPECT_EQ(channels.first().id, tv->channelId);
}

// Releasing the repository waits on it: a sync left running as the app closes would end on freed objects.
TEST_F(FavoritesAccountDevicesTest, TheRepositoryDrainsOnlyOnceASyncUnderWayHasEnded)
{
    const auto desk = install();
    desk->add(desk->channelId, QStringLiteral("Arte"), kChannel);
    const auto tv = install();

    QCoro::Task<bool> sync = tv->favorites.syncFavorites(tv->profileId);
    const auto drained = SharedTask<>::start(tv->favorites.drainBackgroundWork());
    EXPECT_FALSE(drained.isDone());
    EXPECT_TRUE(::waitFor(std::move(sync)));
    EXPECT_TRUE(drained.isDone());
    EXPECT_TRUE(tv->isFavorite(tv->channelId, kChannel));
}

TEST_F(FavoritesAccountDevicesTest, ARemovalOnOneDisappearsOnTheOtherAndDoesNotComeBack)
{
    const auto desk = install();
    const auto tv = install();
    desk->add(desk->channelId, QStringLiteral("Arte"), kChannel);
    desk->add(desk->movieId, QStringLiteral("The Matrix"), kMovie);
    ASSERT_TRUE(tv->sync());

    tv->remove(tv->movieId, kMovie);
    EXPECT_TRUE(tv->pending(backendProfileId).isEmpty()) << "the backend took the removal";
    EXPECT_TRUE(desk->sync());
    EXPECT_FALSE(desk->isFavorite(desk->movieId, kMovie));
    EXPECT_TRUE(desk->isFavorite(desk->channelId, kChannel));
    tv->sync();
    EXPECT_FALSE(tv->isFavorite(tv->movieId, kMovie));
    EXPECT_TRUE(tv->isFavorite(tv->channelId, kChannel));
}

// The matchers of two homes gave one film two TMDB ids: it stays one favourite on each, and one removal
// takes it off both.
TEST_F(FavoritesAccountDevicesTest, AFilmMatchedToTwoTmdbIdsIsOneFavouriteThatOneRemovalTakesOffBoth)
{
    const auto desk = install();
    const auto tv = install();
    ::waitFor(tv->db->write([movie = tv->movieId](DbSession &s) {
        s.execute(QStringLiteral("UPDATE movies SET tmdb_id = '604' WHERE id = ?"), {movie});
    }));
    desk->add(desk->movieId, QStringLiteral("The Matrix"), kMovie);
    tv->add(tv->movieId, QStringLiteral("The Matrix"), kMovie);
    ASSERT_TRUE(desk->sync());
    ASSERT_TRUE(tv->sync());
    EXPECT_EQ(::waitFor(desk->favorites.getFavoriteMovies(desk->profileId)).size(), 1u);
    EXPECT_EQ(::waitFor(tv->favorites.getFavoriteMovies(tv->profileId)).size(), 1u);

    desk->remove(desk->movieId, kMovie);
    ASSERT_TRUE(tv->sync());
    EXPECT_FALSE(tv->isFavorite(tv->movieId, kMovie));
    ASSERT_TRUE(desk->sync());
    EXPECT_FALSE(desk->isFavorite(desk->movieId, kMovie));
}

TEST_F(FavoritesAccountDevicesTest, ChangesMadeWhileTheBackendIsOutOfReachGoUpLaterAndAreNotUndone)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();
    desk->add(desk->channelId, QStringLiteral("Arte"), kChannel);
    ASSERT_TRUE(tv->sync());

    proxy.fail("POST", "/api/favorites.*", 503);
    proxy.fail("DELETE", "/api/favorites/.*", 503);
    proxy.fail("GET", "/api/favorites/.*", 503);
    desk->add(desk->movieId, QStringLiteral("The Matrix"), kMovie);
    desk->remove(desk->channelId, kChannel);
    const QStringList pending = desk->pending(backendProfileId);
    EXPECT_TRUE(pending.contains(QStringLiteral("MOVIE::tmdb:603")));
    EXPECT_TRUE(pending.contains(QStringLiteral("CHANNEL::url:http://m3u.test/arte.ts")));
    EXPECT_FALSE(desk->sync());
    EXPECT_TRUE(desk->isFavorite(desk->movieId, kMovie));

    // The backend still lists the channel and lacks the film: the next sync must neither bring the
    // channel back nor drop the film.
    proxy.heal();
    desk->sync();
    EXPECT_TRUE(desk->pending(backendProfileId).isEmpty());
    EXPECT_TRUE(desk->isFavorite(desk->movieId, kMovie));
    EXPECT_FALSE(desk->isFavorite(desk->channelId, kChannel));
    EXPECT_TRUE(tv->sync());
    EXPECT_TRUE(tv->isFavorite(tv->movieId, kMovie));
    EXPECT_FALSE(tv->isFavorite(tv->channelId, kChannel));
}

// The account's full list is read before a change here and arrives after it; the change's own request
// lands before the list does, or fails until the merge is over. The merge must not take a film added
// meanwhile for one the account dropped, nor bring back a channel removed meanwhile.
TEST_F(FavoritesAccountDevicesTest, AChangeMadeWhileTheAccountsListIsOnItsWayStays)
{
    for (const bool adding : {true, false}) {
        for (const bool requestLands : {true, false}) {
            SCOPED_TRACE(std::string(adding ? "an add" : "a removal") + (requestLands ? ", its request landing first" : ", its request failing"));
            BackendFaultProxy proxy(s_backend->port());
            const DevBackendAccount owner(*s_backend);
            const QString profile = owner.addProfile(QStringLiteral("Main"));
            const auto tv = std::make_unique<FavoritesHome>(s_backend->apiBaseUrl(), profile, owner.accessToken);
            tv->add(tv->channelId, QStringLiteral("Arte"), kChannel);
            const auto desk = std::make_unique<FavoritesHome>(proxy.apiBaseUrl(), profile, owner.accessToken);
            ASSERT_TRUE(desk->sync());

            proxy.holdAnswers("GET", "/api/favorites/.*");
            QCoro::Task<bool> sync = desk->favorites.syncFavorites(desk->profileId);
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.heldAnswers() == 1; }));
            const std::string method = adding ? "POST" : "DELETE";
            if (!requestLands)
                proxy.fail(method, "/api/favorites.*", 503);
            const int sent = proxy.answered(method, "/api/favorites.*");
            if (adding)
                ::waitFor(desk->favorites.addFavorite(QString::number(desk->movieId), QStringLiteral("The Matrix"), kMovie, desk->profileId));
            else
                ::waitFor(desk->favorites.removeFavorite(QString::number(desk->channelId), kChannel, desk->profileId));
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.answered(method, "/api/favorites.*") > sent; }));
            if (requestLands)
                ASSERT_TRUE(QTest::qWaitFor([&] { return desk->pending(profile).isEmpty(); }));
            proxy.releaseAnswers();
            ::waitFor(std::move(sync));
            EXPECT_EQ(desk->isFavorite(desk->movieId, kMovie), adding);
            EXPECT_EQ(desk->isFavorite(desk->channelId, kChannel), adding);

            proxy.heal();
            desk->sync();
            ::waitFor(desk->favorites.drainBackgroundWork());
            tv->sync();
            EXPECT_EQ(tv->isFavorite(tv->movieId, kMovie), adding) << "the other home follows";
            EXPECT_EQ(tv->isFavorite(tv->channelId, kChannel), adding);
        }
    }
}

TEST_F(FavoritesAccountDevicesTest, OfTwoEditsOfOneFavouriteTheLaterStaysOnBoth)
{
    const auto desk = install();
    const auto tv = install();
    desk->add(desk->movieId, QStringLiteral("Matrix"), kMovie);
    ASSERT_TRUE(tv->sync());
    desk->add(desk->movieId, QStringLiteral("Matrix (1999)"), kMovie);
    // The second device still holds the first version: its edit meets a conflict and is sent again.
    tv->add(tv->movieId, QStringLiteral("The Matrix"), kMovie);
    EXPECT_TRUE(tv->pending(backendProfileId).isEmpty());

    desk->sync();
    EXPECT_EQ(desk->storedName(kMovie), QStringLiteral("The Matrix"));
    tv->sync();
    EXPECT_EQ(tv->storedName(kMovie), QStringLiteral("The Matrix"));
}

TEST_F(FavoritesAccountDevicesTest, TheBackendServesAProfileOnlyToItsAccountAndBoundsItsBatches)
{
    DevBackendAccount other{*s_backend};
    const QJsonObject favorite{{QStringLiteral("profileId"), backendProfileId},
                               {QStringLiteral("itemType"), kMovie},
                               {QStringLiteral("itemId"), QStringLiteral("tmdb:603")},
                               {QStringLiteral("itemName"), QStringLiteral("The Matrix")}};
    EXPECT_EQ(refusalOf(other, "POST", QStringLiteral("/favorites"), favorite), 404) << "answered as a missing profile";
    EXPECT_EQ(refusalOf(other, "GET", QStringLiteral("/favorites/") + backendProfileId + QStringLiteral("/sync")), 404)
        << "answered as a missing profile";
    EXPECT_EQ(account.call("POST", QStringLiteral("/favorites"), favorite).toObject().value(QStringLiteral("version")).toInt(), 1);

    QJsonArray tooMany;
    for (int i = 0; i <= 200; ++i)
        tooMany.append(QJsonObject{{QStringLiteral("itemType"), kMovie}, {QStringLiteral("itemId"), QStringLiteral("tmdb:%1").arg(i)}});
    const QJsonObject batch{{QStringLiteral("inserts"), QJsonArray()}, {QStringLiteral("deletes"), tooMany}};
    EXPECT_EQ(refusalOf(account, "POST", QStringLiteral("/favorites/") + backendProfileId + QStringLiteral("/batch"), batch), 400)
        << "a batch holds at most 200 deletes";
}

// The profile is linked by name to a backend profile that already holds favourites: what was added
// here before goes up instead of being taken for a favourite the account dropped.
TEST_F(FavoritesAccountDevicesTest, AFavouriteAddedBeforeTheProfileIsLinkedGoesUpWhenTheLinkIsMade)
{
    const auto tv = install();
    tv->add(tv->channelId, QStringLiteral("Arte"), kChannel);
    const auto desk = install();
    ::waitFor(desk->db->write([](DbSession &s) { s.execute(QStringLiteral("UPDATE profiles SET backend_id = NULL")); }));
    desk->add(desk->movieId, QStringLiteral("The Matrix"), kMovie);
    EXPECT_TRUE(desk->pending(backendProfileId).isEmpty()) << "no backend profile to queue it for yet";

    ::waitFor(desk->db->write([id = backendProfileId](DbSession &s) { s.execute(QStringLiteral("UPDATE profiles SET backend_id = ?"), {id}); }));
    desk->sync();
    EXPECT_TRUE(desk->isFavorite(desk->movieId, kMovie));
    EXPECT_TRUE(desk->isFavorite(desk->channelId, kChannel));
    EXPECT_TRUE(desk->pending(backendProfileId).isEmpty());
    EXPECT_TRUE(tv->sync());
    EXPECT_TRUE(tv->isFavorite(tv->movieId, kMovie));
}

TEST_F(FavoritesAccountDevicesTest, ARefusedAddIsSentABoundedNumberOfTimesAndARemovalMadeElsewhereWins)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();
    tv->add(tv->channelId, QStringLiteral("Arte"), kChannel);
    ASSERT_TRUE(desk->sync());

    proxy.fail("POST", "/api/favorites", 400);
    desk->add(desk->movieId, QStringLiteral("The Matrix"), kMovie);
    for (int run = 0; run < FavoritesOutbox::kMaxAddRefusals + 2; ++run)
        desk->sync();
    EXPECT_EQ(proxy.count("POST", "/api/favorites"), FavoritesOutbox::kMaxAddRefusals);
    EXPECT_TRUE(desk->isFavorite(desk->movieId, kMovie)) << "a refused add is kept on the device that made it";

    tv->add(tv->movieId, QStringLiteral("The Matrix"), kMovie);
    tv->remove(tv->movieId, kMovie);
    desk->sync();
    EXPECT_FALSE(desk->isFavorite(desk->movieId, kMovie)) << "the removal made elsewhere wins";
    EXPECT_TRUE(desk->isFavorite(desk->channelId, kChannel));
    EXPECT_TRUE(desk->pending(backendProfileId).isEmpty());
}
