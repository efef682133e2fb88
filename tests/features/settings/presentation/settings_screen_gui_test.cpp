// The settings in the real signed-in player on a desktop window, driven by keys: every category walked,
// the language changed and followed by the screens, a playback setting stored where playback reads it,
// a country's categories kept and Live TV following, the country filter behind the locks of the
// categories, the caches emptied once at a time and nothing else, the parental PIN set, changed and
// removed, the add-source form and the channel names editor, trailer previews, the guide refresh and
// habits, a sync that covers the settings until it ends, the profile selector, the list form of a
// narrow window, signing out, signing every device out and deleting the account against the
// development backend. A test that changes the catalogue puts it back.
#include "build_about.h"

#include <QColor>
#include "app/main_layout/top_navigation_items.h"
#include "core/cache/app_image_caches.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/di/service_locator.h"
#include "core/input/reflex_activation_guard.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "core/settings/parental_control_settings_service.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"
#include "features/auth/providers/auth_provider.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/movies/providers/movies_providers.h"
#include "features/player/domain/playback_timeout_settings_policy.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/domain/parental_control_rules.h"
#include "features/profile/domain/profile_pin_throttle.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/settings/presentation/settings_content_state.h"
#include "features/sources/providers/source_list_providers.h"
#include "features/trailers/providers/auto_trailer_setting.h"
#include "features/tv/presentation/live_tv_screen_model.h"

#include "dev_backend_process.h"
#include "gui/bottom_bar_clearance.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"
#include "gui/snack_bar_place.h"
#include "gui/text_bounds.h"
#include "task_wait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <semaphore>

#include <httplib.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Narrow enough for the settings to show a list of categories with a page for each, in place of
// the sidebar and its content. A test that resizes to it goes back to the desktop size through a
// scope guard, because the window is shared with the tests that follow.
constexpr QSize kPhoneSize(390, 844);

// A profile must be active before this is called: the value is dereferenced as it comes. The
// helpers that write to the store or the preferences take their profile from here, so they act on
// the one the player is using.
qint64 activeProfileId()
{
    return providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
}

// Gives -1 when the query yields no integer, so a failed reading cannot be taken for an empty
// catalogue by the checks that ask for more than 0.
qint64 channelCount()
{
    auto job = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM channels")); };
    const SqlValue value = ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
    return value.isInteger() ? value.integer() : -1;
}

// Counts the programmes of the whole table, whatever their profile, so 0 after a clearing means
// that nothing is left at all.
qint64 programmeCount()
{
    auto job = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM programs")).integer(); };
    return ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
}

// A programme on air on the profile's first channel, then whatever else the store is told.
void storeProgramme(qint64 profileId, const QString &thenRun = QString())
{
    // The job takes copies of both values, because it is run by the database and not here. The
    // insertion and the extra statement share one write job, so no other job of the store comes
    // between them.
    auto job = [profileId, thenRun](DbSession &s) {
        const qint64 channel = s.scalar(QStringLiteral("SELECT MIN(id) FROM channels WHERE profile_id = ?"), {profileId}).integer();
        // Start and end are in seconds since the epoch. The programme begins now and ends 3600
        // seconds later, so it is still on air while the test runs and cannot be dropped as an old
        // one.
        s.execute(QStringLiteral("INSERT INTO programs (profile_id, channel_id, title, start, \"end\") VALUES (?, ?, 'Cached', ?, ?)"),
                  {profileId, channel, QDateTime::currentSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch() + 3600});
        // Run after the insertion, so a trigger created here finds the programme already in the
        // table.
        if (!thenRun.isEmpty())
            s.execute(thenRun);
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// Two live categories with a country in their names, beside the demo source's own.
void seedCountryCategories()
{
    // Read before the job is built, so that the job carries a plain number and does not touch the
    // providers while the database runs it.
    const qint64 profileId = activeProfileId();
    auto job = [profileId](DbSession &s) {
        // Into the demo source, the one Live TV shows.
        const qint64 playlist = s.scalar(QStringLiteral("SELECT MIN(id) FROM playlists WHERE profile_id = ?"), {profileId}).integer();
        // The two names write their country in different ways, "FR|" and "UK:", so a country
        // filter has to understand both separators to tell them apart.
        for (const char *group : {"FR| SPORTS", "UK: NEWS"}) {
            // A category comes into being through the group of a channel, so one channel for each
            // is enough: "FR| SPORTS" gets the channel "FR| SPORTS 1". The hash of the group gives
            // the two channels different addresses.
            ChannelsCompanion values = ChannelsCompanion::insert(profileId, playlist, QString::fromLatin1(group) + QStringLiteral(" 1"),
                                                                 QStringLiteral("http://provider.test/live/%1.ts").arg(qHash(QString::fromLatin1(group))));
            values.group = QString::fromLatin1(group);
            s.insert(values);
        }
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// Every source of the profile stored again as served, then the suite's own categories.
void restoreCatalogue()
{
    PlaylistRepository &playlists = serviceLocator().get<PlaylistRepository>();
    // The sources come first and the suite's categories last: a sync stores a source as it is
    // served, so categories added before it would be lost again.
    for (const Playlist &playlist : ::waitFor(playlists.getAllPlaylists(activeProfileId())))
        ::waitFor(playlists.syncPlaylist(playlist.id, QStringLiteral("settings_gui_test"), true));
    seedCountryCategories();
}

// The tests of one suite share one player, one store and one window, so a test has to undo the
// locks, sizes and settings it changed, or the next one starts from them. The helpers move the
// focus by keys and check where it landed. A failed ASSERT in a helper leaves that helper alone,
// not the test that called it, so the first failure reported is the one to read.
class SettingsScreenGui : public gui::SignedInSuite {
protected:
    // GoogleTest calls this once for each suite, and the classes derived below inherit it. They
    // therefore start again with a session and the two country categories, whatever another suite
    // did to its own.
    static void SetUpTestSuite()
    {
        startSuite();
        seedCountryCategories();
    }
    // Waits up to 10 seconds. It is meant for focus that moves after a page or a dialog has opened
    // or closed; where a key moves the focus at once, the tests compare focusedName() directly and
    // so also check that no delay is needed.
    bool focusedOn(const QString &name)
    {
        return window().waitUntil([&] { return window().focusedName() == name; }, 10s);
    }
    std::string focused() { return window().focusedName().toStdString(); }

    // From wherever the focus is in the layout, back to the header and along it to `destination`.
    void openDestination(int destination)
    {
        // A page that went away under the focus (a lock closing it) leaves the focus nowhere: the user
        // would click the header, the test hands it the focus.
        if (!window().focusIsInside(QStringLiteral("page-%1").arg(NavigationIndex::instance().currentIndex())) &&
            !window().focusIsInside(QStringLiteral("topNavigation")) && !window().focusIsInside(QStringLiteral("homeHeader")))
            if (QQuickItem *header = window().find(QStringLiteral("topNavigation")))
                header->forceActiveFocus();
        // Escape climbs one level at a time, from a row to the sidebar and from there to the
        // header. Four presses are the limit, so a page that keeps the focus makes the test fail
        // later instead of looping for ever.
        for (int presses = 0; presses < 4 && !window().focusIsInside(QStringLiteral("topNavigation")) &&
                              !window().focusIsInside(QStringLiteral("homeHeader"));
             ++presses)
            window().press(Qt::Key_Escape);
        // The entries of the header depend on a feature flag, so the way to a destination is
        // worked out from the list and not written down as a fixed number of presses.
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        const auto target = std::find_if(items.begin(), items.end(), [&](const TopNavigationItem &item) { return item.destination == destination; });
        ASSERT_NE(target, items.end());
        const auto current = std::find_if(items.begin(), items.end(), [&](const TopNavigationItem &item) {
            return item.destination == NavigationIndex::instance().currentIndex();
        });
        // The sign gives the direction and the size the number of presses. From the entry at place
        // 1 to the one at place 4 the result is 3, three times Right; the way back gives -3, three
        // times Left.
        const int steps = int(target - items.begin()) - int(current - items.begin());
        window().press(steps > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier, std::abs(steps));
        window().press(Qt::Key_Return);
        // The header's Return only asks for the page; the helper ends once the navigation has
        // really changed, so a caller can press the next key at once.
        ASSERT_TRUE(window().waitUntil([&] { return NavigationIndex::instance().currentIndex() == destination; }));
    }
    // Into the settings, the focus on the sidebar's first category.
    void openSettings()
    {
        openDestination(NavigationIndex::settings);
        window().press(Qt::Key_Down);
        // Any category will do here, hence the comparison with the beginning of the name only.
        ASSERT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("settings.tv.category.")); }))
            << focused();
        // The screen keeps the category opened last; the walks start from the first.
        for (int presses = 0; presses < 8 && window().focusedName() != QLatin1String("settings.tv.category.sources"); ++presses)
            window().press(Qt::Key_Up);
        ASSERT_EQ(window().focusedName(), QStringLiteral("settings.tv.category.sources"));
    }
    // From the sidebar, down to the category `id` and right into its first row.
    void enterCategory(const QString &id)
    {
        // The walk goes down only, so the focus must stand on the category or above it.
        // openSettings() ends on the first one for this reason. Eight presses are more than the
        // seven categories need.
        for (int presses = 0; presses < 8 && window().focusedName() != QLatin1String("settings.tv.category.") + id; ++presses)
            window().press(Qt::Key_Down);
        ASSERT_EQ(window().focusedName(), QStringLiteral("settings.tv.category.") + id);
        window().press(Qt::Key_Right);
        // Accepts any row of the page, since a page may give the focus back to the row used last.
        // A test that needs a certain row calls downTo() next.
        ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("settings.tv.content.") + id); }))
            << focused();
    }
    // The page may open on the row focused last: the walk goes down, then up.
    void downTo(const QString &name)
    {
        // Twenty presses each way bound the search. When the row lies above, the downward walk
        // ends at the bottom of the page and the upward one passes every row on its way back.
        for (int presses = 0; presses < 20 && window().focusedName() != name; ++presses)
            window().press(Qt::Key_Down);
        for (int presses = 0; presses < 20 && window().focusedName() != name; ++presses)
            window().press(Qt::Key_Up);
        ASSERT_EQ(window().focusedName(), name);
    }
    // From the settings' account page into the parental-control page, its PIN button focused.
    void openParentalControl()
    {
        openSettings();
        enterCategory(QStringLiteral("account"));
        downTo(QStringLiteral("settings.account.parental.row"));
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("parentalControlSettingsScreen")) != nullptr; }));
        // The button takes the focus after the page appears, so a key sent on the sight of the
        // page alone could go astray.
        ASSERT_TRUE(focusedOn(QStringLiteral("parental_pin_primary_action"))) << focused();
    }
    // From the sources page into the categories screen, `focus` focused: its first tab, or the unlock
    // button while it is locked.
    void openCategoriesScreen(const QString &focus = QStringLiteral("categories.tab.0"))
    {
        // The caller names what should hold the focus because the same row leads to two different
        // sights: the tabs, or the card that asks for the PIN. With a wrong expectation the helper
        // fails here, before any key is sent to the wrong screen.
        openSettings();
        enterCategory(QStringLiteral("sources"));
        downTo(QStringLiteral("settings.sources.categories.row"));
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("categoriesManagementScreen")) != nullptr; }));
        ASSERT_TRUE(focusedOn(focus)) << focused();
    }
    // A lock of the profile, as another device would set it.
    static void lock(ParentalControlScope scope, bool locked)
    {
        // Written straight to the preferences, without the parental page and its PIN. The counter
        // raised afterwards is what tells the providers watching it to read the locks again.
        ParentalControlSettingsService::writeScopeSetting(serviceLocator().get<PreferencesStore>(), activeProfileId(), scope, locked);
        ValueHolder *trigger = providerContainer().read(parentalControlRefreshTriggerProvider);
        trigger->setValue(trigger->value().toInt() + 1);
    }
    static void lockSettings(bool locked) { lock(ParentalControlScope::settings, locked); }
    static void setDedicatedPin(const std::optional<QString> &pin)
    {
        // An empty optional removes the PIN, any other value stores it. The write is waited for
        // before the counter is raised, so whoever reads again finds the new state and not the old
        // one.
        PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
        SecureStore &secure = serviceLocator().get<SecureStore>();
        if (pin)
            ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secure, *pin, activeProfileId()));
        else
            ::waitFor(ParentalControlSettingsService::clearDedicatedPin(preferences, secure, activeProfileId()));
        ValueHolder *trigger = providerContainer().read(parentalControlRefreshTriggerProvider);
        trigger->setValue(trigger->value().toInt() + 1);
    }
    // `scopes` locked under the dedicated PIN `pin` until the returned guard goes, which opens them and
    // removes the PIN again.
    [[nodiscard]] static auto lockedUnder(const QString &pin, QList<ParentalControlScope> scopes)
    {
        // The PIN is stored before the locks go on, and the guard works in the opposite order, so
        // at no point is a scope locked without a PIN that could open it. The result must be kept
        // in a variable: a guard thrown away would undo the locks at once.
        setDedicatedPin(pin);
        for (const ParentalControlScope scope : scopes)
            lock(scope, true);
        // The list is captured by value, because the guard outlives this call and its parameter.
        return qScopeGuard([scopes] {
            for (const ParentalControlScope scope : scopes)
                lock(scope, false);
            setDedicatedPin(std::nullopt);
        });
    }
    bool visible(const QString &name)
    {
        // An item that is missing and one that is merely hidden both give false. A test that has
        // to tell them apart compares find() with nullptr instead.
        QQuickItem *item = window().find(name);
        return item && item->isVisible();
    }
    bool snackBarShows(const QString &message)
    {
        // The bar itself does not hold the state: its parent knows whether a message is showing
        // and which one. Both are compared, so the text of a message that has already gone does
        // not count.
        QQuickItem *bar = window().find(QStringLiteral("snackBar"));
        QQuickItem *host = bar ? bar->parentItem() : nullptr;
        return host && host->property("showing").toBool() && host->property("currentText").toString() == message;
    }
    // A dialog is no item of the scene: the one that holds the focus is found above the focused item.
    QObject *dialogNamed(const QString &name) const
    {
        // Follows the parents upwards from the focused item, so the dialog has to hold the focus
        // when this is called. With no focus, or with the focus outside the dialog, the result is
        // null.
        for (QObject *object = window().focusedItem(); object; object = object->parent())
            if (object->objectName() == name)
                return object;
        return nullptr;
    }
    QString text(const QString &name)
    {
        // A missing item gives an empty string, which makes a comparison with a real text fail
        // instead of crashing the test.
        QQuickItem *item = window().find(name);
        return item ? item->property("text").toString() : QString();
    }
};

