// Two installations of one account against the development backend: what one watches, removes or
// changes in its history reaches the other at its sync, and the later change of an item wins.
#include "features/history/history_installation.h"

#include "core/errors/http_client_error.h"

#include "backend_fault_proxy.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kFilm = QStringLiteral("tmdb:603");
const QString kMovie = QStringLiteral("MOVIE");

using Installation = HistoryInstallation;

// The installations made here share one backend profile and one account's token, so what passes
// between them goes through the backend.
class HistoryAccountDevicesTest : public AccountDevicesTest {
protected:
    // With no address the installation talks to the backend directly; a test passes a proxy's
    // address for the home whose requests it wants to fail or hold.
    std::unique_ptr<Installation> install(const QString &apiBaseUrl = {})
    {
        return std::make_unique<Installation>(apiBaseUrl.isEmpty() ? s_backend->apiBaseUrl() : apiBaseUrl, backendProfileId,
                                              account.accessToken);
    }
};

} // namespace

TEST_F(HistoryAccountDevicesTest, AFilmWatchedToTheMiddleOnOneResumesThereOnTheOther)
{
    const auto desk = install();
    const auto tv = install();
    desk->watch(kFilm, 4080);

    // The result says whether the sync brought changes: true for the first, false for the second,
    // which finds nothing new.
    EXPECT_TRUE(tv->sync());
    EXPECT_EQ(tv->continueWatching(), QStringList{kFilm});
    EXPECT_EQ(tv->positionOf(kFilm), 4080);
    EXPECT_FALSE(tv->sync()) << "nothing new since its cursor";

    // Played on further on the second, the first follows.
    tv->watch(kFilm, 5000);
    EXPECT_TRUE(desk->sync());
    EXPECT_EQ(desk->positionOf(kFilm), 5000);
}

TEST_F(HistoryAccountDevicesTest, ARemovalOnOneDisappearsOnTheOther)
{
    const auto desk = install();
    const auto tv = install();
    desk->watch(kFilm, 4080);
    // A second film that stays, so the checks show that one entry was removed and not the whole
    // list.
    desk->watch(QStringLiteral("tmdb:604"), 60);
    ASSERT_TRUE(tv->sync());

    EXPECT_EQ(::waitFor(tv->history->removeFromHistory(kFilm, kMovie, tv->profileId)), 1);
    ::waitFor(tv->history->drainBackgroundWork());
    // The removal is sent in the background, so the queue is read after draining; an entry would
    // stay in it if the request had failed.
    EXPECT_TRUE(tv->history->pendingRemovals(backendProfileId).isEmpty()) << "the backend took the removal";

    EXPECT_TRUE(desk->sync());
    EXPECT_EQ(desk->positionOf(kFilm), std::nullopt);
    EXPECT_EQ(desk->continueWatching(), QStringList{QStringLiteral("tmdb:604")});
    // The home's own removal is not news to it, so this sync brings no change.
    EXPECT_FALSE(tv->sync());
    EXPECT_EQ(tv->continueWatching(), QStringList{QStringLiteral("tmdb:604")}) << "the removed film does not come back";
}

TEST_F(HistoryAccountDevicesTest, ConflictingChangesEndWithTheLaterOneOnBoth)
{
    const auto desk = install();
    const auto tv = install();
    desk->watch(kFilm, 100);
    ASSERT_TRUE(tv->sync());

    // Both change the film from the same version; the second push finds a newer version and wins,
    // being the later change.
    desk->watch(kFilm, 200);
    tv->watch(kFilm, 300);
    EXPECT_TRUE(desk->sync());
    // The first home's own last save was 200, so its sync has to replace a local change with the
    // later one.
    EXPECT_EQ(desk->positionOf(kFilm), 300);
    // The return value is left unchecked here, as only the final position matters.
    tv->sync();
    EXPECT_EQ(tv->positionOf(kFilm), 300);
}

TEST_F(HistoryAccountDevicesTest, WithTheBackendDownLocalWorkStaysAndIsSentLater)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    // This home bypasses the proxy, so it can still read what the account really holds.
    const auto tv = install();
    desk->watch(kFilm, 4080);
    desk->watch(QStringLiteral("tmdb:604"), 60);
    ASSERT_TRUE(tv->sync());

    // Removing, saving and reading each fail, so neither the background sends nor the sync can get
    // through.
    proxy.fail("DELETE", "/api/history/.*", 503);
    proxy.fail("POST", "/api/history.*", 503);
    proxy.fail("GET", "/api/history/.*", 503);
    EXPECT_EQ(::waitFor(desk->history->removeFromHistory(kFilm, kMovie, desk->profileId)), 1);
    desk->watch(QStringLiteral("tmdb:605"), 900);
    ::waitFor(desk->history->drainBackgroundWork());
    EXPECT_FALSE(desk->sync());
    // A waiting removal is kept as type, two colons and item id.
    EXPECT_EQ(desk->history->pendingRemovals(backendProfileId), QStringList{QStringLiteral("MOVIE::tmdb:603")});
    // The local list shows both changes at once: the film just played comes first, and the removed
    // one is gone although the backend still has it.
    EXPECT_EQ(desk->continueWatching(), (QStringList{QStringLiteral("tmdb:605"), QStringLiteral("tmdb:604")}));

    proxy.heal();
    // One sync after the backend is back sends both the waiting removal and the film saved
    // meanwhile; the other home then sees the two together.
    desk->sync();
    EXPECT_EQ(desk->history->pendingRemovals(backendProfileId), QStringList());
    EXPECT_TRUE(tv->sync());
    EXPECT_EQ(tv->continueWatching(), (QStringList{QStringLiteral("tmdb:605"), QStringLiteral("tmdb:604")}));
}

