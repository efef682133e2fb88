// A store merges the account's list while a local write happens: the backend read the list before the
// write, and the list reaches the installation after it. The write's own request lands before the list
// does, or fails until the merge is over. Another device changed the list before it was read, so that
// it differs from what this installation held and the merge applies it. Either way the write stands,
// and later runs keep it.
#include "app/sync/sync_installations_fixture.h"
#include "features/settings/data/profile_settings_backend.h"
#include "features/settings/presentation/settings_content_state.h"

#include <QTest>

#include <functional>

namespace {

// What happens to the write's own request while the list answer is held: landsFirst lets it
// through to the backend, failsUntilAfter has the proxy answer 503 until heal() is called after
// the merge.
enum class WriteRequest { landsFirst, failsUntilAfter };

// One installation with the ids its stores ask for. The installation is held by reference, so a
// Home must not outlive the pointer that install() returned.
struct Home {
    Installation &installation;
    // The id within this installation, while backendProfile names the same profile in the account.
    // The second device enters the profile for a local id of its own and shares backendProfile.
    qint64 profile = 0;
    QString backendProfile;
    QString token;
};

// One store's scenario, run in the order before, elsewhere, merge, write, stands. Only elsewhere
// gets the second device; the others get the installation under test. stands is asked three times,
// so it must leave what it checks unchanged.
struct StoreCase {
    const char *name;
    // The store's list request, whose answer is held, and the write's own request.
    std::string listMethod, listPath, writeMethod, writePath;
    // Runs to its end before the second device logs in, so that device can already find the
    // profile or the sources set up here.
    std::function<void(Home &)> before;
    // The other device's change, in the account before its list is asked for.
    std::function<void(Home &)> elsewhere;
    // Hands back the running task instead of waiting for it, which leaves room for the write while
    // the list answer is held.
    std::function<QCoro::Task<bool>(Home &)> merge;
    // Returns once the write is stored here; its request may still be on its way.
    std::function<void(Home &)> write;
    std::function<bool(Home &)> stands;
};

QStringList namesOf(const std::vector<Profile> &profiles)
{
    QStringList names;
    for (const Profile &profile : profiles)
        names << profile.name;
    names.sort();
    return names;
}

QSet<QString> hiddenLive(Home &home)
{
    return ::waitFor(home.installation.hiddenCategories->getHiddenCategories(HiddenCategoriesRepository::kLiveTv, home.profile));
}

// Sorts the names by the order stored here. With Kids 0, Sport 1 and News 2 stored, Sport, News,
// Kids comes back as Kids, Sport, News.
QStringList ordered(Home &home, const QStringList &names)
{
    return CategoryOrdersRepository::applyCustomOrder(
        names, ::waitFor(home.installation.categoryOrders->getCategoryOrders(QStringLiteral("CHANNEL"), home.profile)));
}

// The map goes from source id to position, so the ids are sorted by the position they map to. For
// example {7: 2, 8: 0, 9: 1} gives 8, 9, 7.
QList<qint64> sourceOrder(Home &home)
{
    const PlaylistOrderMap orders = ::waitFor(home.installation.playlistOrders->getPlaylistOrders(home.profile));
    QList<qint64> ids = orders.keys();
    std::sort(ids.begin(), ids.end(), [&](qint64 a, qint64 b) { return orders.value(a) < orders.value(b); });
    return ids;
}

// The same order as the other device saves in the category order case. If the merge put that order
// over the local one, the names would come back as they stand here and the check would fail.
const QStringList kCategories{QStringLiteral("Sport"), QStringLiteral("News"), QStringLiteral("Kids")};

// ensureBackendId puts the new profile in the account, so the list read afterwards holds a Guest
// that the first installation has not seen.
void addGuest(Home &other)
{
    const qint64 guest = ::waitFor(other.installation.profiles->createProfile(QStringLiteral("Guest"), std::nullopt, std::nullopt,
                                                                              other.installation.account.user->id));
    ASSERT_TRUE(::waitFor(other.installation.profiles->ensureBackendId(guest)));
}

// Hiding alone changes this device's store; the awaited push brings Kids into the account before
// the list is asked for.
void hideKids(Home &other)
{
    ::waitFor(other.installation.hiddenCategories->hideCategory(QStringLiteral("Kids"), HiddenCategoriesRepository::kLiveTv, other.profile));
    ::waitFor(other.installation.hiddenCategories->syncToBackend(other.backendProfile, QStringLiteral("live_tv"), other.profile).task());
}

// One key serves the backend's copy and the local SettingsStore, so the other device's change, the
// switch and the checks all meet on the same setting.
const QString kSkipIntro = QStringLiteral("player_skip_intro_enabled");

// The settings screen of one home: opening it reads the backend's copy of the profile's settings.
struct SettingsScreen {
    // Null until open() has run, so the merge has to start before the write, which sets its value
    // through this state.
    std::unique_ptr<SettingsContentState> state;