// Signing out ends the session the other tests work in: the suite has a player of its own.
class SettingsSignOutGui : public SettingsScreenGui {};
// So does signing every device out, and deleting the account.
class SettingsSignOutEverywhereGui : public SettingsScreenGui {};
// Adds nothing of its own: a class name of its own is what makes GoogleTest run the set-up again.
// The account is gone after its test, so no other test may share the session.
class SettingsAccountDeletionGui : public SettingsScreenGui {};

// Whether the backend still lets the demo account sign in.
int demoSignInStatus(const DevBackendProcess &backend)
{
    // Asks the backend directly over HTTP, past the player, so the answer shows what the server
    // knows and not what the player remembers.
    httplib::Client client("127.0.0.1", backend.port());
    const QByteArray body = QJsonDocument(QJsonObject{{"email", backend.demoEmail()}, {"password", backend.demoPassword()}}).toJson();
    const httplib::Headers headers{{"apikey", DevBackendProcess::kApiKey.toStdString()}};
    const httplib::Result answer = client.Post("/api/auth/login", headers, body.toStdString(), "application/json");
    // The HTTP status, or -1 when no answer came. That keeps an unreachable backend apart from one
    // that refuses: 200 is expected while the account exists and 401 after it is deleted.
    return answer ? answer->status : -1;
}

} // namespace

TEST_F(SettingsScreenGui, EveryCategoryOpensWithTheKeysAndBackReturnsToTheNavigation)
{
    openSettings();
    // In the order of the sidebar, because enterCategory() goes downwards only. The seventh
    // category, "system", is left for the steps after the loop, which check its title, its first
    // row and the end of the list.
    const QStringList categories{"sources", "player", "epg", "interface", "downloads", "account"};
    for (const QString &id : categories) {
        SCOPED_TRACE(id.toStdString());
        enterCategory(id);
        window().settle();
        window().shot(QStringLiteral("settings-") + id);
        // Left goes back to the category the page belongs to, which is where the next round starts
        // walking down.
        window().press(Qt::Key_Left);
        EXPECT_EQ(window().focusedName(), QStringLiteral("settings.tv.category.") + id);
    }
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.tv.category.system"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("settings.tv.content.system")); }))
        << focused();
    // The expected title is taken from the text table, so the check holds in any language.
    EXPECT_EQ(text(QStringLiteral("settings.tv.title")), AppTexts::instance().table().settingsCategorySystem());
    EXPECT_EQ(window().focusedName(), QStringLiteral("settings.system.userAgent.row"));
    window().settle();
    window().shot(QStringLiteral("settings-system"));
    // Escape has the same effect as Left did above: from the content to its own category, not out
    // of the settings.
    window().press(Qt::Key_Escape);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.tv.category.system"));
    window().press(Qt::Key_Down);
    EXPECT_EQ(window().focusedName(), QStringLiteral("settings.tv.category.system")) << "the last category stays";

    // Back in the content goes to the categories, Back there to the main navigation.
    window().press(Qt::Key_Up);
    window().press(Qt::Key_Right);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("settings.tv.content.account")); }));
    window().press(Qt::Key_Escape);
    EXPECT_EQ(window().focusedName(), QStringLiteral("settings.tv.category.account"));
    window().press(Qt::Key_Escape);
    EXPECT_TRUE(window().focusIsInside(QStringLiteral("topNavigation"))) << focused();
}

TEST_F(SettingsScreenGui, TheLanguageChangesEveryScreenAtOnce)
{
    openSettings();
    enterCategory(QStringLiteral("interface"));
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.interface.language")) << focused();
    // From "system" down to English, then from English up to French.
    const std::tuple<const char *, const char *, Qt::Key> choices[] = {{"en", "Settings", Qt::Key_Down}, {"fr", "Réglages", Qt::Key_Up}};
    for (const auto &[code, heading, key] : choices) {
        const QString title = QString::fromUtf8(heading);
        window().press(Qt::Key_Return);
        // The focus may rest on the dialog itself or on one of its options, so both are accepted
        // as a sign that the list is open.
        ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("settings.choice.dialog")) ||
                                                    window().focusedName().startsWith(QLatin1String("settings.choice.")); }))
            << focused();
        const QString option = QStringLiteral("settings.choice.") + QString::fromLatin1(code) + QStringLiteral("Focus");
        // The key depends on where the current language stands in the list, so the two rounds
        // build on each other: French is reached from the English chosen just before. Swapping
        // them would send the walk the wrong way.
        for (int presses = 0; presses < 4 && window().focusedName() != option; ++presses)
            window().press(key);
        ASSERT_EQ(window().focusedName(), option);
        window().shot(QStringLiteral("settings-language-choice-%1").arg(QString::fromLatin1(code)));
        window().press(Qt::Key_Return);
        // Compared with a word written in the test and not with the table, since the table is what
        // must have changed. "Settings" stands for the first round and "Réglages" for the second.
        ASSERT_TRUE(window().waitUntil([&] { return AppTexts::instance().table().settingsTitle() == title; }));
        EXPECT_EQ(serviceLocator().get<PreferencesStore>().getString(QStringLiteral("language")), QString::fromLatin1(code));
        // The table changing is not enough: the open page has to show the new text without being
        // left and opened again.
        EXPECT_TRUE(window().waitUntil([&] { return text(QStringLiteral("settings.tv.title")) ==
                                                    AppTexts::instance().table().settingsCategoryInterface(); }));
        ASSERT_TRUE(focusedOn(QStringLiteral("settings.interface.language"))) << focused();
        window().settle();
        window().shot(QStringLiteral("settings-interface-%1").arg(QString::fromLatin1(code)));
    }
}

TEST_F(SettingsScreenGui, ThePlayersNetworkTimeoutIsStoredWherePlaybackReadsIt)
{
    openSettings();
    enterCategory(QStringLiteral("player"));
    downTo(QStringLiteral("settings.player.advanced"));
    window().press(Qt::Key_Return);
    // Return unfolds the advanced rows, and Down steps from their heading to the first of them.
    window().press(Qt::Key_Down);
    downTo(QStringLiteral("settings.player.networkTimeout"));
    // Taken through the policy that playback uses and not from the stored key, which may be unset
    // until the first change.
    const int before = PlaybackTimeoutSettingsPolicy::playbackConfig(&serviceLocator().get<PreferencesStore>()).connectTimeoutMs();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.slider.control"))) << focused();
    window().press(Qt::Key_Left, Qt::NoModifier, 3);
    window().shot(QStringLiteral("settings-player-timeout-dialog"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.player.networkTimeout"))) << focused();

    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    // Three steps to the left take off 3000 ms, but the value stops at 1000. From 10000 the result
    // is 7000; from 2500 it would be 1000 and not -500.
    const qint64 expected = std::max(1000, before - 3000);
    EXPECT_EQ(preferences.getInt(QStringLiteral("player_network_timeout_ms")), expected);
    // Read again after the change: the one stored number has to reach the connect timeout and the
    // read timeout alike.
    const RuntimePlayerConfig playback = PlaybackTimeoutSettingsPolicy::playbackConfig(&preferences);
    EXPECT_EQ(playback.connectTimeoutMs(), expected);
    EXPECT_EQ(playback.readTimeoutMs(), expected);
    window().settle();
    window().shot(QStringLiteral("settings-player-advanced"));
}

TEST_F(SettingsScreenGui, TheHideWatchedSwitchIsKeptAndReachesTheCatalogueTabs)
{
    ValueHolder *hideWatched = providerContainer().read(hideWatchedItemsProvider);
    // The test counts on the switch being off at first, since Return only turns it over. A test
    // that left it on would show here.
    ASSERT_FALSE(hideWatched->value().toBool());
    openSettings();
    enterCategory(QStringLiteral("sources"));
    downTo(QStringLiteral("settings.sources.hideWatched"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hideWatched->value().toBool(); })) << focused();
    // Three places must agree: the provider that the catalogue follows, the stored preference and
    // the switch on the page. The first alone would be lost at the next start.
    EXPECT_EQ(serviceLocator().get<PreferencesStore>().getBool(QStringLiteral("hide_watched_items")), true);
    EXPECT_EQ(window().find(QStringLiteral("settings.sources.hideWatched"))->property("checked").toBool(), true);
    window().settle();
    window().shot(QStringLiteral("settings-sources-hide-watched"));
    // Turned off again, so that later tests find watched items where they expect them.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !hideWatched->value().toBool(); })) << focused();
}

TEST_F(SettingsScreenGui, KeepingOneCountryHidesTheOtherCategoriesOfLiveTv)
{
    openCategoriesScreen();
    // The first Right presses pass along the tabs; the third lands on the country button next to
    // them.
    window().press(Qt::Key_Right, Qt::NoModifier, 3);
    ASSERT_EQ(window().focusedName(), QStringLiteral("categories-by-country")) << "beside the tabs of the categories";
    window().press(Qt::Key_Return);
    // The French row comes first in the dialog and takes the focus, so the Return below ticks it
    // without any walking.
    ASSERT_TRUE(focusedOn(QStringLiteral("categories-country-FRFocus"))) << focused();
    window().press(Qt::Key_Return);
    window().settle();
    window().shot(QStringLiteral("settings-country-filter"));
    // The walk stops at Apply as soon as it is reached; six presses leave room for the countries
    // above it.
    for (int presses = 0; presses < 6 && window().focusedName() != QLatin1String("categories-by-country-apply"); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("categories-by-country-apply"));
    window().press(Qt::Key_Return);
    ActiveHiddenCategories *hidden = providerContainer().read(hiddenLiveTvCategoriesProvider);
    // Applying is not instant, so the test waits for one category that must go and then reads the
    // other two from the same state.
    ASSERT_TRUE(window().waitUntil([&] { return hidden->state().contains(QStringLiteral("UK: NEWS")); }));
    // "Demo TV" names no country, so keeping France hides it as well. Only categories recognised
    // as French remain.
    EXPECT_TRUE(hidden->state().contains(QStringLiteral("Demo TV")));
    EXPECT_FALSE(hidden->state().contains(QStringLiteral("FR| SPORTS")));

    // Leaving the categories applies the filter to the catalogue.
    window().press(Qt::Key_Escape);
    // Given 20 seconds, as the screen stays until the change has been applied to the catalogue.
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("categoriesManagementScreen")) == nullptr; }, 20s));
    openDestination(NavigationIndex::liveTv);
    // Looked up afresh on each attempt: the page may not exist yet when the wait begins, and a
    // pointer taken too early would be null for good.
    const auto model = [&] {
        QQuickItem *page = window().find(QStringLiteral("page-1"));
        return page ? qobject_cast<LiveTvScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
    };
    // Live TV shows the kept category under its cleaned name, and nothing else.
    ASSERT_TRUE(window().waitUntil([&] { return model() && model()->groups() == QStringList{QStringLiteral("SPORTS")}; }, 20s))
        << (model() ? model()->groups().join(u',').toStdString() : "no Live TV model");
    window().settle();
    window().shot(QStringLiteral("settings-country-live-tv"));

    // Every country kept again: nothing stays hidden. Hiding removed the other categories' channels:
    // the sources bring them back.
    ::waitFor(hidden->notifier()->showAllCategories());
    restoreCatalogue();
}