// The account's whole history, or its episode list, is read before a change here and arrives after it;
// the change's own request lands before the list does, or fails until the merge is over. The merge must
// not take a film or an episode played meanwhile for one the account dropped, nor bring back one
// removed meanwhile.
TEST_F(HistoryAccountDevicesTest, AChangeMadeWhileTheAccountsListIsOnItsWayStays)
{
    // Four rounds: a save or a removal, each with its request reaching the backend or failing.
    for (const bool saving : {true, false}) {
        for (const bool requestLands : {true, false}) {
            SCOPED_TRACE(std::string(saving ? "a save" : "a removal") + (requestLands ? ", its request landing first" : ", its request failing"));
            BackendFaultProxy proxy(s_backend->port());
            // A new account for each round, so nothing left by the round before can appear in its
            // lists.
            const DevBackendAccount owner(*s_backend);
            const QString profile = owner.addProfile(QStringLiteral("Main"));
            const auto tv = std::make_unique<Installation>(s_backend->apiBaseUrl(), profile, owner.accessToken);
            tv->watch(kFilm, 4080);
            ::waitFor(tv->episodes->saveEpisodeProgress(tv->localProfileId, tv->firstEpisode, 600, 3000));
            ::waitFor(tv->episodes->syncEpisodeWatchProgress(tv->profileId));
            ::waitFor(tv->episodeSync->drainBackgroundWork());
            const auto desk = std::make_unique<Installation>(proxy.apiBaseUrl(), profile, owner.accessToken);
            // The home first takes over the film and the first episode, so there is something to
            // remove and the later merge meets rows it already knows.
            desk->settle();
            ::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId));

            proxy.holdAnswers("GET", "/api/history/.*");
            // The task is kept and not awaited yet: the sync has to stay open while the change is
            // made, and it is awaited after the answer is released.
            QCoro::Task<bool> sync = desk->history->syncHistory(desk->profileId);
            // Waiting for the held answer makes sure the list was requested before the change;
            // otherwise the list could already contain it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.heldAnswers() == 1; }));
            if (!requestLands)
                proxy.fail(saving ? "POST" : "DELETE", "/api/history.*", 503);
            const std::string method = saving ? "POST" : "DELETE";
            // Counted before the change, so that the wait below recognises the change's own
            // request by the number going up.
            const int sent = proxy.answered(method, "/api/history.*");
            if (saving)
                desk->watch(QStringLiteral("tmdb:604"), 60);
            else
                EXPECT_EQ(::waitFor(desk->history->removeFromHistory(kFilm, kMovie, desk->profileId)), 1);
            // The change's request must be answered, with success or with 503, before the list is
            // let through; this order is the case being tested.
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.answered(method, "/api/history.*") > sent; }));
            proxy.releaseAnswers();
            ::waitFor(std::move(sync));
            // After a save the new film stands before the old one. After a removal nothing is
            // left, as the old film was the only entry.
            EXPECT_EQ(desk->continueWatching(), saving ? (QStringList{QStringLiteral("tmdb:604"), kFilm}) : QStringList());

            // The same sequence for the episode list, which has its own endpoint and its own
            // queues.
            proxy.holdAnswers("GET", "/api/episode-watch-progress/.*");
            QCoro::Task<bool> episodes = desk->episodes->syncEpisodeWatchProgress(desk->profileId);
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.heldAnswers() == 1; }));
            if (!requestLands)
                proxy.fail(saving ? "POST" : "DELETE", "/api/episode-watch-progress.*", 503);
            const int episodeSent = proxy.answered(method, "/api/episode-watch-progress.*");
            if (saving)
                ::waitFor(desk->episodes->saveEpisodeProgress(desk->localProfileId, desk->secondEpisode, 900, 3000));
            else
                ::waitFor(desk->episodes->removeEpisodeProgress(desk->firstEpisode, desk->localProfileId));
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.answered(method, "/api/episode-watch-progress.*") > episodeSent; }));
            // The proxy counts an answer before the home has dealt with it, so a request that
            // lands also needs its queue to empty. A failing one stays queued, and waiting for it
            // would time out.
            if (requestLands)
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    return desk->episodeSync->pendingPushes(profile).isEmpty() && desk->episodeSync->pendingRemovals(profile).isEmpty();
                }));
            proxy.releaseAnswers();
            ::waitFor(std::move(episodes));
            // One flag fits both checks: after a save both episodes have progress, while after a
            // removal the second was never played and the first is gone.
            EXPECT_EQ(::waitFor(desk->episodes->getEpisodeProgress(desk->secondEpisode, desk->localProfileId)).has_value(), saving);
            EXPECT_EQ(::waitFor(desk->episodes->getEpisodeProgress(desk->firstEpisode, desk->localProfileId)).has_value(), saving);

            proxy.heal();
            // This home goes first, so that requests which failed during the round are sent before
            // the other home reads the account.
            desk->settle();
            ::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId));
            ::waitFor(desk->episodeSync->drainBackgroundWork());
            tv->settle();
            ::waitFor(tv->episodes->syncEpisodeWatchProgress(tv->profileId));
            EXPECT_EQ(tv->continueWatching(), desk->continueWatching()) << "the other home follows";
            EXPECT_EQ(::waitFor(tv->episodes->getEpisodeProgress(tv->firstEpisode, tv->localProfileId)).has_value(), saving);
        }
    }
}

