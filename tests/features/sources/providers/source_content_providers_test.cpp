// The shared state holders of the source manager's figures, over a real database, a loopback backend
// and a loopback portal: one answer for every reader, asked again only on their triggers, the last
// figures kept while new ones are on their way, and no figures (local counts) when an answer fails or
// the application runs offline.
#include "features/auth/data/auth_repository.h"
#include "features/categories/providers/registered_stores_fixture.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/sources/providers/playlist_content_stats_state.h"
#include "features/sources/providers/source_list_providers.h"
#include "features/sources/providers/xtream_account_info_state.h"

#include "features/playlist/data/shared_table.h"
#include "in_memory_stores.h"
#include "log_capture.h"

#include <QScopeGuard>

#include <atomic>
#include <memory>

namespace {

// Upper bound only: a wait returns as soon as its condition holds, so a passing run does not spend
// these ten seconds.
constexpr int kWaitMs = 10000;

// Wraps an object in a shared pointer whose deleter does nothing, so the locator can hold fixture
// members without owning them. The object has to outlive every use of the pointer, because the
// reference count does not keep it alive.
template <typename T> std::shared_ptr<T> borrowed(T &object)
{
    return std::shared_ptr<T>(&object, [](T *) {});
}

// Runs the real providers against two loopback servers. Each server records its requests, so a
// test can check both the figures shown and how often they were asked for. The flags and the body
// below change the answers while a test is running.
class SourceContentProvidersTest : public RegisteredStoresTest {
protected:
    SourceContentProvidersTest()
    {
        // The offline flag is the process's: a test before this one may have left it set.
        OfflineModeController(nullptr, nullptr, {}).setOnline();
        ServiceLocator &locator = serviceLocator();
        locator.registerSingleton<PlaylistOrdersRepository>(borrowed(*sourceOrders));
        locator.registerSingleton<HttpClient>(borrowed(backendClient));
        locator.registerSingleton<AuthRepository>(borrowed(auth));
        locator.registerSingleton<XtreamParser>(borrowed(parser));
        ::waitFor(auth.saveTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        // The flags are read on each request, so a test can change the portal's answer midway. The
        // down flag is checked first and wins over the expired one.
        portal.on("GET", "/player_api.php", [this](const httplib::Request &, httplib::Response &response) {
            if (portalDown) {
                response.status = 500;
                return;
            }
            const std::string status = portalExpired ? "Expired" : "Active";
            response.set_content(R"({"user_info":{"auth":1,"status":")" + status + R"(","max_connections":"2","active_cons":"1"}})",
                                 "application/json");
        });
        // Status and body are set independently: with a status of 500 the answer still carries
        // valid counts, so a reader that ignored the status would show 120 live channels for b1.
        backendServer.on("GET", "/api/provider-sources/content-counts", [this, body = countsBody](const httplib::Request &, httplib::Response &response) {
            response.status = countsStatus;
            response.set_content(body->get(), "application/json");
        });
        enter(profileId);
    }

    // Returns the local row id, which the providers are keyed by; backendId is what the counts
    // answer carries as legacyPlaylistId. The credentials are written with plain SQL, so the
    // revision is bumped by hand to tell listeners that the rows changed.
    qint64 addSource(const QString &type, const QString &backendId, const QString &password = QStringLiteral("pw"))
    {
        const qint64 id = addPlaylist(type, portal.url(QStringLiteral("/")).toString());
        execute(QStringLiteral("UPDATE playlists SET backend_id = ?, username = 'anna', password = ? WHERE id = ?"), {backendId, password, id});
        PlaylistRowsRevision::bump();
        return id;
    }
    // Does not bump the revision, so a test that already listens has to do it afterwards.
    // Numbering restarts at 0 on each call: a second call for the same playlist repeats names, and
    // those rows still count.
    void addChannels(qint64 playlistId, int count)
    {
        for (int i = 0; i < count; ++i)
            addRow(QStringLiteral("channels"), playlistId, QStringLiteral("Channel %1-%2").arg(playlistId).arg(i), QStringLiteral("News"));
    }
    std::size_t countRequests() const { return backendServer.requestsTo("/api/provider-sources/content-counts").size(); }
    std::size_t portalRequests() const { return portal.requestsTo("/player_api.php").size(); }

    // The subscription keeps the shared holder alive; dropping the last one ends it.
    ProviderSubscription<PlaylistContentStatsState> stats(qint64 id) { return container->listen(playlistContentStatsProvider, id); }
    ProviderSubscription<XtreamAccountInfoState> account(qint64 id) { return container->listen(xtreamAccountInfoProvider, id); }
    // A value alone is not enough, because the previous figures stay in place during a refresh.
    static bool hasStats(const ProviderSubscription<PlaylistContentStatsState> &s) { return s->value().has_value() && !s->refreshing(); }
    // Gives -1 when there are no figures, which keeps that case apart from a source with 0
    // channels.
    static qint64 liveOf(const ProviderSubscription<PlaylistContentStatsState> &s) { return s->value() ? s->value()->channelCount : -1; }
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, kWaitMs); }