TEST_F(SettingsScreenGui, AHiddenCategoryLeavesLiveTvOnceTheCategoriesScreenIsLeft)
{
    openCategoriesScreen();
    // The row's name contains the category as the source writes it. The name without its country
    // part is what Live TV shows, so the two must not be mixed up in the checks below.
    const QString news = QStringLiteral("categories.row.UK: NEWS.row");
    ASSERT_TRUE(window().waitUntil([&] { return window().find(news) != nullptr; })) << "the Live TV tab lists its categories";
    for (int presses = 0; presses < 12 && window().focusedName() != news; ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), news);
    window().press(Qt::Key_Return);
    ActiveHiddenCategories *hidden = providerContainer().read(hiddenLiveTvCategoriesProvider);
    // Compared with the whole set, so the wait also proves that no other category was hidden along
    // with this one.
    ASSERT_TRUE(window().waitUntil([&] { return hidden->state() == QSet<QString>{QStringLiteral("UK: NEWS")}; }));
    EXPECT_EQ(window().focusedName(), news) << "the row keeps the focus as it turns hidden";
    window().settle();
    window().shot(QStringLiteral("settings-categories"));

    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("categoriesManagementScreen")) == nullptr; }, 20s));
    openDestination(NavigationIndex::liveTv);
    const auto model = [&] {
        QQuickItem *page = window().find(QStringLiteral("page-1"));
        return page ? qobject_cast<LiveTvScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
    };
    ASSERT_TRUE(window().waitUntil([&] {
        // Both conditions are needed. Without "SPORTS" the check would also pass on a list that is
        // still empty, and "NEWS" would be missing from it for the wrong reason.
        return model() && model()->groups().contains(QStringLiteral("SPORTS")) && !model()->groups().contains(QStringLiteral("NEWS"));
    }, 20s)) << (model() ? model()->groups().join(u',').toStdString() : "no Live TV model");

    // Leaving removed the hidden category's channels: the sources bring them back.
    ::waitFor(hidden->notifier()->showAllCategories());
    restoreCatalogue();
}

TEST_F(SettingsScreenGui, TheGuidePageOpensTheProfilesGuideSources)
{
    openSettings();
    enterCategory(QStringLiteral("epg"));
    downTo(QStringLiteral("settings.epg.sources.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("epgSourcesScreen")); })) << focused();
    QQuickItem *screen = window().find(QStringLiteral("epgSourcesScreen"));
    ASSERT_TRUE(screen);
    // A number property of QML arrives as a double and is turned back into an integer before it is
    // compared. The check makes sure that the page was opened for the active profile.
    EXPECT_EQ(qint64(screen->property("profileId").toDouble()), activeProfileId());
    window().settle();
    window().shot(QStringLiteral("settings-epg-sources"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("epgSourcesScreen")) == nullptr; }));
    // The page that was opened has to hand the focus back to the row it came from, not to the top
    // of the category.
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.epg.sources.row"))) << focused();
}

TEST_F(SettingsScreenGui, TheActiveSourcesGuideOffsetIsChosenByKeysAndStored)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    ProviderContainer &container = providerContainer();
    const qint64 profileId = activeProfileId();
    // A reference to the provider's own list, and the iterator found below points into it. Both
    // hold only as long as that list is not replaced, so this test must not reload the sources
    // before its last check.
    const QList<Playlist> &playlists = container.read(playlistsProvider)->playlists();
    // The stored choice alone may not name a source of this profile; resolving it against the list
    // gives the source the settings page works with.
    const std::optional<qint64> activeId
        = ActivePlaylistNotifier::resolve(playlists, container.read(activePlaylistIdProvider)->storedId(profileId));
    ASSERT_TRUE(activeId);
    const auto source = std::find_if(playlists.begin(), playlists.end(), [&](const Playlist &p) { return p.id == *activeId; });
    ASSERT_NE(source, playlists.end());
    EpgOffsetsRepository &offsets = serviceLocator().get<EpgOffsetsRepository>();
    // Goes to the database on each call, so the wait further down sees the value once it is really
    // stored and not merely shown.
    const auto storedOffset = [&] {
        return ::waitFor(offsets.getOffsetMinutes(profileId, *activeId, EpgOffsetsRepository::kSourceScope));
    };
    // The texts expected below begin at "0 min", so an offset left behind by another test would
    // upset them all.
    ASSERT_EQ(storedOffset(), 0);

    openSettings();
    enterCategory(QStringLiteral("epg"));
    downTo(QStringLiteral("settings.epg.offset.row"));
    QQuickItem *row = window().find(QStringLiteral("settings.epg.offset"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(window().waitUntil([&] {
        return row->property("subtitle").toString() == l10n.settingsSourceOffsetValue(source->name, QStringLiteral("0 min"));
    })) << row->property("subtitle").toString().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.epgOffsetChooser"))) << focused();
    EXPECT_EQ(text(QStringLiteral("settings.epgOffsetValue")), QStringLiteral("0 min"));
    // One step is 15 minutes: three of them give 45, shown with its sign. Nothing has been stored
    // yet; that happens with Apply.
    window().press(Qt::Key_Right, Qt::NoModifier, 3);
    EXPECT_EQ(text(QStringLiteral("settings.epgOffsetValue")), QStringLiteral("+45 min"));
    window().settle();
    window().shot(QStringLiteral("settings-epg-offset"));
    // Right changes the value in the chooser, so the way to the button is Down.
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.epgOffsetApply")) << focused();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return storedOffset() == 45; }));
    EXPECT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.settingsEpgOffsetApplied(QStringLiteral("+45 min"))); }));
    // The row was created before the change and stays the same item, so its line has to follow the
    // stored value by itself.
    EXPECT_TRUE(window().waitUntil([&] {
        return row->property("subtitle").toString() == l10n.settingsSourceOffsetValue(source->name, QStringLiteral("+45 min"));
    })) << row->property("subtitle").toString().toStdString();
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.epg.offset.row"))) << focused();

    ::waitFor(offsets.setOffsetMinutes(0, profileId, *activeId, EpgOffsetsRepository::kSourceScope));
}

TEST_F(SettingsScreenGui, ASourceNameAsLongAsItsFieldTakesIsCutInsideTheGuideOffsetRow)
{
    ProviderContainer &container = providerContainer();
    const std::optional<qint64> activeId
        = ActivePlaylistNotifier::resolve(container.read(playlistsProvider)->playlists(),
                                          container.read(activePlaylistIdProvider)->storedId(activeProfileId()));
    ASSERT_TRUE(activeId);
    AppDatabase &db = serviceLocator().get<AppDatabase>();
    // The name is written past the repository, straight into the table, so nobody hears of it.
    // Throwing the provider's list away makes the next reader fetch it again with the new name.
    const auto rename = [&](const QString &name) {
        const qint64 id = *activeId;
        ::waitFor(db.write([id, name](DbSession &s) { s.execute(QStringLiteral("UPDATE playlists SET name = ? WHERE id = ?"), {name, id}); }));
        container.invalidate(playlistsProvider);
    };
    // Kept from the table itself, so the guard can put back exactly what was there.
    const QString before = ::waitFor(db.read([id = *activeId](DbSession &s) {
        return s.scalar(QStringLiteral("SELECT name FROM playlists WHERE id = ?"), {id}).text();
    }));
    // "Salon" and 249 times W make 254 characters. W is among the widest letters, and without a
    // space the text offers no place to break a line.
    const QString longName = QStringLiteral("Salon") + QString(249, QLatin1Char('W'));
    rename(longName);

    openSettings();
    enterCategory(QStringLiteral("epg"));
    downTo(QStringLiteral("settings.epg.offset.row"));
    QQuickItem *row = window().find(QStringLiteral("settings.epg.offset"));
    // The line holds more than the name, since the offset follows it, hence startsWith. The wait
    // covers the reloading of the sources.
    ASSERT_TRUE(window().waitUntil([&] { return row->property("subtitle").toString().startsWith(longName); }))
        << row->property("subtitle").toString().toStdString();
    // Runs on a failed check too. The window size and the source's name are shared with the tests
    // that follow.
    const auto restore = qScopeGuard([&] {
        window().resize(gui::GuiWindow::kDesktopSize);
        rename(before);
    });
    // At every width the row keeps its lines inside it.
    for (const QSize size : {gui::GuiWindow::kDesktopSize, QSize(1024, 720), kPhoneSize}) {
        SCOPED_TRACE(size.width());
        window().resize(size);
        window().settle();
        // The phone size has to be the last one: from here on the test stands on a page opened
        // from the list, which the desktop layout does not have.
        if (size == kPhoneSize) {
            // The phone lists the categories: the guide's page opens from there.
            for (int presses = 0; presses < 8 && window().focusedName() != QLatin1String("settings.mobile.category.epg"); ++presses)
                window().press(Qt::Key_Down);
            ASSERT_EQ(window().focusedName(), QStringLiteral("settings.mobile.category.epg"));
            window().press(Qt::Key_Return);
            ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("settingsCategoryScreen")); })) << focused();
            window().settle();
        }
        // Looked up again at each size, because a change of layout can build the row anew and
        // leave the old pointer behind.
        row = window().find(QStringLiteral("settings.epg.offset"));
        ASSERT_NE(row, nullptr);
        int lines = 0;
        // All the texts below the row are taken, at any depth. Other items and hidden texts are
        // passed over, as they have no line that could run out of the row.
        for (QQuickItem *line : row->findChildren<QQuickItem *>()) {
            if (!line->inherits("QQuickText") || !line->isVisible())
                continue;
            ++lines;
            EXPECT_TRUE(gui::textStaysInside(line, row)) << line->property("text").toString().left(40).toStdString();
        }
        // Guards the loop itself: with no text found it would check nothing and still pass.
        EXPECT_GE(lines, 2) << "the title and the source's line, beside the glyphs";
        // Measured in the window's coordinates, since a row can keep its texts inside and still
        // reach past the edge. One pixel is allowed for rounding.
        const QRectF across = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        EXPECT_TRUE(across.left() >= 0 && across.right() <= window().window()->width() + 1) << "the row fits the window's width";
        window().shot(size == gui::GuiWindow::kDesktopSize ? QStringLiteral("settings-epg-offset-long-source-name")
                                                           : QStringLiteral("settings-epg-offset-long-source-name-%1").arg(size.width()));
    }
}