TEST_F(HistoryAccountDevicesTest, AnEditWhosePushFailedIsSentAtTheNextSync)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();
    desk->watch(kFilm, 100);
    desk->sync();

    // The backend keeps the version this edit starts from, but never gets the edit.
    proxy.fail("POST", "/api/history.*", 503);
    // The edit gets a later time than the version it starts from.
    desk->clock.advance(1min);
    desk->watch(kFilm, 4000);
    proxy.heal();

    // The backend still holds 100 here; taking that for the newer state would undo the 4000 saved
    // locally.
    desk->sync();
    ::waitFor(desk->history->drainBackgroundWork());
    EXPECT_EQ(desk->positionOf(kFilm), 4000);
    tv->sync();
    EXPECT_EQ(tv->positionOf(kFilm), 4000);
}

TEST_F(HistoryAccountDevicesTest, AnotherAccountsProfileIsRefusedAsMissing)
{
    DevBackendAccount stranger{*s_backend};
    const auto desk = install();
    desk->watch(kFilm, 4080);
    // The owner's profile id with another account's token: the backend has to refuse because of
    // the account, not because the profile does not exist.
    Installation intruder(s_backend->apiBaseUrl(), backendProfileId, stranger.accessToken);
    // The same film at another position, so a save that got through would show as 1 instead of
    // 4080.
    intruder.watch(kFilm, 1);
    EXPECT_FALSE(intruder.sync());
    EXPECT_TRUE(intruder.continueWatching() == QStringList{kFilm}) << "its own row stays";
    EXPECT_EQ(account.call("GET", QStringLiteral("/history/") + backendProfileId + QStringLiteral("/sync"))
                  .toObject()
                  .value(QStringLiteral("history"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("position"))
                  .toInt(),
              4080)
        << "the owner's entry is untouched";
    // A refused call throws, so reaching the line after it means that the request was accepted.
    try {
        stranger.call("GET", QStringLiteral("/history/") + backendProfileId + QStringLiteral("/sync"));
        ADD_FAILURE() << "another account read the history";
    } catch (const HttpClientError &error) {
        EXPECT_EQ(error.statusCode(), 404) << "answered as a missing profile";
    }
}

TEST_F(HistoryAccountDevicesTest, EpisodeProgressFollowsTheLaterPlayAndSurvivesTheBackendBeingDown)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();

    // Finished on the second, watched on the first after its sync.
    ::waitFor(tv->episodes->saveEpisodeProgress(tv->localProfileId, tv->secondEpisode, 2950, 3000));
    ::waitFor(tv->episodeSync->drainBackgroundWork());
    EXPECT_TRUE(::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId)));
    // 2950 of 3000 arrives as a watched episode, and it is found under this home's own series id.
    EXPECT_EQ(::waitFor(desk->episodes->getWatchedEpisodeIds(desk->localProfileId, desk->seriesId)), QSet<qint64>{desk->secondEpisode});

    // Saved while the backend is down: kept, and sent at the next sync once it is back.
    proxy.fail("POST", "/api/episode-watch-progress", 503);
    proxy.fail("GET", "/api/episode-watch-progress/.*", 503);
    desk->clock.advance(60s);
    ::waitFor(desk->episodes->saveEpisodeProgress(desk->localProfileId, desk->firstEpisode, 600, 3000));
    ::waitFor(desk->episodeSync->drainBackgroundWork());
    EXPECT_FALSE(::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId)));
    // The queue holds local episode ids as text, not the keys the backend uses.
    EXPECT_EQ(desk->episodeSync->pendingPushes(backendProfileId), QStringList{QString::number(desk->firstEpisode)});
    ASSERT_TRUE(::waitFor(desk->episodes->getEpisodeProgress(desk->firstEpisode, desk->localProfileId)));
    proxy.heal();
    ::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId));
    EXPECT_TRUE(desk->episodeSync->pendingPushes(backendProfileId).isEmpty());
    // The account's list had no entry for this episode while the save waited; the sync must send
    // the row and not drop it for being absent there.
    EXPECT_EQ(::waitFor(desk->episodes->getEpisodeProgress(desk->firstEpisode, desk->localProfileId))->position, 600);

    EXPECT_TRUE(::waitFor(tv->episodes->syncEpisodeWatchProgress(tv->profileId)));
    EXPECT_EQ(::waitFor(tv->episodes->getEpisodeProgress(tv->firstEpisode, tv->localProfileId))->position, 600);

    // A removal on one goes on the other.
    ::waitFor(tv->episodes->removeEpisodeProgress(tv->secondEpisode, tv->localProfileId));
    ::waitFor(tv->episodeSync->drainBackgroundWork());
    // A removal made elsewhere counts as a change brought by the sync, just like a new position.
    EXPECT_TRUE(::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId)));
    EXPECT_FALSE(::waitFor(desk->episodes->getEpisodeProgress(desk->secondEpisode, desk->localProfileId)));
}