    // Builds a new state on each call and then loads. The state is assigned before the first
    // suspension, so while the backend's answer is held the write already has a screen to act on.
    QCoro::Task<bool> open(Home &home)
    {
        SettingsContentState::Dependencies dependencies;
        dependencies.preferences = &home.installation.preferences;
        dependencies.backend = std::make_shared<RepositoryProfileSettingsBackend>(*home.installation.profiles);
        dependencies.profileId = [profile = home.profile] { return std::optional<qint64>(profile); };
        state = std::make_unique<SettingsContentState>(std::move(dependencies));
        co_await state->backendLoad();
        co_return true;
    }
    // The screen and the stored value show what this home set, and so does the screen opened anew.
    bool shows(Home &home, bool skip)
    {
        // Read before open() runs, because open() replaces the state. Reading afterwards would
        // show what the new screen loaded and no longer what the merge left on the old one.
        const bool kept = state->value(kSkipIntro).toBool() == skip
            && SettingsStore(home.installation.preferences).load(home.profile).value(kSkipIntro).toBool() == skip;
        ::waitFor(open(home));
        return kept && state->value(kSkipIntro).toBool() == skip;
    }
};

// Builds the cases anew for each test, so the settings screen shared by the closures of the last
// case does not carry over into another test. The proxy is captured by reference and has to
// outlive the list.
std::vector<StoreCase> storeCases(const QString &demoPlaylistUrl, BackendFaultProxy &proxy)
{
    const auto settings = std::make_shared<SettingsScreen>();
    return {
        {"a profile renamed", "GET", "/api/profiles/sync", "PUT", "/api/profiles/.*",
         [](Home &) {},
         addGuest,
         [](Home &home) { return home.installation.profiles->syncProfiles(); },
         [](Home &home) { ::waitFor(home.installation.profiles->updateProfile(home.profile, ProfileEdit{.name = QStringLiteral("Family")})); },
         [](Home &home) { return ::waitFor(home.installation.profiles->getProfile(home.profile))->name == QStringLiteral("Family"); }},
        {"a profile deleted", "GET", "/api/profiles/sync", "DELETE", "/api/profiles/.*",
         [](Home &home) {
             // Kids needs a backend id: with it the held list still names the profile, and the
             // deletion has something in the account to remove.
             const qint64 kids = ::waitFor(home.installation.profiles->createProfile(QStringLiteral("Kids"), std::nullopt, std::nullopt,
                                                                                    home.installation.account.user->id));
             ASSERT_TRUE(::waitFor(home.installation.profiles->ensureBackendId(kids)));
         },
         addGuest,
         [](Home &home) { return home.installation.profiles->syncProfiles(); },
         [](Home &home) {
             // Found by name, since the id created in the preparation is not kept. Meanwhile the
             // held list still contains Kids, and the merge must not bring it back.
             for (const Profile &profile : ::waitFor(home.installation.profiles->getProfiles()))
                 if (profile.name == QStringLiteral("Kids"))
                     ::waitFor(home.installation.profiles->deleteProfile(profile.id));
         },
         [](Home &home) { return !namesOf(::waitFor(home.installation.profiles->getProfiles())).contains(QStringLiteral("Kids")); }},
        {"a category hidden", "GET", "/api/hidden-categories/.*", "POST", "/api/hidden-categories/sync",
         [](Home &) {},
         hideKids,
         [](Home &home) { return home.installation.hiddenCategories->refreshFromBackend(home.backendProfile, home.token); },
         [](Home &home) {
             ::waitFor(home.installation.hiddenCategories->hideCategory(QStringLiteral("News"), HiddenCategoriesRepository::kLiveTv, home.profile));
             ::waitFor(home.installation.hiddenCategories->syncToBackend(home.backendProfile, QStringLiteral("live_tv"), home.profile).task());
         },
         [](Home &home) { return hiddenLive(home).contains(QStringLiteral("News")); }},
        {"a category shown again", "GET", "/api/hidden-categories/.*", "POST", "/api/hidden-categories/sync",
         [](Home &home) {
             ::waitFor(home.installation.hiddenCategories->hideCategory(QStringLiteral("News"), HiddenCategoriesRepository::kLiveTv, home.profile));
             ::waitFor(home.installation.hiddenCategories->syncToBackend(home.backendProfile, QStringLiteral("live_tv"), home.profile).task());
         },
         hideKids,
         [](Home &home) { return home.installation.hiddenCategories->refreshFromBackend(home.backendProfile, home.token); },
         [](Home &home) {
             ::waitFor(home.installation.hiddenCategories->showCategory(QStringLiteral("News"), HiddenCategoriesRepository::kLiveTv, home.profile));
             ::waitFor(home.installation.hiddenCategories->syncToBackend(home.backendProfile, QStringLiteral("live_tv"), home.profile).task());
         },
         [](Home &home) { return !hiddenLive(home).contains(QStringLiteral("News")); }},
        // A home without orders of its own takes the account's: the order saved here meanwhile is newer.
        {"a category order", "GET", "/api/category-orders/.*", "POST", "/api/category-orders/sync",
         [](Home &) {},
         [](Home &other) {
             ::waitFor(other.installation.categoryOrders->saveCategoryOrders(
                 QStringLiteral("CHANNEL"), {{QStringLiteral("Sport"), 0}, {QStringLiteral("News"), 1}, {QStringLiteral("Kids"), 2}}, other.profile));
             ::waitFor(other.installation.categoryOrders->drainPushes());
         },
         [](Home &home) { return home.installation.categoryOrders->syncCategoryOrders(home.backendProfile, home.token); },
         [](Home &home) {
             // Moves the clock past the time of the other device's order, so that the order saved
             // here counts as the newer one when the two are merged.
             home.installation.clock.advance(std::chrono::minutes(1));
             ::waitFor(home.installation.categoryOrders->saveCategoryOrders(
                 QStringLiteral("CHANNEL"), {{QStringLiteral("Kids"), 0}, {QStringLiteral("Sport"), 1}, {QStringLiteral("News"), 2}}, home.profile));
             ::waitFor(home.installation.categoryOrders->drainPushes());
         },
         [](Home &home) {
             return ordered(home, kCategories) == QStringList{QStringLiteral("Kids"), QStringLiteral("Sport"), QStringLiteral("News")};
         }},
        {"a source order", "POST", "/api/playlist-orders/sync", "POST", "/api/playlist-orders/sync",
         [demoPlaylistUrl](Home &home) {
             const qint64 first = home.installation.addM3u(home.profile, QStringLiteral("First"), demoPlaylistUrl).id;
             // The query makes the address differ from the first source's while the same demo
             // playlist is served, which gives three separate sources.
             const qint64 second = home.installation.addM3u(home.profile, QStringLiteral("Second"), demoPlaylistUrl + QStringLiteral("?copy=2")).id;
             const qint64 third = home.installation.addM3u(home.profile, QStringLiteral("Third"), demoPlaylistUrl + QStringLiteral("?copy=3")).id;
             ::waitFor(home.installation.sync->syncAll());
             ::waitFor(home.installation.playlistOrders->saveOrderedPlaylistIds({first, second, third}, home.profile));
             ::waitFor(home.installation.playlistOrders->drainPushes());
         },
         [](Home &other) {
             // A smaller step than the minute the home's clock takes before its own write, which
             // is meant to be the latest of the three orders.
             other.installation.clock.advance(std::chrono::seconds(30));
             // Source ids belong to one installation, so the ids known to the first device cannot
             // be used here; the names are what both share.
             const auto id = [&](const char *name) { return other.installation.sourceNamed(other.profile, QLatin1String(name))->id; };
             ::waitFor(other.installation.playlistOrders->saveOrderedPlaylistIds({id("Second"), id("First"), id("Third")}, other.profile));
             ::waitFor(other.installation.playlistOrders->drainPushes());
         },
         [](Home &home) { return home.installation.playlistOrders->syncPlaylistOrders(home.backendProfile, home.token); },
         [](Home &home) {
             home.installation.clock.advance(std::chrono::minutes(1));
             // The list is still held, so this reads First, Second, Third as prepared and saves
             // Third, Second, First. The other device's order, Second, First, Third, has Third
             // last, so the first place tells whose order won.
             QList<qint64> reversed = sourceOrder(home);
             std::reverse(reversed.begin(), reversed.end());
             ::waitFor(home.installation.playlistOrders->saveOrderedPlaylistIds(reversed, home.profile));
             ::waitFor(home.installation.playlistOrders->drainPushes());
         },
         [](Home &home) {
             const QList<qint64> order = sourceOrder(home);
             // Both counts guard against a merge that keeps the order but drops or doubles a
             // source.
             return order.size() == 3 && home.installation.sources(home.profile).size() == 3
                 && home.installation.sourceNamed(home.profile, QStringLiteral("Third"))->id == order.first();
         }},
        {"a setting changed", "GET", "/api/profiles/.*/settings", "PATCH", "/api/profiles/.*/settings",
         [](Home &) {},
         [](Home &other) {
             // Goes straight to the backend without a settings screen, so the account holds false
             // while the home ends on true.
             const QJsonObject skip{{kSkipIntro, false}};
             ASSERT_TRUE(::waitFor(other.installation.profiles->saveBackendProfileSettings(other.profile, skip)));
         },
         [settings](Home &home) { return settings->open(home); },
         // A switch turned off and on again: only a value the copy does not hold can be lost.
         [settings, &proxy](Home &) {
             // The baseline for both switches: the first waits for more than answered + 0, the
             // second for more than answered + 1. Each change thus has a request of its own
             // answered before the next step, and the two are not taken for one.
             const int answered = proxy.answered("PATCH", "/api/profiles/.*/settings");
             for (const bool skip : {false, true}) {
                 ASSERT_TRUE(settings->state->setValue(kSkipIntro, skip));
                 ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.answered("PATCH", "/api/profiles/.*/settings") > answered + int(skip); }, 20000));
             }
         },
         [settings](Home &home) { return settings->shows(home, true); }},
    };
}

