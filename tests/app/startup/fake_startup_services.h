/*
 * Answers the bootstrap's calls from plain public fields, which a test sets before or between
 * runs. The fields are read when a call is made, so a change reaches a controller at its next
 * call. Completing startupSync switches the readiness answer from initialReport to syncedReport,
 * and materialize sets hasLocal, so the fake moves from an empty to a filled catalogue. The
 * failure queues are used up from the front and then give way to the usual answers.
 */
#pragma once

// The bootstrap's collaborators as a test scripts them: what the local catalogue answers, a sign-in
// sync that completes when the test says so, and counts of what the bootstrap asked for. Answers are
// returned as copies: a coroutine's return of a member would move it out.
#include "app/startup/startup_bootstrap_services.h"
#include "core/storage/in_memory_preferences_store.h"
#include "core/sync/one_shot.h"
#include "fake_clock.h"

#include <deque>

class FakeStartupServices final : public StartupBootstrapServices {
public:
    FakeClock clock_;
    InMemoryPreferencesStore preferences_;
    bool signedIn = true;
    bool hasLocal = false;
    StartupReadinessReport initialReport;
    // Answered once the sign-in sync completed.
    StartupReadinessReport syncedReport;
    StartupMaterializationPlan plan;
    // Reported by the materialisation, one call of the progress handler each.
    struct Progress {
        StartupPhase phase;
        int completed;
        int total;
    };
    QList<Progress> materializationEvents;
    QList<Playlist> sources;
    PlaylistSourceHealthResult health{.healthy = true};
    // Thrown by the next readiness assessments, one each.
    std::deque<std::exception_ptr> assessFailures;
    // Held in an optional so that resetSync can destroy a completed sync and build a new pending
    // one in place. The constructor fills it, and the methods below dereference it without a
    // check, so it must not be left empty.
    std::optional<OneShot<bool>> startupSync;
    SyncState sync;
    // What the home's readiness answers.
    HomeStartupReadiness homeReadiness;

    int startupSyncCalls = 0;
    int syncOnLoginCalls = 0;
    int materializations = 0;
    // One entry per look for local content, in order: a failure to throw, or none for the usual answer.
    std::deque<std::exception_ptr> localContentFailures;
    int contentInvalidations = 0;
    int loaderStarts = 0;

    FakeStartupServices() { resetSync(); }
    void resetSync() { startupSync.emplace(); }

    Clock &clock() override { return clock_; }
    PreferencesStore &preferences() override { return preferences_; }
    bool hasAccessToken() const override { return signedIn; }
    QCoro::Task<bool> hasLocalContentForProfile(qint64) override
    {
        if (!localContentFailures.empty()) {
            // Copied before pop_front, which destroys the element that front() refers to. A null
            // entry is used up as well and falls through to hasLocal, so {nullptr, error} lets the
            // first look answer and fails the second.
            const std::exception_ptr failure = localContentFailures.front();
            localContentFailures.pop_front();
            if (failure)
                std::rethrow_exception(failure);
        }
        co_return hasLocal;
    }
    QCoro::Task<bool> serverCatalogueChoice() override { co_return false; }
    QCoro::Task<StartupReadinessReport> assessStartupReadiness(qint64, bool) override
    {
        // Unlike in localContentFailures, an entry here must hold an exception, because
        // std::rethrow_exception must not be given a null pointer.
        if (!assessFailures.empty()) {
            const std::exception_ptr failure = assessFailures.front();
            assessFailures.pop_front();
            std::rethrow_exception(failure);
        }
        // Completion alone decides, not the value that the sync completed with.
        co_return StartupReadinessReport(startupSync->isComplete() ? syncedReport : initialReport);
    }
    QCoro::Task<StartupMaterializationPlan> buildMaterializationPlan(qint64, bool) override { co_return StartupMaterializationPlan(plan); }
    QCoro::Task<> materialize(const StartupMaterializationEvent &onEvent, const StartupMaterializationPlan &) override
    {
        ++materializations;
        for (const Progress &event : materializationEvents) {
            // The status belongs to playlist 7 with 4 units and stays running, even at 4 of 4 or
            // when the event's own total is 0; marking it completed is left to the controller.
            const QList<StartupPlaylistStatus> statuses = {{7, QStringLiteral("Demo"), QStringLiteral("M3U"),
                                                            StartupPlaylistRunStatus::running, startupPhaseName(event.phase),
                                                            event.completed, 4, std::nullopt}};
            onEvent(event.phase, startupPhaseName(event.phase), QString(), event.completed, event.total, statuses);
        }
        // Set after the last event, so a later look for local content finds the catalogue.
        hasLocal = true;
        co_return;
    }
    QCoro::Task<QList<Playlist>> playlists(qint64) override { co_return QList<Playlist>(sources); }
    QCoro::Task<PlaylistSourceHealthResult> checkSourceHealth(const Playlist &) override { co_return PlaylistSourceHealthResult(health); }
    QString sourceFailureText(const PlaylistSourceHealthResult &result) const override { return result.message; }
    SharedTask<bool> syncOnLoginForStartup() override
    {
        ++startupSyncCalls;
        // The task stays pending until the test completes startupSync; if that happened before the
        // call, the caller does not have to wait.
        return startupSync->task();
    }
    // No sync is under way already, so the controller has to ask for its own.
    std::optional<SharedTask<bool>> runningLoginSync() const override { return std::nullopt; }
    SyncState syncState() const override { return sync; }
    void startPeriodicSync() override {}
    QCoro::Task<bool> syncOnLogin() override
    {
        ++syncOnLoginCalls;
        co_return false;
    }
    QCoro::Task<> primeHomeFilters() override { co_return; }
    QCoro::Task<int> purgeExpiredPlaybackStreamCache() override { co_return 0; }
    QCoro::Task<int> restoreLiveChannelNames() override { co_return 0; }
    QCoro::Task<> primePopularCaches() override { co_return; }
    QCoro::Task<HomeStartupReadiness> awaitHomeStartupReadiness() override { co_return HomeStartupReadiness(homeReadiness); }
    void invalidatePlaylists() override {}
    void invalidateStartupContent() override { ++contentInvalidations; }
    bool liveTvOnScreen() const override { return false; }
    QCoro::Task<> startBackgroundContentLoader(std::optional<qint64>, bool) override
    {
        ++loaderStarts;
        co_return;
    }
    // There is one slot: a later callback replaces the earlier one, and an empty function clears
    // it.
    void setPopularScansCallback(std::function<void()> callback) override { popularScansCallback = std::move(callback); }
    void refreshHomeRails() override { ++homeRailRefreshes; }

    std::function<void()> popularScansCallback;
    int homeRailRefreshes = 0;
};