namespace {

const QString kAddress = QStringLiteral("http://provider.test/movie/alice/s3cret/11.mkv");
// The film's entry where its TMDB id is not known.
const QString kFilmId = QStringLiteral("url:http://provider.test/movie/11.mkv");

// What another home left on the account: the film under its TMDB id, without the address beside it.
void pushOlderForm(const DevBackendAccount &account, const QString &backendProfileId, const QString &itemType, const QString &itemId,
                   qint64 position)
{
    account.call("POST", QStringLiteral("/history"),
                 {{QStringLiteral("profileId"), backendProfileId},
                  {QStringLiteral("itemType"), itemType},
                  {QStringLiteral("itemId"), itemId},
                  {QStringLiteral("itemName"), QStringLiteral("The Matrix")},
                  {QStringLiteral("position"), position},
                  {QStringLiteral("isWatched"), false}});
}

} // namespace

TEST_F(HistoryAccountDevicesTest, AFilmMatchedOnOneHomeOnlyThenOnBothIsOneEntryOnBoth)
{
    const auto desk = install();
    const auto tv = install();
    // Stored on the account before either home has synced, so both meet the older form in their
    // first sync.
    pushOlderForm(account, backendProfileId, kMovie, QStringLiteral("tmdb:603"), 3000);
    desk->addFilm(kAddress, QStringLiteral("603"));
    const qint64 tvFilm = tv->addFilm(kAddress, std::nullopt, 3);

    // Only the desk knows the film's TMDB id: the entry under it is its film, and goes up again with
    // the address beside it.
    desk->settle();
    EXPECT_EQ(desk->entries(), (QMap<QString, qint64>{{kFilm, 3000}}));
    // The entry is kept under the TMDB id, yet looking it up by address finds it too.
    EXPECT_EQ(desk->positionOf(QStringLiteral("url:") + kAddress), 3000);
    tv->settle();
    EXPECT_EQ(tv->entries(), (QMap<QString, qint64>{{kFilmId, 3000}})) << "found by the address the television knows";
    EXPECT_EQ(tv->positionOf(QString::number(tvFilm)), 3000);

    // Played under the address, the form this home knows; the other home must still update its
    // TMDB entry instead of adding a second one.
    tv->watch(QStringLiteral("url:") + kAddress, 4000);
    desk->settle();
    EXPECT_EQ(desk->entries(), (QMap<QString, qint64>{{kFilm, 4000}})) << "the television's play updates the one entry";

    // The television learns the match too: its row takes the TMDB id.
    tv->learnMatch(tvFilm, QStringLiteral("603"));
    // The television syncs first, so its entry goes up under the new id before the other home
    // reads the account.
    tv->settle();
    desk->settle();
    for (Installation *home : {desk.get(), tv.get()}) {
        EXPECT_EQ(home->entries(), (QMap<QString, qint64>{{kFilm, 4000}}));
        EXPECT_EQ(home->positionOf(QStringLiteral("url:") + kAddress), 4000);
    }
    // Counts the entries on the account itself, where a leftover under the address would not show
    // in the homes' own merged lists.
    EXPECT_EQ(account.call("GET", QStringLiteral("/history/") + backendProfileId + QStringLiteral("/sync"))
                  .toObject()
                  .value(QStringLiteral("history"))
                  .toArray()
                  .size(),
              1)
        << "one entry on the account";
}