class SyncMergesBesideLocalWritesTest : public SyncInstallationsTest,
                                        public ::testing::WithParamInterface<std::tuple<int, WriteRequest>> {};

} // namespace

// Holds the list answer between the backend and the merge, makes the write in that gap, then lets
// the merge finish. The write is checked right after the merge and after each of two full runs.
TEST_P(SyncMergesBesideLocalWritesTest, TheLocalWriteStands)
{
    const auto [index, request] = GetParam();
    // at() checks the index, so a range in the instantiation that is longer than the list throws
    // instead of reading past its end.
    const StoreCase store = storeCases(demoPlaylistUrl(), proxy).at(size_t(index));
    // The test's generated name carries an index, so this puts the store's name into each failure
    // message.
    SCOPED_TRACE(store.name);
    auto installation = install();
    Home home{*installation, installation->enterProfile(QStringLiteral("Main")), {}, accessToken};
    ::waitFor(installation->sync->syncOnLogin());
    // The login sync gives the profile its backend id, so it can be read only from here on.
    // Without one the requests below would name no profile, hence the check that follows.
    home.backendProfile = ::waitFor(installation->profiles->getProfile(home.profile))->backendId.value_or(QString());
    ASSERT_FALSE(home.backendProfile.isEmpty());
    store.before(home);
    {
        // The second device lives in this block alone. Its change is in the account, and the
        // device itself is gone, before the list is requested.
        auto elsewhere = install();
        ::waitFor(elsewhere->sync->syncOnLogin());
        Home other{*elsewhere, elsewhere->enterProfile(QStringLiteral("Main")), home.backendProfile, accessToken};
        ::waitFor(elsewhere->sync->syncOnProfileSwitch(other.profile));
        store.elsewhere(other);
    }

    // Exactly one answer is held. In the source order case the list and the write use the same
    // method and path, and holding more would catch the write's answer too.
    proxy.holdAnswers(store.listMethod, store.listPath, 1);
    QCoro::Task<bool> merging = store.merge(home);
    // A held answer means that the backend has already read its list, so the write that follows
    // cannot be part of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.heldAnswers() == 1; }, 20000));
    // Set after the list answer is held: with a shared method and path an earlier fault would hit
    // the list request instead of the write.
    if (request == WriteRequest::failsUntilAfter)
        proxy.fail(store.writeMethod, store.writePath, 503);
    // Counted after the preparation and after the list request, so that requests answered earlier
    // are not taken for the write's.
    const int answeredBefore = proxy.answered(store.writeMethod, store.writePath);
    store.write(home);
    // A write may return before its request is answered. Waiting here fixes the order in both
    // variants: the request has landed or failed by the time the merge sees the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.answered(store.writeMethod, store.writePath) > answeredBefore; }, 20000));
    proxy.releaseAnswers();
    ::waitFor(std::move(merging));
    EXPECT_TRUE(store.stands(home));

    // Ends the 503 answers, so that a write whose request failed can reach the account in the next
    // run.
    proxy.heal();
    ::waitFor(installation->sync->syncAll());
    EXPECT_TRUE(store.stands(home)) << "a later run";
    ::waitFor(installation->sync->syncAll());
    // By now the runs read an account that has had the chance to take the write, so a value
    // wrongly sent back by the first run would show up here.
    EXPECT_TRUE(store.stands(home)) << "the run after, once the account has the write";
}

// The end of Range is exclusive: 0 to 6 are the seven cases, and with two request variants that
// makes 14 tests. A new case needs a higher end here, or it does not run.
INSTANTIATE_TEST_SUITE_P(EveryStore, SyncMergesBesideLocalWritesTest,
                         ::testing::Combine(::testing::Range(0, 7), ::testing::Values(WriteRequest::landsFirst, WriteRequest::failsUntilAfter)));