    AuthRepository auth{backendClient, preferences, secureStore};
    XtreamParser parser{std::make_shared<HttpTransport>(), &preferences};
    FakeHttpServer portal;
    // Atomic because the routes read these while the test body changes them.
    std::atomic<bool> portalExpired = false;
    std::atomic<bool> portalDown = false;
    std::atomic<int> countsStatus = 200;
    // Shared with the backend's route, which may still answer a request once the test has ended.
    const std::shared_ptr<SharedValue<std::string>> countsBody = std::make_shared<SharedValue<std::string>>(R"({"sources":[{"providerSourceId":"p1","legacyPlaylistId":"b1","hasPublishedCatalog":true,
        "counts":{"live":120,"movie":40,"series":7},"tmdbMatched":{"movie":30,"series":5}},
        {"providerSourceId":"p2","legacyPlaylistId":"b2","hasPublishedCatalog":false,"counts":{"live":99}}]})");
};

} // namespace

TEST_F(SourceContentProvidersTest, EveryReaderOfTheFiguresSharesOneAnswer)
{
    const qint64 published = addSource(QStringLiteral("XTREAM"), QStringLiteral("b1"));
    // The backend lists 99 live channels for b2 but marks it unpublished, so the 2 local rows
    // reveal which figures were used.
    const qint64 unpublished = addSource(QStringLiteral("XTREAM"), QStringLiteral("b2"));
    // Shares b1 with the published source, so a result of 3 instead of 120 shows that the source
    // type decides, not the backend id.
    const qint64 m3u = addSource(QStringLiteral("M3U"), QStringLiteral("b1"));
    const qint64 noPassword = addSource(QStringLiteral("XTREAM"), QStringLiteral("b3"), QString());
    addChannels(unpublished, 2);
    addChannels(m3u, 3);

    const auto panel = stats(published);
    const auto card = stats(published);
    const auto others = stats(unpublished);
    const auto local = stats(m3u);
    // The card is not waited for, since it reads the same holder as the panel.
    ASSERT_TRUE(waitFor([&] { return hasStats(panel) && hasStats(others) && hasStats(local); }));
    EXPECT_EQ(panel.holder(), card.holder());
    EXPECT_EQ(*panel->value(), (PlaylistContentStats{120, 40, 7, 30, 5})) << "a published catalogue gives the backend's figures";
    EXPECT_EQ(liveOf(others), 2) << "an unpublished catalogue gives the local rows";
    EXPECT_EQ(liveOf(local), 3) << "an M3U source gives the local rows";
    // One answer covers the whole profile, so four readers of three sources cost a single request.
    EXPECT_EQ(countRequests(), 1u);
    EXPECT_EQ(backendServer.requestsTo("/api/provider-sources/content-counts").at(0).params.find("profileId")->second, "bp-1");

    const auto panelAccount = account(published);
    const auto cardAccount = account(published);
    const auto missing = account(noPassword);
    const auto notXtream = account(m3u);
    // Settled also covers ending without an account, which is how the last two sources finish.
    ASSERT_TRUE(waitFor([&] { return panelAccount->settled() && missing->settled() && notXtream->settled(); }));
    ASSERT_TRUE(panelAccount->value());
    EXPECT_EQ(panelAccount->value()->status, QStringLiteral("Active"));
    EXPECT_EQ(cardAccount->value()->activeConnections, 1);
    EXPECT_FALSE(missing->value());
    EXPECT_FALSE(notXtream->value());
    EXPECT_EQ(portalRequests(), 1u) << "one request for the two readers, none for a source that cannot be asked";
}