// The movies grid shows one film of two sources as one card: a home holding only the other source finds
// the position once it has matched the film, and a watched mark there is the film's on both.
TEST_F(HistoryAccountDevicesTest, AFilmInTwoSourcesIsOneEntryOnHomesHoldingEitherSource)
{
    const auto desk = install();
    const auto tv = install();
    desk->addFilm(kAddress, QStringLiteral("603"));
    // Another host and another file name, and no TMDB id yet, so neither the address nor an id
    // links it to the first film.
    const qint64 otherSource = tv->addFilm(QStringLiteral("http://other.test/movie/carol/pw/55.mkv"), std::nullopt, 2);

    desk->watch(QStringLiteral("url:") + kAddress, 3000);
    tv->settle();
    EXPECT_EQ(tv->positionOf(QString::number(otherSource)), std::nullopt) << "nothing ties it before the match";
    tv->learnMatch(otherSource, QStringLiteral("603"));
    // There is no further sync between the match and this lookup: the entry came down earlier, and
    // the match is what makes it findable.
    EXPECT_EQ(tv->positionOf(QString::number(otherSource)), 3000);

    ::waitFor(tv->history->toggleWatched(QString::number(otherSource), kMovie, QStringLiteral("The Matrix"), QString(), tv->profileId));
    ::waitFor(tv->history->drainBackgroundWork());
    desk->settle();
    // The mark was set through the other source's row and is read here through this home's own
    // address.
    const std::optional<PlaybackProgressData> onDesk = ::waitFor(desk->history->getProgress(QStringLiteral("url:") + kAddress, kMovie, desk->profileId));
    ASSERT_TRUE(onDesk);
    EXPECT_TRUE(onDesk->isWatched);
    EXPECT_TRUE(desk->entries().isEmpty()) << "a watched film leaves continue watching";
}

namespace {

// Tells which of the two homes knows the series' TMDB id at the start of a round; the other one
// gets an empty id.
struct SeriesMatch {
    bool desk;
    bool tv;
};

} // namespace

// Each home's TMDB scan runs on its own schedule: whichever of the two has matched the series, an
// episode played on one is that episode's resume point on the other, the later play wins on both, and
// a removal on either leaves no entry anywhere.
TEST_F(HistoryAccountDevicesTest, AnEpisodeIsOneEntryWhicheverHomeMatchedItsSeries)
{
    const QString address = QStringLiteral("http://provider.test/series/alice/s3cret/88.mkv");
    const QString episodeType = QStringLiteral("EPISODE");
    // All four combinations, including the one where neither home has a TMDB id and the address is
    // all they share.
    for (const SeriesMatch match : {SeriesMatch{true, true}, SeriesMatch{true, false}, SeriesMatch{false, true}, SeriesMatch{false, false}}) {
        SCOPED_TRACE(std::string("desk ") + (match.desk ? "matched" : "unmatched") + ", television " + (match.tv ? "matched" : "unmatched"));
        const DevBackendAccount owner(*s_backend);
        const QString profile = owner.addProfile(QStringLiteral("Main"));
        const auto desk = std::make_unique<Installation>(s_backend->apiBaseUrl(), profile, owner.accessToken);
        const auto tv = std::make_unique<Installation>(s_backend->apiBaseUrl(), profile, owner.accessToken);
        const qint64 deskEpisode = desk->addEpisodeOf(QStringLiteral("Lost"), match.desk ? QStringLiteral("4607") : QString(), address);
        const qint64 tvEpisode = tv->addEpisodeOf(QStringLiteral("Lost"), match.tv ? QStringLiteral("4607") : QString(), address, 2);
        // Saves the play in the episode store and in the history, because each syncs on its own
        // and a resume point can come from either.
        const auto play = [&](Installation &home, qint64 episode, qint64 position) {
            ::waitFor(home.episodes->saveEpisodeProgress(home.localProfileId, episode, position, 3000));
            ::waitFor(home.episodeSync->drainBackgroundWork());
            home.watch(QStringLiteral("url:") + address, position, episodeType);
        };
        // Syncs the history, then the episode store, then waits for the sends that these started,
        // so the next home finds the account up to date.
        const auto sync = [](Installation &home) {
            home.settle();
            ::waitFor(home.episodes->syncEpisodeWatchProgress(home.profileId));
            ::waitFor(home.episodeSync->drainBackgroundWork());
        };
        // Returns the position from the episode store and the one from the history as a pair, so a
        // check fails when only one of the two has followed. A missing row gives nullopt in its
        // place.
        const auto resumeAt = [&](Installation &home, qint64 episode) {
            const std::optional<EpisodeWatchProgressData> progress = ::waitFor(home.episodes->getEpisodeProgress(episode, home.localProfileId));
            return std::pair{progress ? std::optional<qint64>(progress->position) : std::nullopt, home.positionOf(QString::number(episode), episodeType)};
        };

        play(*desk, deskEpisode, 1500);
        sync(*tv);
        EXPECT_EQ(resumeAt(*tv, tvEpisode), (std::pair{std::optional<qint64>(1500), std::optional<qint64>(1500)}));
        EXPECT_EQ(tv->entries().size(), 1);

        // Five minutes later, so the second play counts as the later one on both homes.
        tv->clock.advance(std::chrono::minutes(5));
        play(*tv, tvEpisode, 2000);
        sync(*desk);
        // The home with the later play syncs once more, to show that the older 1500 does not come
        // back to it.
        sync(*tv);
        for (const auto &[home, episode] : {std::pair{desk.get(), deskEpisode}, std::pair{tv.get(), tvEpisode}}) {
            EXPECT_EQ(resumeAt(*home, episode), (std::pair{std::optional<qint64>(2000), std::optional<qint64>(2000)}));
            EXPECT_EQ(home->entries().size(), 1);
        }

        ::waitFor(tv->episodes->removeEpisodeProgress(tvEpisode, tv->localProfileId));
        ::waitFor(tv->history->removeFromHistory(QString::number(tvEpisode), episodeType, tv->profileId));
        ::waitFor(tv->episodeSync->drainBackgroundWork());
        ::waitFor(tv->history->drainBackgroundWork());
        sync(*desk);
        sync(*tv);
        // The removal took the episode out of both stores on one home; after the syncs both halves
        // of the pair are empty on each.
        for (const auto &[home, episode] : {std::pair{desk.get(), deskEpisode}, std::pair{tv.get(), tvEpisode}}) {
            EXPECT_EQ(resumeAt(*home, episode), (std::pair{std::optional<qint64>(), std::optional<qint64>()}));
            EXPECT_TRUE(home->entries().isEmpty());
        }
    }
}