TEST_F(SettingsScreenGui, ClearingTheCacheEmptiesTheGuideAndThePicturesOnceAtATimeAndKeepsTheCatalogue)
{
    // One picture is fetched from the test backend first. With an empty cache the later check for
    // 0 would prove nothing.
    NetworkImageCache &pictures = AppDefaultImageCache::instance();
    ::waitFor(pictures.getImageFile(QUrl(backend().origin() + QStringLiteral("/tmdb/img/t/p/w92/settings-cache.png"))));
    ASSERT_GT(pictures.objectCount(), 0);
    // Remembered before the clearing, to show afterwards that the catalogue has neither lost nor
    // gained a channel.
    const qint64 channels = channelCount();
    ASSERT_GT(channels, 0);
    AppDatabase &db = serviceLocator().get<AppDatabase>();
    storeProgramme(activeProfileId());
    ASSERT_GT(programmeCount(), 0);

    openSettings();
    enterCategory(QStringLiteral("downloads"));
    downTo(QStringLiteral("settings.downloads.clearCache.row"));
    const AppLocalizations &l10n = AppTexts::instance().table();
    QQuickItem *clearRow = window().find(QStringLiteral("settings.downloads.clearCache"));
    ASSERT_NE(clearRow, nullptr);
    EXPECT_EQ(clearRow->property("title").toString(), l10n.settingsClearCache());
    EXPECT_EQ(clearRow->property("subtitle").toString(), l10n.settingsClearCacheSubtitle());
    EXPECT_EQ(clearRow->property("accent").value<QColor>(), QColor(QStringLiteral("#FFC107")));
    EXPECT_EQ(clearRow->property("actionLabel").toString(), l10n.settingsClear());
    // The row's properties only say what it was given. The label is looked up as well, to check
    // that the text and the colour really reach the item that draws them.
    QQuickItem *clearLabel = window().find(QStringLiteral("settings.downloads.clearCache.actionLabel"));
    ASSERT_NE(clearLabel, nullptr);
    EXPECT_EQ(clearLabel->property("text").toString(), l10n.settingsClear());
    EXPECT_EQ(clearLabel->property("color").value<QColor>(), QColor(QStringLiteral("#FFC107"))) << "the action takes the row's accent";
    EXPECT_EQ(window().find(QStringLiteral("settings.downloads.myDownloads"))->property("title").toString(), l10n.settingsMyDownloads());
    window().press(Qt::Key_Return);
    // The dialog starts on Cancel, so a second Return pressed out of habit clears nothing.
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << focused();
    QObject *dialog = dialogNamed(QStringLiteral("settings.clearCacheDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), l10n.settingsClearCache());
    EXPECT_EQ(dialog->property("message").toString(), l10n.settingsClearCacheConfirm());
    EXPECT_EQ(dialog->property("confirmLabel").toString(), l10n.settingsClear());
    window().shot(QStringLiteral("settings-downloads-confirm"));

    // The store is busy with a long write: the clearing waits behind it.
    std::binary_semaphore storeFree(0);
    // Keeps the release to a single one. A binary semaphore holds 1 at most, and releasing it
    // twice would break its precondition.
    bool freed = false;
    auto longWrite = [&storeFree](DbSession &) { storeFree.acquire(); };
    QCoro::Task<> busy = db.write(std::move(longWrite));
    // A check that fails while the job is waiting would otherwise leave the store blocked for the
    // rest of the suite.
    const auto release = qScopeGuard([&] {
        if (!freed)
            storeFree.release();
    });
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("removalConfirm"));
    window().press(Qt::Key_Return);
    // The dialog closes at once although the clearing is still waiting: the work goes on behind
    // the page.
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.downloads.clearCache.row"))) << focused();

    // A second confirmation cannot start a second clearing while the first runs.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << focused();
    QQuickItem *confirm = window().find(QStringLiteral("removalConfirm"));
    ASSERT_NE(confirm, nullptr);
    // The dialog can be opened again, but its button now says that a clearing is running and is
    // switched off, so Right finds nowhere to go and the focus stays on Cancel.
    EXPECT_EQ(confirm->property("text").toString(), l10n.settingsClearing());
    EXPECT_FALSE(confirm->isEnabled());
    window().press(Qt::Key_Right);
    EXPECT_EQ(window().focusedName(), QStringLiteral("removalCancel"));
    window().settle();
    window().shot(QStringLiteral("settings-downloads-confirm-while-clearing"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.downloads.clearCache.row"))) << focused();
    // Shows the order of the steps: the programmes go first and the pictures after them, so a
    // store that does not answer leaves the pictures alone.
    EXPECT_GT(pictures.objectCount(), 0) << "the pictures go after the store";

    // Set before the release, so the guard does not release a second time.
    freed = true;
    storeFree.release();
    ::waitFor(std::move(busy));
    // There are two picture caches and both must be empty. The pictures are the last step, so
    // waiting for them covers the store's part too.
    ASSERT_TRUE(window().waitUntil([&] { return pictures.objectCount() == 0 && ImageCacheManager::instance().objectCount() == 0; }));
    EXPECT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.settingsClearCacheSuccess()); }));
    EXPECT_EQ(programmeCount(), 0) << "the guide's programmes are fetched again";
    // The programmes and the channels live in the same database, so this makes sure that the
    // clearing took the right tables.
    EXPECT_EQ(channelCount(), channels) << "the catalogue stays";
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.downloads.clearCache.row"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-downloads-cleared"));
}

TEST_F(SettingsScreenGui, AStoreThatRefusesTheClearingSaysItsErrorAndKeepsEveryCache)
{
    // A picture of its own name, so this test does not depend on what the clearing test left in
    // the cache.
    NetworkImageCache &pictures = AppDefaultImageCache::instance();
    ::waitFor(pictures.getImageFile(QUrl(backend().origin() + QStringLiteral("/tmdb/img/t/p/w92/settings-cache-refused.png"))));
    ASSERT_GT(pictures.objectCount(), 0);
    // The store refuses to let its programmes go, as a full or locked disk would.
    storeProgramme(activeProfileId(),
                   QStringLiteral("CREATE TRIGGER keep_programs BEFORE DELETE ON programs BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    // The trigger belongs to the store that the suite shares: left in place, it would make every
    // later clearing fail. IF EXISTS lets the guard run without an error in any case.
    const auto allow = qScopeGuard([] {
        auto drop = [](DbSession &s) { s.execute(QStringLiteral("DROP TRIGGER IF EXISTS keep_programs")); };
        ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(drop)));
    });
    // Counted after the programme is stored, so the number must be the same once the refused
    // clearing is over.
    const qint64 kept = programmeCount();
    ASSERT_GT(kept, 0);

    openSettings();
    enterCategory(QStringLiteral("downloads"));
    downTo(QStringLiteral("settings.downloads.clearCache.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << focused();
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("removalConfirm"));
    window().press(Qt::Key_Return);

    const AppLocalizations &l10n = AppTexts::instance().table();
    // The text is built here with an empty reason, which leaves the fixed beginning of the
    // message. The actual reason follows it and is checked separately below.
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *bar = window().find(QStringLiteral("snackBar"));
        return bar && bar->parentItem()->property("showing").toBool() &&
               bar->parentItem()->property("currentText").toString().startsWith(l10n.settingsCacheClearError(QString()));
    }));
    QQuickItem *bar = window().find(QStringLiteral("snackBar"));
    // The words come from the trigger, so the store's own reason has travelled through the
    // clearing to the user.
    EXPECT_TRUE(bar->parentItem()->property("currentText").toString().contains(QStringLiteral("disk refused")));
    EXPECT_EQ(bar->property("border").value<QObject *>()->property("color").value<QColor>().rgb(), QColor(0xCF, 0x66, 0x79).rgb())
        << "said as an error";
    // ABORT undoes what the refused statement had done, so a clearing that fails part-way leaves
    // no half-empty table.
    EXPECT_EQ(programmeCount(), kept);
    EXPECT_GT(pictures.objectCount(), 0) << "nothing after the store's step ran";
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.downloads.clearCache.row"))) << focused();
    // The label is back to the usual one and not stuck on the running state, so the user can try
    // again.
    EXPECT_EQ(window().find(QStringLiteral("settings.downloads.clearCache"))->property("actionLabel").toString(), l10n.settingsClear());
    window().settle();
    window().shot(QStringLiteral("settings-downloads-clear-refused"));
}

TEST_F(SettingsScreenGui, TheParentalPinIsSetThenChangedAndRemovedOnlyWithTheCurrentPin)
{
    openParentalControl();
    window().shot(QStringLiteral("settings-parental-none"));

    // Reads through the service that the player uses. An empty optional means that no PIN is
    // stored, which is what the last part of the test waits for.
    const auto storedPin = [] {
        return ::waitFor(ParentalControlSettingsService::readDedicatedPin(serviceLocator().get<PreferencesStore>(),
                                                                          serviceLocator().get<SecureStore>(), activeProfileId()));
    };
    // Set: no PIN is in force yet, so only the new one is asked.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("parental.newPin"))) << focused();
    // Two digits are too few: the error shows and nothing is stored. The field keeps them, so
    // typing "34" next completes the PIN to "1234".
    window().type(QStringLiteral("12"));
    window().press(Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("parental.pinError")), AppTexts::instance().table().settingsParentalPinInvalid());
    window().type(QStringLiteral("34"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return storedPin() == QStringLiteral("1234"); }));
    // The switches for the locks appear only after a PIN has been set, so their presence shows
    // that the page has noticed it.
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("parental.lock.0")) &&
                                                window().find(QStringLiteral("parental.lock.0"))->isVisible(); }));
    window().settle();
    window().shot(QStringLiteral("settings-parental-set"));

    // Change: the current PIN first; a wrong one changes nothing.
    ASSERT_TRUE(focusedOn(QStringLiteral("parental_pin_primary_action"))) << focused();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("parental.currentPin"))) << focused();
    // Return moves on from the current PIN to the new one without judging it; the wrong "9999" is
    // refused when the form is sent with the second Return.
    window().type(QStringLiteral("9999"));
    window().press(Qt::Key_Return);
    window().type(QStringLiteral("5678"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return text(QStringLiteral("parental.pinError")) ==
                                                AppTexts::instance().table().settingsParentalCurrentPinWrong(); }));
    window().shot(QStringLiteral("settings-parental-wrong-pin"));
    EXPECT_EQ(storedPin(), QStringLiteral("1234"));
    QQuickItem *current = window().find(QStringLiteral("parental.currentPin"));
    ASSERT_TRUE(current);
    // Only the wrong field is emptied. The new PIN typed before is still there, so after "1234"
    // one Return moves to it and the next one sends the form.
    current->setProperty("text", QString());
    current->forceActiveFocus();
    window().type(QStringLiteral("1234"));
    window().press(Qt::Key_Return);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return storedPin() == QStringLiteral("5678"); }));

    // With the settings locked, the settings ask for the PIN in place of their pages.
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("parentalControlSettingsScreen")) == nullptr; }));
    // Done after the parental page is closed, because that page stays open when the lock comes on,
    // which another test covers. Here the settings themselves must give way.
    lockSettings(true);
    ASSERT_TRUE(window().waitUntil([&] {
        // The card must be seen and the settings must be gone from the scene, not merely covered:
        // rows behind a card could still be reached by keys.
        QQuickItem *card = window().find(QStringLiteral("parental.gate.ParentalControlScope.settings"));
        return card && card->isVisible() && !window().find(QStringLiteral("settings.tv.screen"));
    }));
    window().settle();
    window().shot(QStringLiteral("settings-parental-locked"));

    // Remove, with the current PIN: without a profile PIN every lock goes with it.
    lockSettings(false);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("settings.tv.screen")) != nullptr; }));
    openParentalControl();
    // The button for removing the PIN lies to the left of the one that changes it and takes the
    // focus at first.
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("parental.removePin"))) << focused();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("parental.currentPin"))) << focused();
    window().type(QStringLiteral("5678"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !storedPin(); }));
    EXPECT_FALSE(ParentalControlSettingsService::readSettings(serviceLocator().get<PreferencesStore>(), activeProfileId()).lockSettings);
    window().settle();
    window().shot(QStringLiteral("settings-parental-removed"));
    window().press(Qt::Key_Escape);
}