TEST_F(SourceContentProvidersTest, FiguresAreAskedAgainOnlyOnTheirTriggersAndTheLastOnesStayMeanwhile)
{
    const qint64 portalSource = addSource(QStringLiteral("XTREAM"), QStringLiteral("b2"));
    addChannels(portalSource, 2);
    // Held in optionals so that the subscriptions can be dropped before the test ends.
    auto figures = std::make_optional(stats(portalSource));
    auto info = std::make_optional(account(portalSource));
    ASSERT_TRUE(waitFor([&] { return hasStats(*figures) && (*info)->settled(); }));
    EXPECT_EQ(liveOf(*figures), 2);

    // A change of the source rows counts again, without asking the backend or the portal; the last
    // figures stay while the new ones are counted.
    QList<qint64> shown;
    // Records the figure visible at each notification, so a moment without figures would leave a
    // -1 in the list.
    QObject::connect(figures->holder(), &PlaylistContentStatsState::changed, [&] { shown.append(liveOf(*figures)); });
    addChannels(portalSource, 1);
    PlaylistRowsRevision::bump();
    ASSERT_TRUE(waitFor([&] { return hasStats(*figures) && liveOf(*figures) == 3; }));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.constFirst(), 2);
    EXPECT_FALSE(shown.contains(-1)) << "never without figures meanwhile";
    // Leaves time for an unwanted request to arrive; without the pause the counts below could pass
    // too early.
    QTest::qWait(100);
    EXPECT_EQ(countRequests(), 1u);
    EXPECT_EQ(portalRequests(), 1u) << "the account is asked again only when what it was asked with changes";

    // New credentials ask the portal again; the last answer stays until the new one is there.
    portalExpired = true;
    execute(QStringLiteral("UPDATE playlists SET password = 'new' WHERE id = ?"), {portalSource});
    PlaylistRowsRevision::bump();
    // Waits for the new status itself, since the old "Active" answer remains readable until then.
    ASSERT_TRUE(waitFor([&] { return (*info)->value() && (*info)->value()->status == QLatin1String("Expired"); }));
    EXPECT_EQ(portalRequests(), 2u);
    EXPECT_EQ(portal.requestsTo("/player_api.php").back().params.find("password")->second, "new");

    // Another backend profile asks the backend again, and its published figures replace the local ones.
    *countsBody = R"({"sources":[{"providerSourceId":"p2","legacyPlaylistId":"b2","hasPublishedCatalog":true,"counts":{"live":500}}]})";
    // Changing the row is not enough: the active profile has to be refreshed to pick up the new
    // backend id.
    execute(QStringLiteral("UPDATE profiles SET backend_id = 'bp-2' WHERE id = ?"), {profileId});
    ::waitFor(container->read(activeProfileNotifierProvider)->refresh());
    ASSERT_TRUE(waitFor([&] { return liveOf(*figures) == 500; }));
    EXPECT_EQ(countRequests(), 2u);
    EXPECT_EQ(backendServer.requestsTo("/api/provider-sources/content-counts").back().params.find("profileId")->second, "bp-2");

    // Once nobody reads them the holders end; the next visit asks again.
    figures.reset();
    info.reset();
    const auto again = stats(portalSource);
    const auto againInfo = account(portalSource);
    // Both totals go from 2 to 3, which shows that the new holders did not reuse the ended ones'
    // answers.
    ASSERT_TRUE(waitFor([&] { return hasStats(again) && againInfo->settled(); }));
    EXPECT_EQ(countRequests(), 3u);
    EXPECT_EQ(portalRequests(), 3u);
}

TEST_F(SourceContentProvidersTest, AFailedAnswerGivesNoFiguresAndOfflineNothingIsAsked)
{
    const qint64 published = addSource(QStringLiteral("XTREAM"), QStringLiteral("b1"));
    addChannels(published, 4);
    // Set before anyone listens, so that the very first answer fails and there are no earlier
    // figures to keep.
    countsStatus = 500;
    portalDown = true;
    {
        LogCapture log;
        const auto figures = stats(published);
        const auto info = account(published);
        ASSERT_TRUE(waitFor([&] { return hasStats(figures) && info->settled(); }));
        EXPECT_EQ(liveOf(figures), 4) << "without the backend's counts the local rows are counted";
        EXPECT_FALSE(info->value());
        EXPECT_TRUE(log.text().contains(QStringLiteral("[Sources] Backend content counts unavailable: "))) << log.text().toStdString();
    }

    // The backend works again and would give 120, so the 4 below can only come from not asking it.
    countsStatus = 200;
    OfflineModeController offline(nullptr, nullptr, {});
    offline.forceOffline(OfflineBypassSource::healthCheck);
    // Also runs when an assertion leaves the test early, so the process-wide flag does not stay
    // set for later tests.
    const auto online = qScopeGuard([&] { offline.setOnline(); });
    // Taken as a baseline, so the check does not depend on how many requests the failing part
    // made.
    const std::size_t asked = countRequests();
    {
        // The earlier subscriptions ended with their block, so this one starts a new holder while
        // offline.
        const auto figures = stats(published);
        ASSERT_TRUE(waitFor([&] { return hasStats(figures); }));
        EXPECT_EQ(liveOf(figures), 4);
        EXPECT_EQ(countRequests(), asked) << "offline, the backend is not asked";
    }
}