// Two homes reach one portal under two logins, through its M3U export and through the portal itself:
// the channel is one entry, and its login stays on the home that stores it.
TEST_F(HistoryAccountDevicesTest, AChannelOfAPortalsExportIsOneEntryOnHomesWithTwoLogins)
{
    const auto desk = install();
    const auto tv = install();
    desk->addSourceChannel(QStringLiteral("http://tv.test/get.php?username=alice&password=s3cret&type=m3u_plus"), {}, {},
                           QStringLiteral("http://tv.test/alice/s3cret/9.ts"));
    // This home stores the portal's address with the login in separate fields, while the one above
    // has an export link with the login in its query.
    tv->addSourceChannel(QStringLiteral("http://tv.test"), QStringLiteral("bob"), QStringLiteral("pa55"), QStringLiteral("http://tv.test/bob/pa55/9.ts"));
    const QString channel = QStringLiteral("CHANNEL");

    desk->watch(QStringLiteral("url:http://tv.test/alice/s3cret/9.ts"), 120, channel);
    desk->settle();
    tv->settle();
    // Found under this home's own login, although the play was saved under the other one.
    EXPECT_EQ(tv->positionOf(QStringLiteral("url:http://tv.test/bob/pa55/9.ts"), channel), 120);
    const QJsonArray held =
        account.call("GET", QStringLiteral("/history/") + backendProfileId + QStringLiteral("/sync")).toObject().value(QStringLiteral("history")).toArray();
    ASSERT_EQ(held.size(), 1);
    // The account's id consists of host and file alone, without the two login segments.
    EXPECT_EQ(held.at(0).toObject().value(QStringLiteral("itemId")).toString(), QStringLiteral("url:http://tv.test/9.ts"));
}

// A row that an older save left under an address holding a source's login (the export's bare address,
// saved before the source taught its login) goes up in the first full sync under the id without it,
// and the home keeps it there: no id holding the password reaches the account.
TEST_F(HistoryAccountDevicesTest, TheFirstFullSyncSendsNoIdThatHoldsALogin)
{
    const auto desk = install();
    desk->addSourceChannel(QStringLiteral("http://tv.test"), QStringLiteral("bob"), QStringLiteral("pa55"), QStringLiteral("http://tv.test/bob/pa55/9.ts"));
    // Written with plain SQL instead of through the history repository, so the row keeps the id
    // with the login in it, as an older save left it.
    auto older = [profile = desk->localProfileId](DbSession &s) {
        s.execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, last_played_at, "
                                 "updated_at, sync_version) VALUES (?, 'CHANNEL', 'url:http://tv.test/bob/pa55/9.ts', 'M6', 120, 50, 50, 1)"),
                  {profile});
    };
    ::waitFor(desk->db->write(std::move(older)));

    desk->settle();
    const QJsonArray held =
        account.call("GET", QStringLiteral("/history/") + backendProfileId + QStringLiteral("/sync")).toObject().value(QStringLiteral("history")).toArray();
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.at(0).toObject().value(QStringLiteral("itemId")).toString(), QStringLiteral("url:http://tv.test/9.ts"));
    // Joins the ids of all rows, so an old row kept beside the new one would show up in the text.
    auto stored = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT group_concat(item_id, ' | ') FROM playback_progress")).toText(); };
    EXPECT_EQ(::waitFor(desk->db->read(std::move(stored))), QStringLiteral("url:http://tv.test/9.ts"));
}

TEST_F(HistoryAccountDevicesTest, AnEpisodePlayedOnOneHomeIsThatEpisodeOnTheOtherNotTheOneWithItsRowId)
{
    const auto desk = install();
    const auto tv = install();
    const QString address = QStringLiteral("http://provider.test/series/alice/s3cret/77.mkv");
    const qint64 deskEpisode = desk->addEpisodeOf(QStringLiteral("Lost"), QStringLiteral("4607"), address);
    const qint64 tvEpisode = tv->addEpisodeOf(QStringLiteral("Lost"), QStringLiteral("4607"), address, 2);
    // Needed for the last check: with equal row ids, a lookup by the other home's id would find
    // the right episode by chance.
    ASSERT_NE(deskEpisode, tvEpisode);

    desk->watch(QStringLiteral("url:") + address, 1500, QStringLiteral("EPISODE"));
    tv->settle();
    // The key is built from the series' TMDB id, the season and the episode number, so it does not
    // depend on either home's row ids.
    EXPECT_EQ(tv->entries(), (QMap<QString, qint64>{{QStringLiteral("tmdb:4607:S1E3"), 1500}}));
    EXPECT_EQ(tv->positionOf(QString::number(tvEpisode), QStringLiteral("EPISODE")), 1500);
    EXPECT_EQ(tv->positionOf(QString::number(deskEpisode), QStringLiteral("EPISODE")), std::nullopt)
        << "the desk's row id is another show's episode here";
}

