// The sync manager's runs against the development backend: when the start-up caller goes on, how
// requests made during a run wait or join, the skips (offline, signed out, unlinked or deleted profile),
// the periodic timer and the application's state, the import of one server source and the credentials
// of a server Xtream source.
#include "app/sync/sync_installations_fixture.h"

#include "core/network/shared_outcome.h"

namespace {

// A step of another store that holds the run until the test lets it go.
class HeldStep final : public CloudSyncStep {
public:
    // The call is counted before the wait, so calls == 1 tells a test that the run has entered
    // this step while it is still held there. The step's result is the value later handed to
    // release.set.
    QCoro::Task<bool> sync(QString, QString) override
    {
        ++calls;
        co_return co_await release;
    }
    SharedOutcome<bool> release;
    int calls = 0;
};

} // namespace

TEST_F(SyncInstallationsTest, TheStartupCallerGoesOnAfterTheSourcesWhileTheRestOfTheRunFinishes)
{
    // Declared before the installation that is given its address: locals are destroyed in reverse
    // order, so the step outlives the sync manager that calls it.
    HeldStep favorites;
    auto device = install({.favorites = &favorites});
    const qint64 profile = device->enterProfile(QStringLiteral("Main"));
    device->addM3u(profile, QStringLiteral("Demo"), demoPlaylistUrl());

    ::waitFor(device->sync->syncOnLoginForStartup());
    // The start-up caller has returned although the run is held in the favorites step, so it
    // cannot have waited for the whole run. The link checked below shows that it did wait until
    // the source had reached the server.
    EXPECT_TRUE(device->sync->isRunning());
    EXPECT_EQ(favorites.calls, 1);
    EXPECT_TRUE(device->backendIdOfSource(device->sources(profile).first().id));
    // Taken while the step is still held, when there is certainly a run to hand out. Awaiting it
    // after the release is what makes the checks on the finished run reliable.
    const std::optional<SharedTask<bool>> wholeRun = device->sync->runningLoginSync();
    ASSERT_TRUE(wholeRun);
    // A start-up caller that comes now joins the same run and is released at once.
    ::waitFor(device->sync->syncOnLoginForStartup());
    EXPECT_TRUE(device->sync->isRunning());

    // Lets the run go on with false as the step's result. That value does not count as a failure:
    // the status expected at the end is success.
    favorites.release.set(false);
    ::waitFor(wholeRun->task());
    EXPECT_FALSE(device->sync->isRunning());
    EXPECT_EQ(device->sync->state().status, SyncStatus::success);
    EXPECT_TRUE(device->sync->isPeriodicSyncRunning());
    EXPECT_EQ(proxy.count("GET", "/api/playlists/sync"), 1);
}