TEST_F(SettingsScreenGui, ALockInForceIsTurnedOffFromTheParentalPageOnlyWithThePin)
{
    // The settings stay open, the sources are locked: the parental page opens, its sources switch does
    // not give way without the PIN.
    setDedicatedPin(QStringLiteral("2468"));
    // Only the sources are locked. With the settings locked as well, the page under test could not
    // be reached without the PIN.
    lock(ParentalControlScope::sources, true);
    const auto unlocked = qScopeGuard([] {
        lock(ParentalControlScope::sources, false);
        setDedicatedPin(std::nullopt);
    });
    // Asks the stored setting and not the switch, so a switch that merely looks different would
    // not pass for an opened lock.
    const auto sourcesLocked = [] {
        return ParentalControlSettingsService::readSettings(serviceLocator().get<PreferencesStore>(), activeProfileId()).lockSources;
    };
    openParentalControl();
    // Down only, since the page opens on the PIN button above the switches. The switches carry
    // numbers, and the one for the sources is number 1.
    for (int presses = 0; presses < 8 && window().focusedName() != QLatin1String("parental.lock.1"); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("parental.lock.1"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-parental-lock-off-pin"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() != QLatin1String("profile-pin-input"); }));
    EXPECT_TRUE(sourcesLocked()) << "Back keeps the lock";
    // The stored lock and the switch are checked one after the other: the switch must not have
    // turned over while the PIN was being asked.
    EXPECT_TRUE(window().find(QStringLiteral("parental.lock.1"))->property("checked").toBool());

    ASSERT_TRUE(focusedOn(QStringLiteral("parental.lock.1"))) << focused();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
    // The PIN dialog takes the PIN as soon as it is typed.
    window().type(QStringLiteral("2468"));
    ASSERT_TRUE(window().waitUntil([&] { return !sourcesLocked(); })) << focused();
    EXPECT_TRUE(window().waitUntil([&] { return !window().find(QStringLiteral("parental.lock.1"))->property("checked").toBool(); }));
    EXPECT_TRUE(focusedOn(QStringLiteral("parental.lock.1"))) << "the page stays as it was: " << focused();
    window().settle();
    window().shot(QStringLiteral("settings-parental-lock-off"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("parentalControlSettingsScreen")) == nullptr; }));
}

TEST_F(SettingsScreenGui, TurningTheSettingsLockOnLeavesTheParentalPageOpenForItsNextSwitches)
{
    // A parent sets the locks up one after the other: the settings lock turned on first must not replace
    // the page by its PIN card, where the key meant for the next switch would go.
    setDedicatedPin(QStringLiteral("2468"));
    const auto unlocked = qScopeGuard([] {
        lock(ParentalControlScope::settings, false);
        lock(ParentalControlScope::sources, false);
        setDedicatedPin(std::nullopt);
    });
    // Reads all the locks anew on each call, so the waits below see a change as soon as it is
    // stored.
    const auto settings = [] { return ParentalControlSettingsService::readSettings(serviceLocator().get<PreferencesStore>(), activeProfileId()); };
    openParentalControl();
    downTo(QStringLiteral("parental.lock.0"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return settings().lockSettings; }));
    // The checks that follow expect something not to happen, so there is nothing to wait for. Half
    // a second gives a wrong card the time to appear.
    window().settle(500ms);
    EXPECT_TRUE(visible(QStringLiteral("parental.lock.0"))) << "the page stays";
    EXPECT_FALSE(visible(QStringLiteral("parental.gate.ParentalControlScope.settings")));
    EXPECT_EQ(window().focusedName(), QStringLiteral("parental.lock.0"));
    window().shot(QStringLiteral("settings-parental-settings-lock-on"));

    // The key that would have gone into a PIN field had the page been replaced. It must reach the
    // second switch instead.
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("parental.lock.1")) << "the next switch, not a PIN field";
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return settings().lockSources; }));
    EXPECT_EQ(window().focusedName(), QStringLiteral("parental.lock.1"));
    window().settle();
    window().shot(QStringLiteral("settings-parental-sources-lock-on"));

    // Left, the settings it was opened from stand behind their lock.
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("parentalControlSettingsScreen")) == nullptr; }));
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("parental.gate.ParentalControlScope.settings")); })) << focused();
    // Leaving the page ends the exception made for it: the settings lock turned on a moment ago
    // now holds, and the rows are not in the scene.
    EXPECT_EQ(window().find(QStringLiteral("settings.tv.screen")), nullptr);
    window().settle();
    window().shot(QStringLiteral("settings-parental-locked-once-left"));
}

TEST_F(SettingsScreenGui, TheConfirmKeyPressedRightAfterTheLastDigitLeavesTheLockOffAndFocused)
{
    // The PIN dialog closes on the last digit; the OK pressed at once by habit lands on the switch
    // behind it, which must keep the lock off and the focus. A scope opened once stays open for the
    // session, so each confirm key turns off a lock of its own.
    struct Case {
        ParentalControlScope scope;
        QString lockSwitch;
        Qt::Key confirm;
    };
    // The two scopes differ, and so do the two confirm keys. With one scope for both, the second
    // round would find it open for the session and no PIN would be asked.
    const QList<Case> cases{{ParentalControlScope::sources, QStringLiteral("parental.lock.1"), Qt::Key_Return},
                            {ParentalControlScope::sensitiveContent, QStringLiteral("parental.lock.2"), Qt::Key_Space}};
    setDedicatedPin(QStringLiteral("2468"));
    for (const Case &c : cases)
        lock(c.scope, true);
    const auto unlocked = qScopeGuard([&] {
        for (const Case &c : cases)
            lock(c.scope, false);
        setDedicatedPin(std::nullopt);
    });
    const auto locked = [](ParentalControlScope scope) {
        const ParentalControlSettings settings =
            ParentalControlSettingsService::readSettings(serviceLocator().get<PreferencesStore>(), activeProfileId());
        // Knows the two scopes of the list above; any scope other than the sources is read as the
        // sensitive content, so a further case needs its own branch here.
        return scope == ParentalControlScope::sources ? settings.lockSources : settings.lockSensitiveContent;
    };
    openParentalControl();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lockSwitch.toStdString());
        for (int presses = 0; presses < 8 && window().focusedName() != c.lockSwitch; ++presses)
            window().press(Qt::Key_Down);
        ASSERT_EQ(window().focusedName(), c.lockSwitch);
        QQuickItem *lockSwitch = window().find(c.lockSwitch);
        window().press(Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
        for (const char digit : {'2', '4', '6', '8'})
            QTest::keyClick(window().window(), digit);
        // Sent directly after the digits, without waiting for the dialog to close, as a finger
        // already on its way to OK would do. A wait in between would miss the moment that this
        // test is about.
        QTest::keyClick(window().window(), c.confirm);
        ASSERT_TRUE(window().waitUntil([&] { return !locked(c.scope); })) << focused();
        // A key that reached the switch late would turn the lock on again after it was seen to be
        // off, so the test lets some time pass before it looks once more.
        window().settle(500ms);
        EXPECT_FALSE(locked(c.scope)) << "the key after the PIN turned the lock back on";
        EXPECT_FALSE(lockSwitch->property("checked").toBool());
        EXPECT_TRUE(focusedOn(c.lockSwitch)) << focused();
        // The last character of the name, 1 or 2, keeps the pictures of the two rounds apart.
        window().shot(QStringLiteral("settings-parental-lock-off-after-confirm-key-") + c.lockSwitch.back());

        // A confirm pressed afterwards, as its own choice, acts on the switch again.
        window().press(c.confirm);
        EXPECT_TRUE(window().waitUntil([&] { return locked(c.scope); }));
    }
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("parentalControlSettingsScreen")) == nullptr; }));
}

TEST_F(SettingsScreenGui, DownFromTheHeaderReachesTheUnlockButtonOfLockedSettingsAndEnterOnAnEmptiedPinIsNoTry)
{
    setDedicatedPin(QStringLiteral("2468"));
    lockSettings(true);
    const auto unlocked = qScopeGuard([] {
        lockSettings(false);
        setDedicatedPin(std::nullopt);
    });
    // openSettings() cannot be used, because it looks for the sidebar and the locked settings do
    // not have one.
    openDestination(NavigationIndex::settings);
    ASSERT_TRUE(window().focusIsInside(QStringLiteral("topNavigation"))) << focused();
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("parental.gate.ParentalControlScope.settings")); }));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("parental-gate-unlock"))) << focused();
    window().shot(QStringLiteral("settings-locked-unlock-focused"));
    // The card is the only thing on the page, so the way back up must not be lost. Down is pressed
    // again afterwards to show that the button can be reached a second time.
    window().press(Qt::Key_Up);
    EXPECT_TRUE(window().focusIsInside(QStringLiteral("topNavigation"))) << "Up goes back to the header: " << focused();
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("parental-gate-unlock"))) << focused();

    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
    // A wrong PIN empties the field; Enter there, however often, is no further try, so no wait comes.
    window().type(QStringLiteral("1111"));
    // As many presses as there are free tries. Added to the one wrong PIN they would go past the
    // limit if an empty field counted, and the waiting notice would appear.
    window().press(Qt::Key_Return, Qt::NoModifier, ProfilePinThrottle::kFreeAttempts);
    EXPECT_FALSE(visible(QStringLiteral("profile-pin-wait")));
    // A field that still accepts input shows the same from the other side: no waiting time has
    // locked it.
    EXPECT_EQ(window().find(QStringLiteral("profile-pin-input"))->property("readOnly").toBool(), false);
    window().shot(QStringLiteral("settings-locked-pin-after-empty-enters"));
    // The right PIN opens the settings at the first attempt after all those presses, without a
    // Return.
    window().type(QStringLiteral("2468"));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("settings.tv.screen")) != nullptr; })) << focused();
}