TEST_F(HistoryAccountDevicesTest, AFilmRemovedAfterAMatchStaysRemovedOnBothHomes)
{
    const auto desk = install();
    const auto tv = install();
    const qint64 deskFilm = desk->addFilm(kAddress, std::nullopt);
    tv->addFilm(kAddress, std::nullopt, 2);
    desk->watch(QStringLiteral("url:") + kAddress, 900);
    // The account now has the film twice: under its address at 900 and under its TMDB id at 1200.
    pushOlderForm(account, backendProfileId, kMovie, QStringLiteral("tmdb:603"), 1200);
    tv->settle();

    // The desk learns the match, and with it that the older form is this film: its entry takes the TMDB id.
    desk->learnMatch(deskFilm, QStringLiteral("603"));
    desk->settle();
    // The two entries have become one, with the position of the later 1200.
    EXPECT_EQ(desk->entries(), (QMap<QString, qint64>{{kFilm, 1200}}));

    // Removed by address although the row is now kept under the TMDB id; the result is the number
    // of entries removed.
    EXPECT_EQ(::waitFor(desk->history->removeFromHistory(QStringLiteral("url:") + kAddress, kMovie, desk->profileId)), 1);
    ::waitFor(desk->history->drainBackgroundWork());
    EXPECT_TRUE(desk->history->pendingRemovals(backendProfileId).isEmpty());
    // Two rounds, because a home that still held the film could send it back in the first and the
    // other would only receive it in the second.
    for (int round = 0; round < 2; ++round) {
        tv->settle();
        desk->settle();
        EXPECT_TRUE(tv->entries().isEmpty()) << "round " << round;
        EXPECT_TRUE(desk->entries().isEmpty()) << "round " << round;
    }
    EXPECT_TRUE(account.call("GET", QStringLiteral("/history/") + backendProfileId + QStringLiteral("/sync"))
                    .toObject()
                    .value(QStringLiteral("history"))
                    .toArray()
                    .isEmpty())
        << "no form of the film is left on the account";
}

TEST_F(HistoryAccountDevicesTest, AViewingOfflineOnAHomeWhoseClockLagsIsNotUndoneByTheOlderStateItStartedFrom)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();
    // Two hours behind real time, so whatever this home saves looks older than what the server
    // recorded at the same moment.
    desk->clock.setNow(QDateTime::currentDateTimeUtc().addSecs(-2 * 3600));
    desk->watch(kFilm, 1000);
    desk->settle();

    // Played on offline for half an hour: two hours behind the server, the row looks older than the
    // backend's state it started from.
    proxy.fail("POST", "/api/history.*", 503);
    desk->clock.advance(30min);
    desk->watch(kFilm, 2800);
    proxy.heal();
    desk->settle();
    // Comparing times alone would favour the backend's 1000; the edit has to win because it
    // started from that very state.
    EXPECT_EQ(desk->positionOf(kFilm), 2800);
    tv->settle();
    EXPECT_EQ(tv->positionOf(kFilm), 2800);

    // A later change elsewhere still reaches it.
    tv->watch(kFilm, 3500);
    desk->settle();
    EXPECT_EQ(desk->positionOf(kFilm), 3500);
}

TEST_F(HistoryAccountDevicesTest, AnEntryPutBackAfterAFailedRemovalStaysOnTheAccountWhetherTheRemovalWentOrNot)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();
    desk->watch(kFilm, 4080);
    desk->watch(QStringLiteral("tmdb:604"), 60);
    desk->settle();
    // A copy of both entries from before any removal; the two restores below are given this same
    // list.
    const auto kept = ::waitFor(desk->history->getContinueWatching(desk->profileId));

    // Not sent yet: the removal is withdrawn.
    proxy.fail("DELETE", "/api/history/.*", 503);
    EXPECT_EQ(::waitFor(desk->history->removeFromHistory(kFilm, kMovie, desk->profileId)), 1);
    ::waitFor(desk->history->restoreRows(desk->profileId, kept));
    // Nothing was drained between removing and restoring, so the removal is still waiting and can
    // be taken out of the queue.
    EXPECT_TRUE(desk->history->pendingRemovals(backendProfileId).isEmpty());
    // Healed only after the restore, so the first removal had no chance to reach the backend.
    proxy.heal();

    // Sent already: the entry goes up again.
    EXPECT_EQ(::waitFor(desk->history->removeFromHistory(QStringLiteral("tmdb:604"), kMovie, desk->profileId)), 1);
    ::waitFor(desk->history->drainBackgroundWork());
    ::waitFor(desk->history->restoreRows(desk->profileId, kept));
    ::waitFor(desk->history->drainBackgroundWork());

    // The television takes its entries from the account, so finding both films there shows that
    // the account holds them, with their old positions.
    for (Installation *home : {tv.get(), desk.get()}) {
        home->settle();
        EXPECT_EQ(home->entries(), (QMap<QString, qint64>{{kFilm, 4080}, {QStringLiteral("tmdb:604"), 60}}));
    }
}