TEST_F(SyncInstallationsTest, RequestsDuringARunWaitAndGiveUpAfterTheLimitWithoutASecondRun)
{
    HeldStep favorites;
    auto device = install({.favorites = &favorites});
    const qint64 profile = device->enterProfile(QStringLiteral("Main"));
    QCoro::Task<bool> signIn = device->sync->syncOnLogin();
    // signIn cannot be awaited here, since it ends only after the release. The loop keeps events
    // moving until the run is inside the held step, so each request below is made during a run.
    while (favorites.calls == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    QCoro::Task<> profileSwitch = device->sync->syncOnProfileSwitch(profile);
    QCoro::Task<bool> import = device->sync->importServerPlaylist(profile, QStringLiteral("any"));
    device->sync->startPeriodicSync();
    // Two advances for two things: the first makes the periodic timer fall due while the run is
    // held, the second takes the waiting requests past their limit. No real time has to pass.
    device->clock.advance(SyncManager::kPeriodicInterval);
    device->clock.advance(SyncManager::kWaitLimit);
    ::waitFor(std::move(profileSwitch));
    // False here means that the request gave up waiting. The id need not exist on the server, as
    // the count of one source request at the end shows that no list was fetched for it.
    EXPECT_FALSE(::waitFor(std::move(import)));
    EXPECT_TRUE(device->sync->isRunning());
    EXPECT_EQ(favorites.calls, 1);

    favorites.release.set(false);
    ::waitFor(std::move(signIn));
    ::waitFor(device->sync->drainBackgroundWork());
    // Counted after drainBackgroundWork, so a run started late by the timer or by one of the
    // waiting requests would show up as a second request.
    EXPECT_EQ(proxy.count("GET", "/api/profiles/sync"), 1);
    EXPECT_EQ(proxy.count("GET", "/api/playlists/sync"), 1);
}

TEST_F(SyncInstallationsTest, OfflineOrSignedOutNothingRunsAndThePeriodicTimerFollowsTheApplication)
{
    auto device = install();
    device->enterProfile(QStringLiteral("Main"));
    device->offline = true;
    EXPECT_FALSE(::waitFor(device->sync->syncOnLogin()));
    EXPECT_FALSE(::waitFor(device->sync->syncOnLoginForStartup()));
    ::waitFor(device->sync->syncAll());
    device->sync->startPeriodicSync();
    EXPECT_FALSE(device->sync->isPeriodicSyncRunning());
    EXPECT_EQ(proxy.count("GET", "/api/profiles/sync"), 0);

    device->offline = false;
    device->sync->startPeriodicSync();
    // The application states differ in effect: inactive leaves the timer running, hidden stops it
    // and resumed starts it again.
    device->sync->didChangeAppLifecycleState(AppLifecycleState::inactive);
    EXPECT_TRUE(device->sync->isPeriodicSyncRunning());
    device->sync->didChangeAppLifecycleState(AppLifecycleState::hidden);
    EXPECT_FALSE(device->sync->isPeriodicSyncRunning());
    device->sync->didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_TRUE(device->sync->isPeriodicSyncRunning());
    device->sync->didChangeAppLifecycleState(AppLifecycleState::paused);
    // The token goes away while the application is paused, so the resume that follows finds nobody
    // signed in and must leave the timer stopped.
    device->account.token.reset();
    device->sync->didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_FALSE(device->sync->isPeriodicSyncRunning());
    EXPECT_FALSE(::waitFor(device->sync->syncOnLogin()));
    // Still zero for the whole test so far: the offline calls, the signed-out login and the starts
    // of the timer have sent no profile request.
    EXPECT_EQ(proxy.count("GET", "/api/profiles/sync"), 0);

    // The token is given back before dispose, so that the timer staying stopped below is due to
    // dispose and not to being signed out. The second dispose checks that repeating the call does
    // no harm.
    device->account.token = accessToken;
    device->sync->dispose();
    device->sync->dispose();
    device->sync->startPeriodicSync();
    device->sync->didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_FALSE(device->sync->isPeriodicSyncRunning());
}

TEST_F(SyncInstallationsTest, AnUnlinkedProfileIsPostponedAndADeletedActiveProfileEndsTheRun)
{
    auto device = install();
    // Set before enterProfile, so the profile cannot get its id from the backend and stays
    // unlinked when the login run comes.
    proxy.fail("POST", "/api/profiles", 503);
    const qint64 profile = device->enterProfile(QStringLiteral("Offline made"));
    ::waitFor(device->sync->syncOnLoginForStartup());
    ::waitFor(device->sync->runningLoginSync() ? device->sync->runningLoginSync()->task() : device->sync->syncOnLogin());
    // The start-up call can return with its run going on or already over. The line above awaits
    // that run in the first case and makes a new login run in the second, so the state read here
    // belongs to a finished run.
    EXPECT_EQ(device->sync->state().status, SyncStatus::success);
    EXPECT_EQ(device->sync->state().message,
              QStringLiteral("Cloud sync postponed: profile %1 is not linked to the account yet.").arg(profile));
    EXPECT_EQ(proxy.count("GET", "/api/playlists/sync"), 0);
    // Stopped by hand so that the check at the end tells whether the run for the deleted profile
    // starts the timer, and not whether an earlier one had.
    device->sync->stopPeriodicSync();

    proxy.heal();
    // An id with no profile behind it, for example 101 when the profile has id 1, stands for an
    // active profile that was deleted. The backend is healed first, so the early end cannot come
    // from a failed request.
    device->profiles->setActiveProfileId(profile + 100);
    EXPECT_FALSE(::waitFor(device->sync->syncOnLogin()));
    EXPECT_EQ(device->sync->state().status, SyncStatus::success);
    EXPECT_FALSE(device->sync->isPeriodicSyncRunning());
    EXPECT_EQ(proxy.count("GET", "/api/playlists/sync"), 0);
}

TEST_F(SyncInstallationsTest, OneServerSourceIsImportedOnRequestAndXtreamCredentialsAreFetchedApart)
{
    auto first = install();
    const qint64 firstProfile = first->enterProfile(QStringLiteral("Main"));
    ::waitFor(first->sync->syncOnLogin());
    const QString backendProfile = *::waitFor(first->profiles->getProfile(firstProfile))->backendId;
    // Created by a direct call to the backend, so the installation has no local copy and first
    // learns of the source from the server.
    const QString m3uId = call("POST", QStringLiteral("/playlists"),
                               {{QStringLiteral("name"), QStringLiteral("Sent from a phone")},
                                {QStringLiteral("url"), demoPlaylistUrl()},
                                {QStringLiteral("type"), QStringLiteral("M3U")},
                                {QStringLiteral("profileId"), backendProfile}})
                              .value(QStringLiteral("id"))
                              .toString();
    const QString portal = QStringLiteral("http://127.0.0.1:9/portal");
    const QString xtreamId = call("POST", QStringLiteral("/playlists"),
                                  {{QStringLiteral("name"), QStringLiteral("Portal")},
                                   {QStringLiteral("url"), portal},
                                   {QStringLiteral("type"), QStringLiteral("XTREAM")},
                                   {QStringLiteral("username"), QStringLiteral("viewer")},
                                   {QStringLiteral("password"), QStringLiteral("s3cret-pass")},
                                   {QStringLiteral("profileId"), backendProfile}})
                                 .value(QStringLiteral("id"))
                                 .toString();

    const std::optional<QSet<QString>> ids = ::waitFor(first->sync->fetchServerPlaylistIds(firstProfile));
    ASSERT_TRUE(ids);
    // Both sources are listed although neither has been imported: fetching the ids tells what the
    // account holds and does not depend on local sources.
    EXPECT_EQ(*ids, (QSet<QString>{m3uId, xtreamId}));
    EXPECT_FALSE(::waitFor(first->sync->importServerPlaylist(firstProfile, QStringLiteral("not-on-the-server"))));
    EXPECT_TRUE(::waitFor(first->sync->importServerPlaylist(firstProfile, m3uId)));
    EXPECT_TRUE(first->sourceNamed(firstProfile, QStringLiteral("Sent from a phone")));
    // The import on request takes the source that was named and leaves the other one on the server
    // for the next full run.
    EXPECT_FALSE(first->sourceNamed(firstProfile, QStringLiteral("Portal")));

    // The list carries no password: the credentials request answers it, and must name the source.
    proxy.fail("GET", "/api/playlists/[^/]+/credentials", 200, "{\"playlistId\":\"another\",\"password\":\"x\"}");
    ::waitFor(first->sync->syncAll());
    // The substituted answer names "another" instead of the portal's id, so its password may not
    // be used. The import fails with the source's name and the reason, and the source is not
    // stored without its credentials.
    ASSERT_TRUE(first->sync->lastImportError());
    EXPECT_EQ(first->sync->lastImportError()->name, QStringLiteral("Portal"));
    EXPECT_TRUE(first->sync->lastImportError()->message.contains(QStringLiteral("Playlist credentials response mismatch")));
    EXPECT_FALSE(first->sourceNamed(firstProfile, QStringLiteral("Portal")));

    // The failed import is asked for again by the next run.
    proxy.heal();
    ::waitFor(first->sync->syncAll());
    EXPECT_TRUE(first->sourceNamed(firstProfile, QStringLiteral("Portal")));

    auto second = install();
    ::waitFor(second->sync->syncOnLogin());
    const qint64 secondProfile = second->enterProfile(QStringLiteral("Main"));
    ::waitFor(second->sync->syncOnProfileSwitch(secondProfile));
    const std::optional<Playlist> xtream = second->sourceNamed(secondProfile, QStringLiteral("Portal"));
    ASSERT_TRUE(xtream);
    // The second installation never saw the password typed in, and the list does not carry it, so
    // this value can only have come through the credentials request.
    EXPECT_EQ(xtream->password, QStringLiteral("s3cret-pass"));
    EXPECT_EQ(xtream->username, QStringLiteral("viewer"));
    EXPECT_EQ(second->backendIdOfSource(xtream->id), xtreamId);
}