TEST_F(SettingsScreenGui, TheUserAgentIsSetByKeysThenRestoredAndSourcesAreSyncedFromTheSourcesPage)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    openSettings();
    enterCategory(QStringLiteral("system"));
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.system.userAgent.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("settings.userAgentField"); })) << focused();
    // The spaces around the value are typed on purpose: what is stored below has lost them.
    window().type(QStringLiteral("  Lecteur/3 "));
    window().settle();
    window().shot(QStringLiteral("settings-user-agent"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return preferences.getString(QStringLiteral("user_agent")) == QLatin1String("Lecteur/3"); }));
    EXPECT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.settingsUserAgentUpdated()); }));
    EXPECT_EQ(window().focusedName(), QStringLiteral("settings.system.userAgent.row")) << "the focus comes back to the row";
    QQuickItem *row = window().find(QStringLiteral("settings.system.userAgent"));
    ASSERT_NE(row, nullptr);
    // The row shows the stored text itself, so it must have been trimmed as well.
    EXPECT_EQ(row->property("subtitle").toString(), QStringLiteral("Lecteur/3"));

    // Default removes the override: the row says the built-in one applies.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("settings.userAgentField"); }));
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.userAgentSave")) << focused();
    window().press(Qt::Key_Left);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.userAgentDefault")) << focused();
    window().press(Qt::Key_Return);
    // The key has to disappear. An empty string left in its place would still count as a value
    // chosen by the user.
    ASSERT_TRUE(window().waitUntil([&] { return !preferences.containsKey(QStringLiteral("user_agent")); }));
    // Only the beginning is compared; what follows it is the built-in agent.
    EXPECT_TRUE(row->property("subtitle").toString().startsWith(l10n.settingsAutomatic() + QStringLiteral(": ")));

    // Back to the sidebar and up to its first category, since enterCategory() looks for its target
    // downwards only.
    window().press(Qt::Key_Escape);
    for (int presses = 0; presses < 8 && window().focusedName() != QLatin1String("settings.tv.category.sources"); ++presses)
        window().press(Qt::Key_Up);
    enterCategory(QStringLiteral("sources"));
    downTo(QStringLiteral("settings.sources.sync.row"));
    window().press(Qt::Key_Return);
    // A real sync of the sources takes longer than a change on the page, hence the limit of 60
    // seconds.
    ASSERT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.settingsSourcesSynced()); }, 60s)) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-sources-synced"));
    // The usual line is back under the row, so nothing on it still speaks of a running sync.
    EXPECT_EQ(window().find(QStringLiteral("settings.sources.sync"))->property("subtitle").toString(),
              l10n.settingsSyncSourcesSubtitle());
    // The sync stored the demo source as it is served, without the suite's own categories.
    seedCountryCategories();
}

TEST_F(SettingsScreenGui, TheSystemPageChecksForUpdatesAndShowsTheLicences)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    openSettings();
    enterCategory(QStringLiteral("system"));
    QQuickItem *version = window().find(QStringLiteral("settings.system.version"));
    ASSERT_NE(version, nullptr);
    // The version is found out after the page opens, and three dots stand in its place until then.
    // Reading it too early would make the comparisons further down use the dots.
    EXPECT_TRUE(window().waitUntil([&] { return version->property("subtitle").toString() != QLatin1String("..."); }));
    const QString installed = version->property("subtitle").toString();
    // A build from a git checkout names the revision it was made from.
    const QString revision = QString::fromUtf8(BuildAbout::kGitRevision);
    // Eight characters of the revision are shown. "0123456789abcdef" from a changed checkout
    // becomes "01234567-dirty"; an empty revision gives the sentence that says so.
    EXPECT_EQ(window().find(QStringLiteral("settings.system.revision"))->property("subtitle").toString(),
              revision.isEmpty() ? l10n.settingsRevisionNotProvided()
                                 : revision.left(8) + (BuildAbout::kGitDirty ? QStringLiteral("-dirty") : QString()));
    QQuickItem *connection = window().find(QStringLiteral("settings.system.connectionSection"));
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->property("title").toString(), l10n.settingsConnectionSection());
    // Looks at the tree and not only at the heading: the user agent's row has to sit inside the
    // section that carries the title.
    EXPECT_TRUE(connection->isAncestorOf(window().find(QStringLiteral("settings.system.userAgent"))));

    // The test build's release manifest lies on a host that does not exist.
    downTo(QStringLiteral("settings.system.checkUpdates.row"));
    QQuickItem *check = window().find(QStringLiteral("settings.system.checkUpdates"));
    ASSERT_NE(check, nullptr);
    window().press(Qt::Key_Return);
    // The row keeps the result after the message has gone. The 30 seconds leave time for the
    // lookup of the host to fail.
    ASSERT_TRUE(window().waitUntil([&] { return check->property("subtitle").toString() == l10n.settingsUpdateCheckUnavailable(); }, 30s))
        << check->property("subtitle").toString().toStdString();
    EXPECT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.settingsUpdateCheckFailed()); }));
    EXPECT_EQ(version->property("subtitle").toString(), installed) << "a failed check keeps the version";
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.system.checkUpdates.row"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-system"));

    // The TMDB credit shows its badge and is read, not focused; TheTVDB's opens its site.
    QQuickItem *badge = window().find(QStringLiteral("settings.dataSources.tmdb.badge"));
    ASSERT_NE(badge, nullptr);
    // Status 1 is Ready for a QML Image. The width is checked too, since a loaded picture without
    // a size would not be seen.
    EXPECT_TRUE(window().waitUntil([&] { return badge->property("status").toInt() == 1 && badge->width() > 0; }))
        << "the badge is loaded from the resources";
    downTo(QStringLiteral("settings.dataSources.thetvdb.row"));
    window().settle();
    window().shot(QStringLiteral("settings-system-credits"));
    // Back from the row below the credit: the focus must pass over it in one step, which shows
    // that it holds no stop for the keys.
    window().press(Qt::Key_Up);
    EXPECT_EQ(window().focusedName(), QStringLiteral("settings.system.checkUpdates.row")) << "Up passes over the TMDB credit";

    downTo(QStringLiteral("settings.system.licences.row"));
    window().settle();
    window().shot(QStringLiteral("settings-system-legal"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.licencesClose"))) << focused();
    // The dialog must name the same version as the page, read earlier in this test.
    EXPECT_EQ(text(QStringLiteral("settings.licencesVersion")), l10n.settingsVersion() + QLatin1Char(' ') + installed);
    window().settle();
    window().shot(QStringLiteral("settings-licences"));
    window().press(Qt::Key_Return);
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.system.licences.row"))) << focused();
}

TEST_F(SettingsScreenGui, ANarrowWindowListsTheCategoriesAndBackReturnsFromAPageToTheList)
{
    openSettings();
    window().resize(kPhoneSize);
    // The phone size would upset the other tests, which walk the sidebar. The guard puts the
    // desktop back even when a check fails half-way.
    const auto desktopAgain = qScopeGuard([&] { window().resize(gui::GuiWindow::kDesktopSize); });
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *list = window().find(QStringLiteral("settings.mobile.categories"));
        return list && list->isVisible();
    }));
    // The sidebar's category had the focus before the window shrank; its counterpart in the list
    // must take it over, or the keys would go nowhere.
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.mobile.category.sources"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-phone-list"));

    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.mobile.category.player"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *page = window().find(QStringLiteral("settingsCategoryScreen"));
        // One screen serves all the categories, so its presence is not enough. Its id tells which
        // one it shows, and the focus must be inside before a key is sent.
        return page && page->property("categoryId").toString() == QLatin1String("player") &&
               window().focusIsInside(QStringLiteral("settingsCategoryScreen"));
    })) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-phone-player"));

    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("settingsCategoryScreen")) == nullptr; }));
    // Back returns to the entry that was opened and not to the top of the list.
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.mobile.category.player"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-phone-back"));

    // Down to the last category: each one stands whole above the bottom bar.
    for (int presses = 0; presses < 8 && window().focusedName() != QLatin1String("settings.mobile.category.system"); ++presses) {
        window().press(Qt::Key_Down);
        // The list may still be scrolling after the key, and a position taken in the middle of it
        // would say nothing.
        window().settle(400ms);
        EXPECT_TRUE(gui::focusStandsClearOfTheBottomBar(window()));
    }
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.mobile.category.system"));
    window().shot(QStringLiteral("settings-phone-last-category"));
}

// Every category's page of a phone-sized window walks its rows with the arrows, as the two panes do,
// and keeps the focused row in sight.
TEST_F(SettingsScreenGui, ThePhonePagesMoveBetweenTheirRowsWithTheArrows)
{
    openSettings();
    window().resize(kPhoneSize);
    const auto desktopAgain = qScopeGuard([&] { window().resize(gui::GuiWindow::kDesktopSize); });
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.mobile.category.sources"))) << focused();
    // Judges the height only: the top and the bottom of the focused item must lie inside the
    // window. Without a focused item the answer is false, so a lost focus counts as out of sight.
    const auto inSight = [&] {
        const QQuickItem *item = window().focusedItem();
        const QRectF box = item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
        return item && box.top() >= 0 && box.bottom() <= window().window()->height();
    };
    for (const char *id : {"sources", "player", "epg", "interface", "downloads", "account", "system"}) {
        SCOPED_TRACE(id);
        const QString entry = QStringLiteral("settings.mobile.category.") + QLatin1String(id);
        // Back on the list the focus stands on the category just visited, so from the second round
        // on one Down is enough.
        for (int presses = 0; presses < 8 && window().focusedName() != entry; ++presses)
            window().press(Qt::Key_Down);
        ASSERT_EQ(window().focusedName(), entry);
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] {
            QQuickItem *page = window().find(QStringLiteral("settingsCategoryScreen"));
            return page && page->property("categoryId").toString() == QLatin1String(id) &&
                   window().focusIsInside(QStringLiteral("settingsCategoryScreen"));
        })) << focused();
        window().settle();

        // Notes the rows in the order they were reached, so the way back can be compared with it
        // step by step.
        QStringList walked{window().focusedName()};
        for (int presses = 0; presses < 4; ++presses) {
            window().press(Qt::Key_Down);
            EXPECT_TRUE(inSight()) << focused();
            // A focus that stays where it was means that the last row has been reached. Four steps
            // are enough to judge a long page.
            if (window().focusedName() == walked.last())
                break;
            walked.append(window().focusedName());
        }
        // One row alone would let both walks pass without having moved at all.
        EXPECT_GE(walked.size(), 2) << "Down moved to no other row";
        window().shot(QStringLiteral("settings-phone-arrows-%1").arg(QLatin1String(id)));
        // Starts from the last but one, as the focus already stands on the last. With five rows
        // noted the index runs from 3 to 0. The type has a sign, so a single row gives -1 and the
        // loop does not run.
        for (qsizetype back = walked.size() - 2; back >= 0; --back) {
            window().press(Qt::Key_Up);
            EXPECT_EQ(window().focusedName(), walked.at(back));
            EXPECT_TRUE(inSight()) << focused();
        }

        window().press(Qt::Key_Escape);
        ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("settingsCategoryScreen")) == nullptr; }));
        // The loop goes on from this entry, so the focus must be back on it before the next Down.
        ASSERT_TRUE(focusedOn(entry)) << focused();
    }
}