TEST_F(HistoryAccountDevicesTest, EpisodeCheckpointsMadeWithoutSendingStayOnTheHomeUntilOneIsSent)
{
    const auto desk = install();
    // Reads the account directly and maps each episode key to its position, without relying on a
    // home's own state.
    const auto backendEntries = [&] {
        QMap<QString, qint64> found;
        for (const QJsonValue &entry : account.call("GET", QStringLiteral("/episode-watch-progress/") + backendProfileId).toArray())
            found.insert(entry.toObject().value(QStringLiteral("episodeKey")).toString(),
                         entry.toObject().value(QStringLiteral("position")).toInteger());
        return found;
    };
    ::waitFor(desk->episodes->saveEpisodeProgress(desk->localProfileId, desk->firstEpisode, 100, 3000, false));
    ::waitFor(desk->episodeSync->drainBackgroundWork());
    // The save above passed false as its last argument. The empty queue shows that it was not put
    // aside for later, which a look at the backend alone could not tell.
    EXPECT_TRUE(desk->episodeSync->pendingPushes(backendProfileId).isEmpty());
    EXPECT_TRUE(backendEntries().isEmpty());
    ::waitFor(desk->episodes->saveEpisodeProgress(desk->localProfileId, desk->firstEpisode, 160, 3000));
    ::waitFor(desk->episodeSync->drainBackgroundWork());
    // The next save, without that argument, sends the current position: 160 arrives, and 100 was
    // never on the account.
    EXPECT_EQ(backendEntries(), (QMap<QString, qint64>{{QStringLiteral("tmdb:70523:S1E1"), 160}}));
}

TEST_F(HistoryAccountDevicesTest, AnEpisodeKeyThatAnUpgradeChangedGoesUpUnderTheNewKeyAndTheOldOneIsWithdrawn)
{
    const auto desk = install();
    const QString address = QStringLiteral("http://provider.test/shows/local/4.mkv");
    // Builds the state after the upgrade in one write: an episode with progress, and a record of
    // the key it used to have.
    auto job = [profile = desk->localProfileId, playlist = desk->playlistId, address](DbSession &s) {
        const qint64 series = s.insert(SeriesCompanion::insert(profile, playlist, QStringLiteral("Local show")));
        const qint64 season = s.insert(SeasonsCompanion::insert(profile, series, QStringLiteral("Season 1"), 1));
        const qint64 episode = s.insert(EpisodesCompanion::insert(profile, series, season, 4, QStringLiteral("Episode 4"), address));
        EpisodeWatchProgressCompanion row = EpisodeWatchProgressCompanion::insert(profile, episode, 640);
        row.lastPlayedAt = QDateTime::currentDateTimeUtc().addSecs(-60);
        s.insert(row);
        // Links the old key to the episode; this is how the sync can know which entry on the
        // account to withdraw.
        s.execute(QStringLiteral("INSERT INTO retired_sync_ids (profile_id, store, item_type, item_id, episode_id) "
                                 "VALUES (?, 'episode_progress', 'EPISODE', 'url:http://provider.test/4.mkv', ?)"),
                  {profile, episode});
        return episode;
    };
    const qint64 episode = ::waitFor(desk->db->write(std::move(job)));
    // What the older address rule sent for it.
    account.call("POST", QStringLiteral("/episode-watch-progress"),
                 {{QStringLiteral("profileId"), backendProfileId},
                  {QStringLiteral("episodeKey"), QStringLiteral("url:http://provider.test/4.mkv")},
                  {QStringLiteral("seriesName"), QStringLiteral("Local show")},
                  {QStringLiteral("seasonNumber"), 1},
                  {QStringLiteral("episodeNumber"), 4},
                  {QStringLiteral("position"), 640},
                  {QStringLiteral("isWatched"), false},
                  {QStringLiteral("lastPlayedAt"), QStringLiteral("2026-01-01T10:00:00.000Z")}});

    ::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId));
    ::waitFor(desk->episodeSync->drainBackgroundWork());
    EXPECT_EQ(::waitFor(desk->episodes->getEpisodeProgress(episode, desk->localProfileId))->position, 640) << "not taken for stale";
    QStringList keys;
    for (const QJsonValue &entry : account.call("GET", QStringLiteral("/episode-watch-progress/") + backendProfileId).toArray())
        keys.append(entry.toObject().value(QStringLiteral("episodeKey")).toString());
    // A single key is left, built from the full address. The old one lacked the two folders in the
    // middle and must not remain beside it.
    EXPECT_EQ(keys, QStringList{QStringLiteral("url:") + address});
}