TEST_F(SettingsSignOutGui, SigningOutFromTheAccountPageAsksFirstThenShowsTheSignIn)
{
    // Asks the provider each time, so the same question can be put before, between and after the
    // presses.
    const auto signedIn = [] { return providerContainer().read(authProvider())->state().isAuthenticated(); };
    openSettings();
    enterCategory(QStringLiteral("account"));
    const AppLocalizations &l10n = AppTexts::instance().table();
    const auto titleOf = [&](const char *tile) { return window().find(QString::fromLatin1(tile))->property("title").toString(); };
    EXPECT_EQ(titleOf("settings.account.parental"), l10n.settingsParentalControls());
    EXPECT_EQ(window().find(QStringLiteral("settings.account.parental"))->property("subtitle").toString(), l10n.settingsParentalControlsSubtitle());
    EXPECT_EQ(titleOf("settings.account.email"), l10n.settingsEmailAddress());
    EXPECT_EQ(titleOf("settings.account.signOut"), l10n.settingsLogout());
    EXPECT_EQ(window().find(QStringLiteral("settings.account.signOut"))->property("subtitle").toString(), l10n.settingsLogoutSubtitle());
    downTo(QStringLiteral("settings.account.signOut.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << focused();
    QObject *dialog = dialogNamed(QStringLiteral("settings.signOutDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), l10n.settingsLogout());
    // The dialog joins two texts of the table with a line break: the question, and the notice of
    // where the user ends up.
    EXPECT_EQ(dialog->property("message").toString(), l10n.settingsLogoutConfirm() + QLatin1Char('\n') + l10n.settingsLogoutRedirectNotice());
    EXPECT_EQ(dialog->property("confirmLabel").toString(), l10n.settingsLogout());
    window().settle();
    window().shot(QStringLiteral("settings-signout-confirm"));

    // Cancel keeps the session.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.account.signOut.row"))) << focused();
    EXPECT_TRUE(signedIn());

    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << focused();
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("removalConfirm"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *login = window().find(QStringLiteral("loginScreen"));
        // Three conditions, because the sign-in has to be ready for keys and not merely present
        // behind the page that goes away.
        return login && login->isVisible() && window().focusIsInside(QStringLiteral("loginScreen"));
    }, 20s)) << focused();
    EXPECT_FALSE(signedIn());
    // The window can hold more than one message bar at this point, so each of them is looked at;
    // snackBarShows() would look at a single one and could pick the wrong one.
    EXPECT_TRUE(window().waitUntil([&] {
        for (QQuickItem *bar : window().window()->contentItem()->findChildren<QQuickItem *>(QStringLiteral("snackBar")))
            if (bar->parentItem()->property("showing").toBool() && bar->parentItem()->property("currentText").toString() == l10n.settingsLogoutSuccess())
                return true;
        return false;
    }));
    // The settings belong to the session that has ended, so they must have left the scene and not
    // just the view.
    EXPECT_EQ(window().find(QStringLiteral("settings.tv.screen")), nullptr);
    window().settle();
    window().shot(QStringLiteral("settings-signout-sign-in"));
}

TEST_F(SettingsScreenGui, TheCountryFilterStandsBehindTheSensitiveAndEditLocks)
{
    // A parental PIN and both locks of the categories, through the profile's real settings.
    const auto unlocked = lockedUnder(QStringLiteral("2468"), {ParentalControlScope::sensitiveContent, ParentalControlScope::editActions});
    // The card's name is made from both scopes in this order, the same way the player does it, so
    // the test does not repeat the spelling of the key.
    const QString gate = ParentalControlRules::gateKey({ParentalControlScope::sensitiveContent, ParentalControlScope::editActions});

    openCategoriesScreen(QStringLiteral("parental-gate-unlock"));
    ASSERT_TRUE(visible(gate)) << "the categories ask for the PIN";
    // Asked with find() and not with visible(): the button must not exist at all while the card
    // stands.
    EXPECT_EQ(window().find(QStringLiteral("categories-by-country")), nullptr) << "and so does the country filter, which is in them";
    EXPECT_EQ(window().find(QStringLiteral("categories-country-FRFocus")), nullptr);
    window().settle();
    window().shot(QStringLiteral("settings-categories-locked"));

    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
    window().type(QStringLiteral("2468"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("categories-by-country")); })) << focused();
    // After the PIN the focus goes to the first tab, the place it takes when there is no lock. The
    // Right presses below count from there.
    ASSERT_TRUE(focusedOn(QStringLiteral("categories.tab.0"))) << focused();
    window().press(Qt::Key_Right, Qt::NoModifier, 3);
    ASSERT_EQ(window().focusedName(), QStringLiteral("categories-by-country"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("categories-country-FRFocus"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-country-filter-unlocked"));
    // With nothing ticked Apply is off: Down from the last row reaches Cancel, and Up goes back.
    for (int presses = 0; presses < 6 && window().focusedName() != QLatin1String("categories-by-country-cancel"); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("categories-by-country-cancel"));
    // With Apply switched off the focus came from the last country straight to Cancel. The way
    // back has to end on a country again, whichever one it is.
    window().press(Qt::Key_Up);
    EXPECT_TRUE(window().focusedName().startsWith(QLatin1String("categories-country-"))) << focused();
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("categories-by-country"))) << focused();
    // Two presses of Escape are needed in all: the first closed the dialog and kept the screen,
    // this one leaves the screen.
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("categoriesManagementScreen")) == nullptr; }, 20s));
}

TEST_F(SettingsScreenGui, TheSourcesLockAsksThePinBeforeTheAddSourceFormTheManagerAndADeletion)
{
    const auto unlocked = lockedUnder(QStringLiteral("2468"), {ParentalControlScope::sources, ParentalControlScope::editActions});
    // The form needs two scopes and the manager one, so they stand behind cards with different
    // names. The test uses this to see which of the two is asking.
    const QString formGate = ParentalControlRules::gateKey({ParentalControlScope::sources, ParentalControlScope::editActions});
    const QString managerGate = ParentalControlRules::gateKey({ParentalControlScope::sources});

    // The form: its card in place of the fields, and Back leaves it.
    openSettings();
    enterCategory(QStringLiteral("sources"));
    downTo(QStringLiteral("settings.sources.add.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return visible(formGate); })) << focused();
    ASSERT_TRUE(focusedOn(QStringLiteral("parental-gate-unlock"))) << focused();
    // The card replaces the fields, so an address cannot be typed before the PIN is given.
    EXPECT_FALSE(visible(QStringLiteral("sourceUrlField"))) << "no field of the form shows";
    window().settle();
    window().shot(QStringLiteral("settings-sources-add-locked"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("addSourceScreen")) == nullptr; }));

    // The manager: its card, then the PIN opens it; a wrong PIN keeps it shut.
    downTo(QStringLiteral("settings.sources.manage.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return visible(managerGate); })) << focused();
    EXPECT_FALSE(visible(QStringLiteral("activeSourcePanel")));
    window().settle();
    window().shot(QStringLiteral("settings-sources-manager-locked"));
    ASSERT_TRUE(focusedOn(QStringLiteral("parental-gate-unlock"))) << focused();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
    window().type(QStringLiteral("1111"));
    EXPECT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
    // Typed without emptying the field first: the wrong PIN has cleared it, and these four digits
    // stand alone.
    window().type(QStringLiteral("2468"));
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("activeSourcePanel")); })) << focused();

    // Deleting is an edit action of its own: the PIN again, and Back there deletes nothing.
    for (int presses = 0; presses < 12 && window().focusedName() != QLatin1String("activeDelete"); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("activeDelete"));
    window().press(Qt::Key_Return);
    // The manager was opened by the scope of the sources alone. Deleting falls under the edit
    // actions, which are still closed, so the PIN given a moment ago does not cover it.
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-sources-delete-pin"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("activeDelete"))) << "no \"Delete source?\" after Back: " << focused();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << focused();
    window().type(QStringLiteral("2468"));
    ASSERT_TRUE(focusedOn(QStringLiteral("cancelDelete"))) << "the PIN opens \"Delete source?\": " << focused();
    // Past the reflex window in which a confirm key after the PIN's last digit reaches nobody.
    window().settle(ReflexActivationGuard::kReflexWindow + 200ms);
    window().shot(QStringLiteral("settings-sources-delete-confirm"));
    // The focus is on Cancel, so the source stays and the focus returns to the button. The tests
    // that follow need the source.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() != QLatin1String("cancelDelete"); }));
    EXPECT_EQ(window().focusedName(), QStringLiteral("activeDelete"));

    // Both scopes are open for the session now: the form opens at once.
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("manageSourcesScreen")) == nullptr; }));
    downTo(QStringLiteral("settings.sources.add.row"));
    window().press(Qt::Key_Return);
    // The field is looked for along with the focus: the focus would also be inside the screen if a
    // card were standing there.
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("addSourceScreen")) && visible(QStringLiteral("sourceUrlField")); }))
        << focused();
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("addSourceScreen")) == nullptr; }));
}

TEST_F(SettingsScreenGui, TheSourcesPageOpensTheAddSourceFormAndEditsWhatNameCleaningRemoves)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    openSettings();
    enterCategory(QStringLiteral("sources"));
    downTo(QStringLiteral("settings.sources.add.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("addSourceScreen")); })) << focused();
    QQuickItem *form = window().find(QStringLiteral("addSourceScreen"));
    ASSERT_NE(form, nullptr);
    // One screen serves two purposes; the first source of a new user is added with the same one in
    // another dress.
    EXPECT_FALSE(form->property("isOnboarding").toBool()) << "the plain form, not the one of the first source";
    window().settle();
    window().shot(QStringLiteral("settings-sources-add"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("addSourceScreen")) == nullptr; }));
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.sources.add.row"))) << focused();

    const QString prefixesKey = QStringLiteral("channel_name_prefixes_to_remove");
    const QString suffixesKey = QStringLiteral("channel_name_suffixes_to_remove");
    downTo(QStringLiteral("settings.sources.channelNames.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.channelNamesPrefixes.editor"))) << focused();
    QQuickItem *prefixes = window().find(QStringLiteral("settings.channelNamesPrefixes.editor"));
    ASSERT_NE(prefixes, nullptr);
    // Nothing is stored yet, so the editor is filled with the built-in list. The user edits that
    // list instead of starting from nothing.
    EXPECT_EQ(prefixes->property("text").toString(), SettingsContentState::defaultChannelNamePrefixes());
    // Emptied first, or the typed text would be added to the built-in list and the comparison
    // below would fail.
    prefixes->setProperty("text", QString());
    window().type(QStringLiteral("VIP:, FR:"));
    window().settle();
    window().shot(QStringLiteral("settings-sources-channel-names"));
    // Return leads on from field to field and then to Save. It adds no line to the text, so the
    // two lists can be finished from a remote control.
    window().press(Qt::Key_Return);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.channelNamesSuffixes.editor"));
    window().press(Qt::Key_Return);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.channelNamesSave"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return preferences.getString(prefixesKey) == QLatin1String("VIP:, FR:"); }));
    // Storing a copy of the built-in list would freeze it for this user, even if the list itself
    // changed later on.
    EXPECT_FALSE(preferences.containsKey(suffixesKey)) << "the unchanged list stays the built-in one";
    EXPECT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.settingsChannelNameRulesSaved()); }));
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.sources.channelNames.row"))) << focused();

    // Default brings the built-in lists back.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.channelNamesPrefixes.editor"))) << focused();
    window().press(Qt::Key_Return);
    window().press(Qt::Key_Return);
    // Two Returns have led to Save, and Default lies to its left.
    window().press(Qt::Key_Left);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.channelNamesDefault"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !preferences.containsKey(prefixesKey); }));
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.sources.channelNames.row"))) << focused();
}

TEST_F(SettingsScreenGui, TheInterfacePageSwitchesTrailerPreviews)
{
    AutoTrailerSettingNotifier &trailers = serviceLocator().get<AutoTrailerSettingNotifier>();
    // The previews are on at the beginning. Return turns the switch over, so the first press has
    // to switch them off.
    ASSERT_TRUE(trailers.enabled());
    openSettings();
    enterCategory(QStringLiteral("interface"));
    downTo(QStringLiteral("settings.interface.autoTrailer"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !trailers.enabled(); }));
    // Stored as false and not removed: an absent key would mean the default, which is on.
    EXPECT_EQ(serviceLocator().get<PreferencesStore>().getBool(AutoTrailerSettingNotifier::kKey), false);
    EXPECT_FALSE(window().find(QStringLiteral("settings.interface.autoTrailer"))->property("checked").toBool());
    window().settle();
    window().shot(QStringLiteral("settings-interface-trailers"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return trailers.enabled(); }));
    // The focus is still on the switch after both presses, so it can be turned over again without
    // moving.
    EXPECT_EQ(window().focusedName(), QStringLiteral("settings.interface.autoTrailer"));
}

TEST_F(SettingsScreenGui, TheGuidePageRefreshesTheGuidesAndKeepsTheProfilesHabits)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    openSettings();
    enterCategory(QStringLiteral("epg"));
    downTo(QStringLiteral("settings.epg.refresh.row"));
    QQuickItem *refresh = window().find(QStringLiteral("settings.epg.refresh"));
    ASSERT_NE(refresh, nullptr);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.guideRefreshSucceeded()); }, 60s)) << focused();
    // The line under the row is back to its usual text once the message shows, so the row no
    // longer says that it is updating.
    EXPECT_EQ(refresh->property("subtitle").toString(), l10n.settingsUpdateData());
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.epg.refresh.row"))) << focused();
    // The row lies at the bottom of the window: the message stands clear of it.
    EXPECT_TRUE(gui::snackBarsLeaveTheFocusClear(window()));
    window().settle();
    window().shot(QStringLiteral("settings-epg-refreshed"));

    // The key ends with the profile's id, so one profile's habit does not change another's.
    const QString openLastKey = QStringLiteral("guide_open_last_channel_on_launch_profile_%1").arg(activeProfileId());
    downTo(QStringLiteral("settings.epg.openLastChannel"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return preferences.getBool(openLastKey) == true; }));
    window().press(Qt::Key_Return);
    // A key that was never written equals neither true nor false here, so this also shows that
    // switching off is stored as a value.
    ASSERT_TRUE(window().waitUntil([&] { return preferences.getBool(openLastKey) == false; }));

    // The reminder defaults: one tile, and its dialog walked by keys.
    const QString minutesKey = QStringLiteral("epg_reminder_minutes_before_profile_%1").arg(activeProfileId());
    const QString actionKey = QStringLiteral("epg_reminder_default_action_profile_%1").arg(activeProfileId());
    downTo(QStringLiteral("settings.epg_reminder.tile.row"));
    QQuickItem *tile = window().find(QStringLiteral("settings.epg_reminder.tile"));
    ASSERT_NE(tile, nullptr);
    // Puts together the line for the defaults, 5 minutes and watching, from the same pieces of the
    // table. It is the starting point for the changes below.
    const QString summary = l10n.settingsEpgReminderMinutes(5) + QStringLiteral(" - ") + l10n.settingsReminderAction(l10n.settingsReminderActionWatch());
    ASSERT_TRUE(window().waitUntil([&] { return tile->property("subtitle").toString() == summary; })) << tile->property("subtitle").toString().toStdString();
    window().settle();
    window().shot(QStringLiteral("settings-epg-reminder-tile"));

    // Back closes the dialog with nothing stored.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.epg_reminder.minutes"))) << focused();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.choice.5Focus"))) << "the stored lead time takes the focus: " << focused();
    // Two steps up from 5 lead to 2, with one choice between them. Picking it changes the dialog
    // and nothing else yet.
    window().press(Qt::Key_Up, Qt::NoModifier, 2);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.choice.2Focus"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.epg_reminder.minutes"))) << focused();
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.epg_reminder.tile.row"))) << focused();
    // An absent key counts as 5 too, since the default need not have been written. A stored 2
    // would show that the dialog saves before it is told to.
    EXPECT_EQ(preferences.getInt(minutesKey).value_or(5), 5);

    // A lead time and an action chosen, then Save.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.epg_reminder.minutes"))) << focused();
    // The 2 picked in the dialog that was given up must not come back.
    EXPECT_EQ(window().find(QStringLiteral("settings.epg_reminder.minutes"))->property("currentLabel").toString(), QStringLiteral("5 min"))
        << "a new dialog starts from what is stored";
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.choice.5Focus"))) << focused();
    // Two steps down from 5 lead to 15. The value differs from the default, so the store shows
    // clearly whether Save was pressed.
    window().press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.choice.15Focus"));
    window().settle();
    window().shot(QStringLiteral("settings-epg-reminder-minutes"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.epg_reminder.minutes"))) << focused();
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.epg_reminder.action"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.choice.watchFocus"))) << focused();
    // The stored action, watching, has the focus; the next one down is to ignore, which the check
    // of the stored word confirms.
    window().press(Qt::Key_Down);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.epg_reminder.action"))) << focused();
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.epg_reminder.save"));
    // To Cancel and back to Save, to show that the arrows connect both buttons. The Return further
    // down must come from Save.
    window().press(Qt::Key_Left);
    ASSERT_EQ(window().focusedName(), QStringLiteral("settings.epg_reminder.cancel"));
    window().press(Qt::Key_Right);
    window().settle();
    window().shot(QStringLiteral("settings-epg-reminder-dialog"));
    EXPECT_EQ(preferences.getInt(minutesKey).value_or(5), 5) << "nothing is stored before Save";
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return preferences.getInt(minutesKey) == 15; }));
    EXPECT_EQ(preferences.getString(actionKey), QStringLiteral("ignore"));
    EXPECT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.settingsReminderSettingsSaved()); }));
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.epg_reminder.tile.row"))) << focused();
    // The tile was there before the dialog opened and has to take over the new values by itself.
    EXPECT_EQ(tile->property("subtitle").toString(),
              l10n.settingsEpgReminderMinutes(15) + QStringLiteral(" - ") + l10n.settingsReminderAction(l10n.settingsReminderActionIgnore()));
    window().settle();
    window().shot(QStringLiteral("settings-epg-reminder-saved"));
}

TEST_F(SettingsScreenGui, ASyncCoversTheSettingsAndSwallowsTheKeysUntilItEnds)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    openSettings();
    enterCategory(QStringLiteral("sources"));
    downTo(QStringLiteral("settings.sources.sync.row"));
    // The backend holds its answers: the sync stays under way as long as the test looks at it.
    backend().pause();
    // Lets the backend answer again if a check fails while it is paused, since the other tests of
    // the suite need it.
    auto resumed = qScopeGuard([&] { backend().resume(); });
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("settings.blockingOverlay.card")); })) << focused();
    EXPECT_EQ(text(QStringLiteral("settings.blockingOverlay.title")), l10n.settingsSyncOverlayTitle());
    // Back, two arrows and Return, one after the other: the ways in which a key could leave the
    // page, move in it or start something anew.
    for (const int key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Up, Qt::Key_Return})
        window().press(key);
    EXPECT_FALSE(window().focusIsInside(QStringLiteral("topNavigation"))) << "the page cannot be left";
    // The focus must not have reached the sidebar either, although Left would lead there from the
    // page without the cover.
    EXPECT_FALSE(window().focusedName().startsWith(QLatin1String("settings.tv.category."))) << focused();
    EXPECT_TRUE(visible(QStringLiteral("settings.blockingOverlay.wait"))) << "Back says why";
    window().settle();
    window().shot(QStringLiteral("settings-sync-overlay"));

    // The guard is called off first, so the backend is resumed once by hand and not again at the
    // end.
    resumed.dismiss();
    backend().resume();
    ASSERT_TRUE(window().waitUntil([&] { return !visible(QStringLiteral("settings.blockingOverlay.card")); }, 60s));
    EXPECT_TRUE(window().waitUntil([&] { return snackBarShows(l10n.settingsSourcesSynced()); }, 10s));
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.sources.sync.row"))) << "the focus comes back: " << focused();
    // The finished sync has stored the demo source as served, so the suite's two categories are
    // added again for the next test.
    seedCountryCategories();
}

TEST_F(SettingsScreenGui, TheCurrentProfileTileOpensTheProfileSelectorThatClosesOnAPick)
{
    openSettings();
    enterCategory(QStringLiteral("account"));
    downTo(QStringLiteral("settings.account.profile.row"));
    QQuickItem *tile = window().find(QStringLiteral("settings.account.profile"));
    ASSERT_NE(tile, nullptr);
    // Taken before the selector opens, so the last line can compare with the name from before the
    // pick.
    const QString name = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->name;
    EXPECT_EQ(tile->property("subtitle").toString(), name);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("settings.profileSelector")); }, 20s)) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-account-profiles"));
    // The card of the active profile takes the focus first.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("settings.profileSelector")) == nullptr; }, 20s)) << focused();
    // The profile in use picked again: the settings stay as they were, the focus back on the tile.
    EXPECT_TRUE(focusedOn(QStringLiteral("settings.account.profile.row"))) << focused();
    // Picking the active profile must not switch to another one, so the name is read again from
    // the provider.
    EXPECT_EQ(providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->name, name);
}

TEST_F(SettingsSignOutEverywhereGui, SigningOutEveryDeviceAsksFirstThenShowsTheSignIn)
{
    // The state is asked from the player's own provider; that the sign-in screen shows would not
    // prove that the session has ended.
    const auto signedIn = [] { return providerContainer().read(authProvider())->state().isAuthenticated(); };
    openSettings();
    enterCategory(QStringLiteral("account"));
    downTo(QStringLiteral("settings.account.signOutEverywhere.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-signout-everywhere-confirm"));
    // The dialog opens on Cancel, so the dangerous choice takes a deliberate step to the right.
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("removalConfirm"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *login = window().find(QStringLiteral("loginScreen"));
        return login && login->isVisible();
    }, 20s)) << focused();
    EXPECT_FALSE(signedIn());
    window().settle();
    window().shot(QStringLiteral("settings-signout-everywhere-sign-in"));
}

TEST_F(SettingsAccountDeletionGui, DeletingTheAccountAsksCoversTheSettingsThenTheBackendForgetsIt)
{
    // The account has to work beforehand. Without this, the refusal at the end could have had
    // another cause.
    ASSERT_EQ(demoSignInStatus(backend()), 200);
    openSettings();
    enterCategory(QStringLiteral("account"));
    downTo(QStringLiteral("settings.account.delete.row"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << focused();
    window().settle();
    window().shot(QStringLiteral("settings-delete-account-confirm"));

    // Cancel deletes nothing.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("settings.account.delete.row"))) << focused();

    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << focused();
    // Moves to the confirming button before the backend is paused, so the pause covers the
    // deletion itself and nothing earlier.
    window().press(Qt::Key_Right);
    // While the backend holds its answer the deletion cannot finish, which gives the test time to
    // look at the cover and press keys against it.
    backend().pause();
    auto resumed = qScopeGuard([&] { backend().resume(); });
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("settings.blockingOverlay.card")); })) << focused();
    EXPECT_EQ(text(QStringLiteral("settings.blockingOverlay.title")), AppTexts::instance().table().settingsDeleteAccountOverlayTitle());
    window().press(Qt::Key_Escape);
    window().press(Qt::Key_Left);
    EXPECT_TRUE(visible(QStringLiteral("settings.blockingOverlay.card"))) << "the deletion cannot be left";
    // The cover of a sync answers Back with a notice to wait; this one stays as it is and shows
    // none.
    EXPECT_FALSE(visible(QStringLiteral("settings.blockingOverlay.wait")));
    window().settle();
    window().shot(QStringLiteral("settings-delete-account-overlay"));

    resumed.dismiss();
    backend().resume();
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *login = window().find(QStringLiteral("loginScreen"));
        return login && login->isVisible();
    }, 30s)) << focused();
    EXPECT_FALSE(providerContainer().read(authProvider())->state().isAuthenticated());
    // Asked of the backend itself: a player that had only signed out would look the same up to
    // here, but the password would still give 200.
    EXPECT_EQ(demoSignInStatus(backend()), 401) << "the backend no longer knows the account";
    window().settle();
    window().shot(QStringLiteral("settings-delete-account-sign-in"));
}
