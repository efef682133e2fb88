// The sources screens in the real window, driven by the keyboard against the development backend and
// loopback providers: the first source added from the onboarding form with its import progress, an
// Xtream portal added from the source manager (a wrong password first), then the manager's list with
// its counts, a move with the keyboard and a deletion after confirmation; a source that stops answering,
// left for the offline mode from its recovery dialog; a source the profile already has, refused with its
// reason; the frame times of a large import on screen; a refresh that stalls, cancelled from the
// keyboard, then ended by its pace limit; and a first add that stalls, stopped by Back at desktop and
// phone sizes, then ended by its pace limit in the words of an add.
#include "app/main_layout/top_navigation_items.h"
#include "app/splash/splash_screen_model.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/database/tables/playlists_table.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "dev_backend_account.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "fake_http_server.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/presentation/add_source_controller.h"
#include "features/sources/presentation/source_gate_model.h"
#include "features/sources/providers/source_list_providers.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "gui/snack_bar_place.h"
#include "task_wait.h"

#include <QJsonArray>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace {

// The longest that waitUntil may take over steps that run a whole add or import. The condition
// decides when the test goes on, so raising this figure only delays the report of a failure.
constexpr auto kImportLimit = std::chrono::seconds(120);

// Expected texts are read from the table in use at the moment of the call, so the assertions
// compare with what the window shows in whichever language is loaded.
const AppLocalizations &t()
{
    return AppTexts::instance().table();
}

// A portal that knows one account: with a wrong password its account answer says auth 0 and its lists
// are refused, as portals do.
class FakeXtreamPortal {
public:
    // Public because the tests type these same constants into the form; the handler below compares
    // the request's password with the second one, so both sides stay in step.
    static constexpr const char *kUser = "anna";
    static constexpr const char *kPassword = "right-one";

    FakeXtreamPortal()
    {
        // One path serves both the account answer and the lists, told apart by the action
        // parameter. The handler needs no capture, since kPassword is a static constant. The user
        // name is not compared: the password alone decides.
        m_server.on("GET", "/player_api.php", [](const httplib::Request &request, httplib::Response &response) {
            const std::string action = request.get_param_value("action");
            if (request.get_param_value("password") != kPassword) {
                // Without an action the request asks for the account, and the refusal travels
                // inside a normal JSON answer (auth 0). With an action it asks for a list, and the
                // refusal is the HTTP status 401. The form's check and its import can therefore
                // meet different kinds of refusal.
                if (action.empty())
                    response.set_content(R"({"user_info":{"auth":0,"status":"Disabled"}})", "application/json");
                else
                    response.status = 401;
                return;
            }
            // The account answer is the default, replaced as soon as an action is named: one live
            // category, two live streams in it, and an empty array for every other action, so
            // films and series come back as valid but empty lists.
            std::string body = R"({"user_info":{"auth":1,"status":"Active","exp_date":"1893456000","max_connections":"2","active_cons":"0"},"server_info":{}})";
            if (action == "get_live_categories")
                body = R"([{"category_id":"1","category_name":"News"}])";
            else if (action == "get_live_streams")
                body = R"([{"name":"Portal News","stream_id":101,"category_id":"1"},{"name":"Portal Sport","stream_id":102,"category_id":"1"}])";
            else if (!action.empty())
                body = "[]";
            response.set_content(body, "application/json");
        });
    }
    QString server() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()); }

private:
    FakeHttpServer m_server;
};

// The form the user is in: the onboarding's screen can still be in the window while it goes, so the one
// holding the focus wins over the last one shown.
AddSourceController *formOf(gui::GuiWindow &window)
{
    // Keeps replacing its choice until the screen it holds has the focus. With two visible
    // screens, a focused first one is kept, a focused second one takes over, and with no focus on
    // either the second is returned. With no visible screen the result is null, which the tests
    // read as "the form has closed".
    QQuickItem *screen = nullptr;
    for (QQuickItem *item : window.window()->contentItem()->findChildren<QQuickItem *>(QStringLiteral("addSourceScreen"))) {
        if (item->isVisible() && (!screen || !screen->hasActiveFocus()))
            screen = item;
    }
    return screen ? screen->property("controller").value<AddSourceController *>() : nullptr;
}

// An absent gate gives an empty string, so a comparison with "onboarding", "preparing" or "child"
// just fails and a wait goes on polling until the gate is there.
QString gateDecision(gui::GuiWindow &window)
{
    QQuickItem *gate = window.find(QStringLiteral("sourceGate"));
    return gate ? gate->property("decision").toString() : QString();
}

// Searches every bar for one given text, so it also finds a message while another bar is showing.
// The showing and currentText properties belong to the bar's parent item, which is why each match
// is read through parentItem().
bool snackBarShows(gui::GuiWindow &window, const QString &text)
{
    for (QQuickItem *bar : window.window()->contentItem()->findChildren<QQuickItem *>(QStringLiteral("snackBar"))) {
        QQuickItem *host = bar->parentItem();
        if (host && host->property("showing").toBool() && host->property("currentText").toString() == text)
            return true;
    }
    return false;
}

// Returns the text of the first bar found showing, or an empty string when none is. The tests use
// the empty result as "nothing has been said yet" and print the text when a wait fails.
QString shownSnackBar(gui::GuiWindow &window)
{
    for (QQuickItem *bar : window.window()->contentItem()->findChildren<QQuickItem *>(QStringLiteral("snackBar"))) {
        QQuickItem *host = bar->parentItem();
        if (host && host->property("showing").toBool())
            return host->property("currentText").toString();
    }
    return {};
}

// Asks the container on each call instead of keeping the state, so a condition polled by waitUntil
// sees the list as it is after an invalidation.
const SourceListState &sources()
{
    return *providerContainer().read(playlistsProvider);
}

// Keeps the order of the list, so comparing the result with a QStringList checks the order of the
// sources as well as their presence. The active source comes first and the cards of the manager
// follow.
QStringList sourceNames()
{
    QStringList names;
    for (const Playlist &playlist : sources().playlists())
        names.append(playlist.name);
    return names;
}

// The names of the sources the account holds for the demo account's profiles.
QStringList accountSourceNames(const DevBackendProcess &backend)
{
    // Asks the backend itself rather than the app's own list. A test can then tell a source that
    // is merely missing from the screen from one that never reached the account.
    const DevBackendAccount account(backend, backend.demoEmail(), backend.demoPassword());
    QStringList names;
    // The sync path takes a single profile id, so there is one request per profile. The names of
    // all profiles end up in one list, without a mark of which profile each came from.
    for (const QJsonValue profile : account.call("GET", QStringLiteral("/profiles")).toArray()) {
        const QString path = QStringLiteral("/playlists/sync?profileId=") + profile.toObject().value(QStringLiteral("id")).toString();
        for (const QJsonValue source : account.call("GET", path).toObject().value(QStringLiteral("playlists")).toArray())
            names.append(source.toObject().value(QStringLiteral("name")).toString());
    }
    return names;
}

// From the link field of a fresh form: the M3U link typed, the pill checked, on to the button.
void typeLinkAndSubmit(gui::GuiWindow &window, AddSourceController &form, const QString &link, const QString &shotName)
{
    // The text goes to whatever holds the focus, so the caller must have waited for sourceUrlField
    // before calling.
    window.type(link);
    // The status becomes valid after a check against the server, hence a wait of up to 20 s
    // instead of a direct comparison. On failure the status and the pill's label are printed,
    // which tell a refused link from one still being checked.
    ASSERT_TRUE(window.waitUntil([&] { return form.validationStatus() == QLatin1String("valid"); }, std::chrono::seconds(20)))
        << form.validationStatus().toStdString() << " " << form.pillLabel().toStdString();
    EXPECT_EQ(form.pillKey(), QStringLiteral("m3u"));
    window.shot(shotName);
    // Return in the link field leads to the name field and submits nothing yet. The helper ends
    // there, and each caller walks on from the name to the button.
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceNameField"));
}

// Signed in to a profile without sources: the gate shows the onboarding form, its link field focused.
void openOnboardingForm(gui::GuiWindow &window, const DevBackendProcess &backend, AddSourceController *&form)
{
    // The form is handed back through a reference because gtest's ASSERT macros can only stand in
    // a function returning void. They also end just this function, so a caller has to check for a
    // fatal failure before it uses the form.
    ASSERT_TRUE(gui::startInProfileWithoutSources(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return gateDecision(window) == QLatin1String("onboarding"); })) << gateDecision(window).toStdString();
    // The gate may decide for the onboarding before the focus has arrived. Typing at that moment
    // would go elsewhere, so the focus is waited for separately, and formOf is asked after it
    // because it prefers the focused screen.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("sourceUrlField"); })) << window.focusedName().toStdString();
    form = formOf(window);
    ASSERT_NE(form, nullptr);
}

// Holds the handle of the other source at `from` until its drag starts, then drags it to `target`
// (a point of the window) and drops it there.
void dragCard(gui::GuiWindow &window, int from, QPoint target, const QString &shotName)
{
    // Card numbers count the other sources from 0 and leave out the active one: sourceCard-0 is
    // the source at index 1 of sourceNames(), sourceCard-1 the one at index 2.
    QQuickItem *card = window.find(QStringLiteral("sourceCard-%1").arg(from));
    ASSERT_NE(card, nullptr);
    // Searched below the card and not in the whole window, because the cards' inner items share
    // the same object names.
    QQuickItem *handle = card->findChild<QQuickItem *>(QStringLiteral("cardDragHandle"));
    ASSERT_NE(handle, nullptr);
    // The centre of the handle, mapped from the handle's own coordinates to those of the scene, in
    // which the mouse events below are sent.
    const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    QTest::mousePress(window.window(), Qt::LeftButton, Qt::NoModifier, start);
    // The button stays down and the pointer still until the card reports the drag; the moves that
    // follow are meant for a drag already under way.
    ASSERT_TRUE(window.waitUntil([&] { return card->property("dragging").toBool(); }, std::chrono::seconds(5))) << "the handle starts a drag when held";
    // Two moves, first to the midpoint and then to the target, so that the drag passes through a
    // place in between. From y 300 to y 100 the pointer stops at 200 on its way.
    QTest::mouseMove(window.window(), (start + target) / 2);
    QTest::mouseMove(window.window(), target);
    window.settle();
    // The indicator has to be checked while the button is still held, since the release below ends
    // the drag.
    EXPECT_TRUE(window.find(QStringLiteral("sourceDropIndicator"))->isVisible());
    window.shot(shotName);
    QTest::mouseRelease(window.window(), Qt::LeftButton, Qt::NoModifier, target);
}

// A point of the window on the handle column, `share` of the way down the other source at `index`.
QPoint onCard(gui::GuiWindow &window, int index, double share)
{
    // A share of 0 is the top edge of the card and 1 its bottom edge. On a card 100 high, 0.2
    // gives a point 20 below the top, used to drop above that card, and 0.9 a point 90 below it,
    // used to drop after it. The card must already be in the window.
    QQuickItem *card = window.find(QStringLiteral("sourceCard-%1").arg(index));
    return card->mapToScene(QPointF(20, card->height() * share)).toPoint();
}

} // namespace

TEST(SourcesGui, FirstSourceFromTheOnboardingFormThenTheManagerWithAPortal)
{
    // The index is a single instance shared by the tests of one process, so the starting tab is
    // set here and not taken from whatever an earlier test left behind.
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    // Locals are destroyed in reverse order, so the window declared last goes first, while the
    // backend and the portal it may still be talking to are up.
    DevBackendProcess backend;
    FakeXtreamPortal portal;
    gui::GuiWindow window;
    AddSourceController *form = nullptr;
    // Without this wrapper a failed assertion in the helper would end the helper alone, and the
    // test would go on with a null form.
    ASSERT_NO_FATAL_FAILURE(openOnboardingForm(window, backend, form));
    EXPECT_EQ(form->headerTitle(), t().sourceWelcomeTitle());
    window.shot(QStringLiteral("add-source-onboarding"));

    // The demo playlist: detected and probed, then refused until the rights are confirmed.
    typeLinkAndSubmit(window, *form, gui::demoPlaylistUrl(backend), QStringLiteral("add-source-m3u-detected"));
    // The suggested name is the host of the link, without its port or path.
    EXPECT_EQ(form->nameText(), QStringLiteral("127.0.0.1"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("contentCompliance"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
    // The first press on the button, with the rights not yet confirmed, must start no import: it
    // raises attestationMissing and sends the focus back to the box, where the next Return both
    // ticks it and clears the flag.
    window.press(Qt::Key_Return);
    EXPECT_TRUE(form->attestationMissing());
    EXPECT_EQ(window.focusedName(), QStringLiteral("contentCompliance"));
    window.shot(QStringLiteral("add-source-attestation-missing"));
    window.press(Qt::Key_Return);
    EXPECT_TRUE(form->contentRightsAccepted());
    EXPECT_FALSE(form->attestationMissing());

    QStringList progressLines;
    // The form serves as the context object, so the connection ends when the form is destroyed.
    // That matters here, as the onboarding form goes away once the import succeeds.
    QObject::connect(form, &AddSourceController::progressChanged, form, [&] {
        // Each message is kept once, however often the signal repeats it. Two entries at the end
        // therefore mean that the text really changed during the import.
        if (form->loading() && !progressLines.contains(form->progressMessage()))
            progressLines.append(form->progressMessage());
    });
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("add-source-ticked-button-focused"));
    window.press(Qt::Key_Return);
    // The end of the import is read from the gate and not from the form, which leaves the window
    // when the gate lets the profile's own screens through.
    ASSERT_TRUE(window.waitUntil([&] { return gateDecision(window) == QLatin1String("child"); }, kImportLimit));
    EXPECT_GE(progressLines.size(), 2) << progressLines.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("homeTab"); })) << window.focusedName().toStdString();
    EXPECT_TRUE(window.waitUntil([&] { return sourceNames() == QStringList{QStringLiteral("127.0.0.1")}; }));
    window.shot(QStringLiteral("add-source-landed-home"));

    // Settings → Manage sources.
    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    const auto settings = std::find_if(items.begin(), items.end(), [](const TopNavigationItem &item) { return item.destination == NavigationIndex::settings; });
    window.press(Qt::Key_Right, Qt::NoModifier, static_cast<int>(settings - items.begin()));
    window.press(Qt::Key_Return);
    ASSERT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::settings);
    window.settle();
    window.shot(QStringLiteral("settings-sources-entry"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("settings.tv.category.sources"));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("settings.sources.add.row"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("settings.sources.manage.row"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("manageBackButton"); })) << window.focusedName().toStdString();
    window.settle();
    window.shot(QStringLiteral("manage-sources-one"));
    // The active source is not one of the "other" sources, so a profile with a single source shows
    // the text for none.
    EXPECT_EQ(window.find(QStringLiteral("otherSourcesSubtitle"))->property("text").toString(), t().sourceNoOther());
    // Sources saved from here on, by the form or by a sync, never bring the start-up splash back behind
    // the manager: it would take the focus of the card the user is on.
    QQuickItem *splash = window.find(QStringLiteral("splashScreen"));
    ASSERT_NE(splash, nullptr);
    // A QPointer turns null when the object is destroyed. The check after the third source uses
    // this to notice a splash that was torn down and made again, which a plain pointer could not
    // show.
    const QPointer<SplashScreenModel> startup = splash->findChild<SplashScreenModel *>();
    ASSERT_FALSE(startup.isNull());
    int splashShown = 0;
    // Adds one for each signal that arrives while the splash blocks or covers the window; the
    // conditional applies to the whole "or". Counting at the signals catches a splash that comes
    // and goes between two steps, which a look at the end would miss.
    const auto recordSplash = [&] { splashShown += startup->blocking() || startup->covered() ? 1 : 0; };
    QObject::connect(startup, &SplashScreenModel::snapshotChanged, startup, recordSplash);
    QObject::connect(startup, &SplashScreenModel::curtainChanged, startup, recordSplash);

    // Add a source → credentials mode → a wrong password first.
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("addSourceButton"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return formOf(window) && window.focusedName() == QLatin1String("sourceUrlField"); }));
    // The pointer still held the onboarding's controller, so it is taken again from the screen now
    // in use.
    form = formOf(window);
    EXPECT_EQ(form->headerTitle(), t().sourceNewTitle());
    // The rights were confirmed with the first source, and this form starts with them accepted.
    // That is why the steps below walk past the box without pressing it.
    EXPECT_TRUE(form->contentRightsAccepted());
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("modeLink"));
    window.press(Qt::Key_Tab);
    EXPECT_EQ(window.focusedName(), QStringLiteral("modeCredentials"));
    // A remote has no Tab: the arrows move between the two segments as well.
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("modeLink"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("modeCredentials"));
    // Down from the segment not chosen goes on into the fields of the mode shown.
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceUrlField"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("modeLink"));
    window.press(Qt::Key_Right);
    // Moving the focus to a segment does not choose it, as the steps above showed when Down still
    // led to the link field. Return makes the choice, and the fields of the credentials mode
    // replace the link.
    window.press(Qt::Key_Return);
    EXPECT_EQ(form->inputModeName(), QStringLiteral("credentials"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("xtreamHostField"));
    window.type(portal.server());
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("xtreamUsernameField"));
    window.type(QString::fromLatin1(FakeXtreamPortal::kUser));
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("xtreamPasswordField"));
    window.type(QStringLiteral("wrong-one"));
    // Typing the last field is enough to start the check. The portal answers auth 0 to this
    // password, which the form shows as invalid before anything is submitted.
    ASSERT_TRUE(window.waitUntil([&] { return form->validationStatus() == QLatin1String("invalid"); }, std::chrono::seconds(20)))
        << form->validationStatus().toStdString();
    EXPECT_EQ(form->pillKey(), QStringLiteral("xtream-invalid"));
    // One headline that says why, not repeated under it.
    EXPECT_EQ(form->pillLabel(), t().sourceXtreamCredentialsInvalid());
    for (const QVariant &line : form->pillDetails())
        EXPECT_NE(line.toMap().value(QStringLiteral("label")).toString(), t().sourceXtreamCredentialsInvalid());
    window.shot(QStringLiteral("add-source-xtream-wrong-password"));
    // An invalid check does not lock the form: the user can still reach the button, and the
    // refusal of the add itself is tested next.
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceNameField"));
    // Two steps down: the first lands on the attestation, the second on the button.
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
    window.press(Qt::Key_Return);
    // Both conditions are needed. The form is also not loading in the moment before the add
    // begins, so the wait asks for a message on screen as well.
    ASSERT_TRUE(window.waitUntil([&] { return !form->loading() && !shownSnackBar(window).isEmpty(); }, kImportLimit));
    // A refused add has to leave every typed value in place, in the controller and in the visible
    // field, so that the user corrects the password without typing the rest again. The list still
    // holds the one earlier source.
    EXPECT_EQ(form->usernameText(), QString::fromLatin1(FakeXtreamPortal::kUser));
    EXPECT_EQ(form->passwordText(), QStringLiteral("wrong-one"));
    EXPECT_EQ(window.find(QStringLiteral("xtreamPasswordField"))->property("text").toString(), QStringLiteral("wrong-one"));
    EXPECT_EQ(sources().count(), 1);
    EXPECT_EQ(shownSnackBar(window), t().sourceLoadAccessRefused());
    EXPECT_TRUE(gui::snackBarsLeaveTheFocusClear(window));
    window.shot(QStringLiteral("add-source-xtream-failed"));

    // The right password: the portal is added and the manager lists both with their counts.
    QQuickItem *password = window.find(QStringLiteral("xtreamPasswordField"));
    password->forceActiveFocus();
    // Selects the old text first so that typing replaces it; without this the field would hold
    // "wrong-one" followed by "right-one".
    window.press(Qt::Key_A, Qt::ControlModifier);
    window.type(QString::fromLatin1(FakeXtreamPortal::kPassword));
    ASSERT_TRUE(window.waitUntil([&] { return form->pillKey() == QLatin1String("xtream-account-valid"); }, std::chrono::seconds(20)))
        << form->pillKey().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_EQ(window.focusedName(), QStringLiteral("sourceNameField"));
    window.press(Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("Portal"));
    window.shot(QStringLiteral("add-source-xtream-valid"));
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
    window.press(Qt::Key_Return);
    // A null form says that the screen has closed, and the count says that the source is in the
    // list. When the wait runs out, the message on screen is printed, as it is likely to hold the
    // reason.
    ASSERT_TRUE(window.waitUntil([&] { return !formOf(window) && sources().count() == 2; }, kImportLimit)) << shownSnackBar(window).toStdString();
    EXPECT_EQ(shownSnackBar(window), t().sourceAddedSuccessfully());
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("sourceCard-0")) != nullptr; }));
    window.settle(std::chrono::milliseconds(500));
    window.shot(QStringLiteral("manage-sources-two"));

    // A third source, so that the other sources can be reordered.
    FakeHttpServer kitchen;
    kitchen.respond("GET", "/kitchen.m3u", 200, "#EXTM3U\n#EXTINF:-1 group-title=\"News\",Kitchen News\nhttp://127.0.0.1/news.ts\n",
                    "audio/x-mpegurl");
    // This source goes through the repository and not the form, and nothing here invalidates the
    // list. The manager has to show it by itself, and the wait below also asks that the focus is
    // still inside the manager when it does.
    PlaylistRepository::M3uAdd second;
    second.name = QStringLiteral("Kitchen");
    second.url = kitchen.url(QStringLiteral("/kitchen.m3u")).toString();
    second.profileId = sources().profileId();
    ::waitFor(serviceLocator().get<PlaylistRepository>().addM3UPlaylist(second));
    ASSERT_TRUE(window.waitUntil([&] {
        return sourceNames().size() == 3 && window.find(QStringLiteral("sourceCard-1")) != nullptr
               && window.focusIsInside(QStringLiteral("manageSourcesScreen"));
    })) << window.focusedName().toStdString();
    ASSERT_FALSE(startup.isNull()) << "the splash was made again";
    EXPECT_EQ(splashShown, 0);
    EXPECT_EQ(splash->property("curtainState").toString().toStdString(), "open");
    EXPECT_EQ(sourceNames(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("Portal"), QStringLiteral("Kitchen")}));
    EXPECT_EQ(window.find(QStringLiteral("activeSourceCounts"))->property("value").toString(), QStringLiteral("3 - 2 - 1"));
    // Three sources less the active one.
    EXPECT_EQ(window.find(QStringLiteral("otherSourcesSubtitle"))->property("text").toString(), t().sourceOtherCount(2));
    window.settle(std::chrono::milliseconds(500));
    window.shot(QStringLiteral("manage-sources-three"));

    // Ctrl+Down on the first card moves it below the second; the order is stored with the active source first.
    window.press(Qt::Key_Down, Qt::NoModifier, 5);
    ASSERT_EQ(window.focusedName(), QStringLiteral("cardActivate")) << window.focusedName().toStdString();
    // Each card has a cardActivate of its own, so the name alone does not say which card was
    // reached.
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("sourceCard-0")));
    window.press(Qt::Key_Down, Qt::ControlModifier);
    // Index 1 is the first source after the active one. value() returns an empty string for a list
    // that is too short, so polling during a reload does no harm.
    ASSERT_TRUE(window.waitUntil([&] { return sourceNames().value(1) == QLatin1String("Kitchen"); }));
    EXPECT_EQ(sourceNames(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("Kitchen"), QStringLiteral("Portal")}));
    // The focus has to follow the moved card: sourceCard-1 is now the portal, which was
    // sourceCard-0 before the key.
    EXPECT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("sourceCard-1")); }));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("manage-sources-reordered"));

    // With the mouse: the portal's handle held and dragged above the first card, then back to the end
    // (in a taller window, where both cards show whole).
    const QSize desktopSize = window.window()->size();
    window.resize(QSize(desktopSize.width(), 1060));
    dragCard(window, 1, onCard(window, 0, 0.2), QStringLiteral("manage-sources-dragging"));
    ASSERT_TRUE(window.waitUntil([&] { return sourceNames().value(1) == QLatin1String("Portal"); }));
    EXPECT_EQ(sourceNames(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("Portal"), QStringLiteral("Kitchen")}));
    // The next drag finds its cards by number, so both have to be there again after the reorder.
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("sourceCard-1")) != nullptr; }));
    window.settle(std::chrono::milliseconds(300));
    // The portal is card 0 now. Dropping it near the bottom of card 1 puts it last again, the
    // order that the steps with the portal below rely on.
    dragCard(window, 0, onCard(window, 1, 0.9), QStringLiteral("manage-sources-dragging-down"));
    ASSERT_TRUE(window.waitUntil([&] { return sourceNames().value(2) == QLatin1String("Portal"); }));
    EXPECT_EQ(sourceNames(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("Kitchen"), QStringLiteral("Portal")}));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("sourceCard-1")) != nullptr; }));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("manage-sources-dragged"));
    window.resize(desktopSize);
    // The mouse steps leave the focus in no particular place, so it is set by hand on the portal's
    // card before the keyboard takes over again.
    window.find(QStringLiteral("sourceCard-1"))->findChild<QQuickItem *>(QStringLiteral("cardActivate"))->forceActiveFocus();
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("sourceCard-1")));

    // Edit opens the portal in credentials mode, its password hidden without a way to show it.
    window.press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("cardEdit"));
    window.press(Qt::Key_Return);
    // editMode() tells this form from one opened to add a source; the presence of a form alone
    // would not prove that Edit opened the right one.
    ASSERT_TRUE(window.waitUntil([&] { return formOf(window) && formOf(window)->editMode(); }));
    form = formOf(window);
    EXPECT_EQ(form->headerTitle(), t().sourceEditTitle());
    EXPECT_EQ(form->inputModeName(), QStringLiteral("credentials"));
    EXPECT_EQ(form->serverText(), portal.server());
    EXPECT_EQ(form->nameText(), QStringLiteral("Portal"));
    // The rights were confirmed when the source was added, so an edit does not ask for them.
    EXPECT_EQ(window.find(QStringLiteral("contentCompliance"))->isVisible(), false);
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("add-source-edit-portal"));

    // In link mode the stored password is masked and the link cannot be edited until Space shows it.
    window.find(QStringLiteral("modeLink"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    EXPECT_EQ(form->inputModeName(), QStringLiteral("link"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("sourceUrlField"));
    QQuickItem *link = window.find(QStringLiteral("sourceUrlField"));
    const QString masked = link->property("text").toString();
    EXPECT_FALSE(masked.contains(QString::fromLatin1(FakeXtreamPortal::kPassword))) << masked.toStdString();
    // Eight bullets in a row satisfy contains(), and a longer mask would too. The check proves
    // that the password is masked without fixing how many bullets stand for its nine characters.
    EXPECT_TRUE(masked.contains(QString(8, QChar(0x2022)))) << masked.toStdString();
    // A letter typed while the link is masked must change nothing. If it were taken, the bullets
    // could become part of the stored link.
    window.type(QStringLiteral("x"));
    EXPECT_EQ(link->property("text").toString(), masked);
    EXPECT_EQ(window.find(QStringLiteral("sourceLinkHint"))->property("text").toString(), t().sourceLinkPasswordHidden());
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("add-source-edit-link-masked"));
    // Space acts here as the command that shows the link and not as a character, and the focus
    // stays in the field so that editing can begin at once.
    window.press(Qt::Key_Space);
    EXPECT_TRUE(link->property("text").toString().contains(QString::fromLatin1(FakeXtreamPortal::kPassword)));
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceUrlField"));
    window.shot(QStringLiteral("add-source-edit-link-revealed"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !formOf(window); }));

    // Delete the portal after confirming.
    QQuickItem *card = window.find(QStringLiteral("sourceCard-1"));
    ASSERT_NE(card, nullptr);
    QQuickItem *deleteButton = nullptr;
    // Should a card hold several items with this name, the last one found is used.
    for (QQuickItem *item : card->findChildren<QQuickItem *>(QStringLiteral("cardDelete")))
        deleteButton = item;
    ASSERT_NE(deleteButton, nullptr);
    deleteButton->forceActiveFocus();
    window.press(Qt::Key_Return);
    // The dialog opens on Cancel, so a second Return pressed by mistake does not delete. Right has
    // to be pressed to reach the confirmation.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("cancelDelete"); })) << window.focusedName().toStdString();
    window.shot(QStringLiteral("manage-sources-delete-dialog"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("confirmDelete"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return sources().count() == 2; }, std::chrono::seconds(30)));
    EXPECT_EQ(sourceNames(), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("Kitchen")}));
    // Looks for this text among all bars, since another message may still be on screen.
    EXPECT_TRUE(window.waitUntil([&] { return snackBarShows(window, t().sourceDeleted()); }));
    window.settle();
    window.shot(QStringLiteral("manage-sources-after-delete"));
}

TEST(SourcesGui, ASourceTheProfileAlreadyHasIsSaidSoAndNotAddedTwice)
{
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    DevBackendProcess backend;
    gui::GuiWindow window;
    // Unlike the onboarding tests, this one starts in a profile that already holds the demo
    // source. The same link is then typed again as a duplicate.
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("homeTab"); })) << window.focusedName().toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return sources().count() == 1; }));

    // Settings → Manage sources → Add a source, with the demo link the profile already has.
    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    const auto settings = std::find_if(items.begin(), items.end(), [](const TopNavigationItem &item) { return item.destination == NavigationIndex::settings; });
    window.press(Qt::Key_Right, Qt::NoModifier, static_cast<int>(settings - items.begin()));
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("settings.tv.category.sources"));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("settings.sources.add.row"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("settings.sources.manage.row"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("manageBackButton"); })) << window.focusedName().toStdString();
    // Down at once, while the sources may still load: the page carries the step out once they show.
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("addSourceButton"); })) << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return formOf(window) && window.focusedName() == QLatin1String("sourceUrlField"); }));
    AddSourceController *form = formOf(window);
    // Both lists are taken before the add: what the app shows and what the account holds.
    // Comparing both afterwards shows that the refusal neither added a source nor renamed the
    // stored one, on either side.
    const QStringList storedNames = sourceNames();
    const QStringList accountNames = accountSourceNames(backend);
    ASSERT_EQ(accountNames.size(), 1);
    typeLinkAndSubmit(window, *form, gui::demoPlaylistUrl(backend), QStringLiteral("add-source-duplicate-detected"));
    // The name typed over the suggested one, then down past the attestation to "Load my source".
    const auto submitNamed = [&](const QString &name) {
        ASSERT_EQ(window.focusedName(), QStringLiteral("sourceNameField"));
        window.press(Qt::Key_A, Qt::ControlModifier);
        window.type(name);
        // This also covers the name that is too long: the field must keep it whole. If it were cut
        // while typing, the refusal tested below would never come up.
        EXPECT_EQ(window.find(QStringLiteral("sourceNameField"))->property("text").toString(), name);
        window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), QStringLiteral("contentCompliance"));
        // On the second call the box is already ticked from the first, and the condition keeps
        // Return from acting on it again.
        if (!form->contentRightsAccepted())
            window.press(Qt::Key_Return);
        window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
        window.press(Qt::Key_Return);
    };
    // A name longer than a source keeps is refused with the limit before anything is sent, and stays
    // typed; the message shows at the window's bottom, or at its top over a focus at the bottom.
    const int limit = PlaylistsTable::description().maxLength("name");
    ASSERT_NO_FATAL_FAILURE(submitNamed(QString(limit + 1, QLatin1Char('n'))));
    ASSERT_TRUE(window.waitUntil([&] { return snackBarShows(window, t().sourceNameTooLong(limit)); })) << shownSnackBar(window).toStdString();
    EXPECT_TRUE(gui::snackBarsLeaveTheFocusClear(window));
    EXPECT_EQ(sourceNames(), storedNames);
    window.shot(QStringLiteral("add-source-name-too-long"));
    // Back from the button over the attestation to the name field, where submitNamed expects to
    // begin.
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    // Another name: the refusal of the duplicate keeps the stored one.
    ASSERT_NO_FATAL_FAILURE(submitNamed(QStringLiteral("Renamed by the refused add")));

    ASSERT_TRUE(window.waitUntil([&] { return !form->loading() && !shownSnackBar(window).isEmpty(); }, kImportLimit));
    EXPECT_EQ(shownSnackBar(window), t().sourceAlreadyAdded());
    EXPECT_EQ(formOf(window), form) << "the form stays open";
    // The check's rows may have moved: the list reads them again before it counts.
    ASSERT_TRUE(window.waitUntil([&] { return sources().status() == SourceListState::Status::data; }));
    EXPECT_EQ(sourceNames(), storedNames);
    EXPECT_EQ(accountSourceNames(backend), accountNames);
    window.shot(QStringLiteral("add-source-duplicate"));
}

TEST(SourcesGui, ALinkCarryingALongTokenIsKeptWholeByTheLinkField)
{
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    DevBackendProcess backend;
    gui::GuiWindow window;
    AddSourceController *form = nullptr;
    openOnboardingForm(window, backend, form);
    // The helper's failure ends the helper alone. Stopping here keeps a null form or an unfocused
    // field from causing further, misleading failures.
    if (HasFatalFailure())
        return;

    // Longer than a name may be, as the links of some providers are.
    const QString link = gui::demoPlaylistUrl(backend) + QStringLiteral("?token=") + QString(600, QLatin1Char('x'));
    window.type(link);
    QQuickItem *field = window.find(QStringLiteral("sourceUrlField"));
    ASSERT_NE(field, nullptr);
    // The failure prints the length that arrived and not the text, which is enough to see where a
    // link was cut.
    EXPECT_TRUE(window.waitUntil([&] { return field->property("text").toString() == link; })) << field->property("text").toString().size();
    window.shot(QStringLiteral("add-source-long-link"));
}

TEST(SourcesGui, AnXtreamSourceAddedDuringOnboardingWaitsForItsCatalogPreparation)
{
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    // The backend prepares a new portal's catalogue for 25 s.
    DevBackendProcess backend({QStringLiteral("--ingest-seconds"), QStringLiteral("25")});
    FakeXtreamPortal portal;
    gui::GuiWindow window;
    AddSourceController *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnboardingForm(window, backend, form));

    // The whole portal link goes into the link field, with the user and password inside it, so the
    // form has to recognise a portal without the credentials mode. The pill then reads "xtream"
    // and not "m3u".
    window.type(portal.server() + QStringLiteral("/get.php?username=%1&password=%2&type=m3u_plus")
                                      .arg(QString::fromLatin1(FakeXtreamPortal::kUser), QString::fromLatin1(FakeXtreamPortal::kPassword)));
    ASSERT_TRUE(window.waitUntil([&] { return form->validationStatus() == QLatin1String("valid"); }, std::chrono::seconds(20)))
        << form->validationStatus().toStdString();
    EXPECT_EQ(form->pillKey(), QStringLiteral("xtream"));
    window.press(Qt::Key_Return);
    ASSERT_EQ(window.focusedName(), QStringLiteral("sourceNameField"));
    // Return in the name field stops at the attestation during onboarding, as the rights have not
    // been confirmed in this profile yet.
    window.press(Qt::Key_Return);
    ASSERT_EQ(window.focusedName(), QStringLiteral("contentCompliance"));
    window.press(Qt::Key_Return);
    EXPECT_TRUE(form->contentRightsAccepted());
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
    window.press(Qt::Key_Return);

    // Nothing to browse locally yet: the gate holds the profile while the backend prepares the catalogue.
    ASSERT_TRUE(window.waitUntil([&] { return gateDecision(window) == QLatin1String("preparing"); }, kImportLimit)) << gateDecision(window).toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("catalogPreparationWatchLive"); }))
        << window.focusedName().toStdString();
    window.settle(std::chrono::milliseconds(400));
    window.shot(QStringLiteral("catalog-preparation-in-gate"));
    window.press(Qt::Key_Escape);
    EXPECT_EQ(gateDecision(window), QStringLiteral("preparing")) << "Back does not leave the preparation";
    EXPECT_EQ(window.focusedName(), QStringLiteral("catalogPreparationWatchLive"));

    // A sync that changed the sources reloads them under the screen: it stays, with its focus, so a key
    // pressed meanwhile is not lost.
    QStringList decisionsMeanwhile;
    auto *gateModel = window.find(QStringLiteral("sourceGate"))->findChild<SourceGateModel *>();
    ASSERT_TRUE(gateModel);
    // Collects each decision as it changes. A short passage through "syncing" would rebuild the
    // screen and lose the focus, yet be over by the time the gate is read again.
    const QMetaObject::Connection watch =
        QObject::connect(gateModel, &SourceGateModel::decisionChanged, [&] { decisionsMeanwhile.append(gateModel->decision()); });
    // Stands for the reload that a sync causes: the list is read again although nothing in it has
    // changed.
    providerContainer().invalidate(playlistsProvider);
    ASSERT_TRUE(window.waitUntil([&] { return sources().status() == SourceListState::Status::data; }));
    window.settle();
    // The connection has no context object to end it, and the lambda writes to a local list, so it
    // is cut by hand as soon as the recording is over.
    QObject::disconnect(watch);
    EXPECT_FALSE(decisionsMeanwhile.contains(QStringLiteral("syncing"))) << decisionsMeanwhile.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(window.focusedName(), QStringLiteral("catalogPreparationWatchLive"));

    // "Watch live TV" lets the user through to Live TV, where the end of the preparation leaves them.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return gateDecision(window) == QLatin1String("child"); }));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("mainLayout")); })) << window.focusedName().toStdString();
    window.settle(std::chrono::milliseconds(400));
    window.shot(QStringLiteral("catalog-preparation-watching-live"));
    const ProviderIngestReadinessState &readiness = *providerContainer().read(providerIngestReadinessProvider);
    // value() can be null before the first answer, so it is tested before the snapshot is read.
    // The limit of 90 s leaves room beyond the 25 s the backend was told to take.
    ASSERT_TRUE(window.waitUntil([&] { return readiness.value() && !readiness.value()->snapshot.hasActiveIngest(); }, std::chrono::seconds(90)));
    window.settle(std::chrono::milliseconds(300));
    // Checked after the preparation has ended: its end must neither close the gate again nor move
    // the user to another tab.
    EXPECT_EQ(gateDecision(window), QStringLiteral("child"));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
}

namespace {

// What the database holds of the profile's sources and their content, to see that nothing changed.
QStringList storedSourcesAndContent()
{
    // Builds one line per source, ordered by id so that two calls can be compared, then one line
    // per content table such as "channels=2". Because last_sync and load_error are included, a
    // failed or cancelled refresh that merely marks the source would already show as a difference.
    auto job = [](DbSession &s) {
        QStringList lines;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id, name, url, type, last_sync, load_error FROM playlists ORDER BY id"))) {
            QStringList cells;
            // A missing value is written as "null", so that it differs from an empty text in the
            // comparison.
            for (int i = 0; i < row.size(); ++i)
                cells.append(row.at(i).isNull() ? QStringLiteral("null") : row.at(i).toText());
            lines.append(cells.join(QLatin1Char('|')));
        }
        for (const char *table : {"channels", "movies", "series", "playlist_orders"}) {
            // A count query returns one row even for an empty table, so the result can be
            // dereferenced. The table name is put into the text of the query because SQL cannot
            // bind an identifier as a value; the names come from the fixed list above.
            const SqlRow count = *s.queryOne(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
            lines.append(QStringLiteral("%1=%2").arg(QLatin1String(table), count.at(0).toText()));
        }
        return lines;
    };
    // The job runs through the database's own read, and the test waits here for the lines it
    // returns.
    return ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
}

} // namespace

TEST(SourcesGui, ASourceThatStopsAnsweringIsLeftForTheOfflineModeFromItsRecoveryDialog)
{
    using namespace std::chrono_literals;
    DevBackendProcess backend;
    FakeHttpServer broken;
    // The address answers from the start, but with an error status, so this is a server that can
    // be reached and refuses, not one that is absent.
    broken.respond("GET", "/broken.m3u", 502, "bad gateway", "text/plain");
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("mainLayout")); }, 30s)) << window.focusedName().toStdString();

    const qint64 profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    const QString url = broken.url(QStringLiteral("/broken.m3u")).toString();
    // Written straight into the table, so the source exists without its list ever having been
    // fetched. The profile id and the link are captured by value because the job is handed over to
    // the database.
    auto job = [profileId, url](DbSession &s) { s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Kiosk"), url, QStringLiteral("M3U"))); };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    // The write went past the repository, so the list is told to read its rows again.
    providerContainer().invalidate(playlistsProvider);
    ASSERT_TRUE(window.waitUntil([&] { return sources().count() == 2; }));
    // Taken once Kiosk is stored and before the dialog is used, so the comparison at the end
    // covers what leaving for the offline mode changes.
    const QStringList stored = storedSourcesAndContent();

    // No key is pressed: the dialog has to open by itself once the source has failed its check,
    // which is why the wait is long. The focus begins on Retry.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("sourceHealthRetry"); }, 90s)) << window.focusedName().toStdString();
    const QString lines = window.find(QStringLiteral("sourceHealthLines"))->property("text").toString();
    // endsWith leaves earlier lines of the dialog free and requires that the last one names the
    // source together with the status 502.
    EXPECT_TRUE(lines.endsWith(QStringLiteral("- Kiosk: ") + t().sourceServerAnsweredError(502))) << lines.toStdString();
    window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), QStringLiteral("sourceHealthOffline"));
    EXPECT_EQ(window.find(QStringLiteral("sourceHealthOffline"))->property("text").toString(), t().sourceHealthContinueOffline());
    window.settle(400ms);
    window.shot(QStringLiteral("source-health-continue-offline"));

    window.press(Qt::Key_Return);
    const OfflineModeController &offline = *providerContainer().read(offlineModeControllerProvider);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineModeScreen")) != nullptr; }));
    EXPECT_EQ(window.find(QStringLiteral("sourceGate")), nullptr) << "the offline home stands in place of the online screens";
    // The same fact is read from the controller and from the free function offlineModeActive(),
    // which must agree. The bypass source then records that the health dialog led here.
    EXPECT_TRUE(offline.isOffline());
    EXPECT_TRUE(offlineModeActive());
    EXPECT_TRUE(offline.state().manualBypass);
    EXPECT_EQ(offline.state().bypassSource, OfflineBypassSource::healthCheck);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("offlineModeScreen")); })) << window.focusedName().toStdString();
    window.settle(400ms);
    window.shot(QStringLiteral("source-health-offline-home"));
    EXPECT_EQ(storedSourcesAndContent(), stored) << "leaving for the offline mode keeps every source and its content";
}

namespace {

// Builds the whole list in memory. Entry i goes into group i % 200, so entries 199 and 399 share
// "Group 199", and 100000 entries make 200 groups of 500 channels.
std::string largePlaylist(int entries)
{
    std::string body = "#EXTM3U\n";
    // Reserved once so that the string does not grow by repeated copies. The last of 100000
    // entries takes 96 bytes, below the 110 allowed for each. The cast comes before the
    // multiplication so that a large count is not multiplied as an int.
    body.reserve(static_cast<size_t>(entries) * 110);
    for (int i = 0; i < entries; ++i) {
        body += "#EXTINF:-1 tvg-id=\"c" + std::to_string(i) + "\" group-title=\"Group " + std::to_string(i % 200) + "\",Channel " +
                std::to_string(i) + "\nhttp://127.0.0.1/live/" + std::to_string(i) + ".ts\n";
    }
    return body;
}

// Frames are asked for at a steady pace from the event loop, so that a stalled event loop shows as long
// frame intervals, and the longest gap between two ticks of that pace is kept.
class FramePace {
public:
    explicit FramePace(QQuickWindow *window)
    {
        // About 60 ticks a second, close to the rate of a common display.
        m_timer.setInterval(16);
        QObject::connect(&m_timer, &QTimer::timeout, window, [this, window] {
            const auto now = std::chrono::steady_clock::now();
            // The first tick after start() has nothing to be measured against and only sets the
            // time. Ticks at 0, 16 and 66 ms then give gaps of 16 and 50, and 50 is kept: an event
            // loop held up by other work delivers the tick late.
            if (m_hasLast)
                m_longestGapMs = std::max(m_longestGapMs, std::chrono::duration<double, std::milli>(now - m_last).count());
            m_last = now;
            m_hasLast = true;
            // Asks for a frame even when nothing on screen has changed. Without it an idle window
            // would draw nothing, and there would be no idle figure to compare with.
            window->update();
        });
    }
    void start()
    {
        // Clears the earlier measurement, so one object can measure the idle window and then the
        // import. Starting a timer that already runs restarts it, so no stop() is needed in
        // between.
        m_longestGapMs = 0;
        m_hasLast = false;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double longestGapMs() const { return m_longestGapMs; }

private:
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_last{};
    bool m_hasLast = false;
    double m_longestGapMs = 0;
};

} // namespace

TEST(SourcesGui, ALargeImportKeepsTheWindowResponsiveWhileItsProgressMoves)
{
    constexpr int kEntries = 100000;
    FakeHttpServer provider;
    provider.respond("GET", "/large.m3u", 200, largePlaylist(kEntries), "audio/x-mpegurl");
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfileWithoutSources(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return formOf(window) && window.focusedName() == QLatin1String("sourceUrlField"); }));
    AddSourceController *form = formOf(window);

    gui::FrameTimeRecorder frames(window.window());
    FramePace pace(window.window());
    pace.start();
    frames.start();
    // qWait keeps the event loop running for these two seconds, so ticks and frames go on; a plain
    // sleep would stop both.
    QTest::qWait(2000);
    frames.stop();
    const double idleP95 = frames.percentileMs(95);
    // Both idle figures are copied now, because the next start() begins the measurement anew.
    const double idleGap = pace.longestGapMs();

    typeLinkAndSubmit(window, *form, provider.url(QStringLiteral("/large.m3u")).toString(), QStringLiteral("large-import-detected"));
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
    // Ticked through the controller and not with the keyboard, so the focus stays on the button
    // that the next Return presses.
    if (!form->contentRightsAccepted())
        form->toggleContentRights();
    QList<int> counts;
    QObject::connect(form, &AddSourceController::progressChanged, form, [&] {
        // Adds a count when it differs from the one before, so 0, 0, 500, 500, 1000 is kept as 0,
        // 500, 1000. Three entries are the least that shows progress moving and not jumping from
        // start to end.
        if (form->loading() && (counts.isEmpty() || counts.constLast() != form->progressCurrent()))
            counts.append(form->progressCurrent());
    });
    pace.start();
    frames.start();
    window.press(Qt::Key_Return);
    // Waits for the import to be under way with a count above 0, so that the picture shows real
    // progress.
    ASSERT_TRUE(window.waitUntil([&] { return form->loading() && form->progressCurrent() > 0; }, kImportLimit));
    window.shot(QStringLiteral("large-import-progress"));
    ASSERT_TRUE(window.waitUntil([&] { return gateDecision(window) == QLatin1String("child"); }, std::chrono::seconds(240)));
    frames.stop();
    pace.stop();

    EXPECT_GE(counts.size(), 3) << "the progress moved only through " << counts.size() << " counts";
    EXPECT_TRUE(window.waitUntil([&] { return sources().count() == 1; }));
    // The timings are printed and not asserted, since they depend on the machine. What the test
    // requires is that the import ends in time and that its progress moves.
    std::printf("large import (%d entries): frames=%d p95_frame_ms=%.1f (idle %.1f), longest event-loop gap %.0f ms (idle %.0f)\n", kEntries,
                frames.frames(), frames.percentileMs(95), idleP95, pace.longestGapMs(), idleGap);
}

TEST(SourcesGui, ThePhoneLayoutStacksTheFormUnderItsTitle)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfileWithoutSources(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return formOf(window) && window.focusedName() == QLatin1String("sourceUrlField"); }));
    // Resized with the form already open, so the same form has to change its layout while in use.
    window.resize(QSize(390, 844));
    window.settle(std::chrono::milliseconds(300));
    AddSourceController *form = formOf(window);
    window.type(QStringLiteral("http://portal.example.com:8080/get.php?username=anna&password=pw&type=m3u_plus"));
    // The type is waited for and not the status: it can be told from the shape of the link,
    // without an answer from the portal.
    ASSERT_TRUE(window.waitUntil([&] { return form->detectedType() == QLatin1String("xtream"); }));
    // The portal cannot be reached from here: its check may already have ended by now.
    EXPECT_TRUE(form->pillKey().startsWith(QLatin1String("xtream"))) << form->pillKey().toStdString();
    // The suggested name drops the port 8080 and keeps the host.
    EXPECT_EQ(form->nameText(), QStringLiteral("portal.example.com"));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("add-source-phone-xtream-link"));
    // The footnote's link joins the focus chain on the phone layout, before the attestation.
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceNameField"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("legalMentions"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("contentCompliance"));
}

namespace {

// A short but complete list of two channels in one group. The provider serves it until stall() is
// called.
const std::string kKioskList =
    "#EXTM3U\n"
    "#EXTINF:-1 group-title=\"News\",Kiosk News\nhttp://127.0.0.1/live/1.ts\n"
    "#EXTINF:-1 group-title=\"News\",Kiosk Sport\nhttp://127.0.0.1/live/2.ts\n";

// A provider that sends the head of its list, then nothing more until it is let go (or the player
// hangs up): a refresh from it stalls in its download.
class StallingProvider {
public:
    StallingProvider()
    {
        // Answers normally at first, so that a test can store a source with real content before
        // its refreshes begin to stall.
        m_server.respond("GET", "/kiosk.m3u", 200, kKioskList, "audio/x-mpegurl");
    }
    // Set in the destructor's body, which runs before the members are destroyed, so an answer
    // still being held sees the flag at its next turn and ends.
    ~StallingProvider() { m_released = true; }

    QString url() const { return m_server.url(QStringLiteral("/kiosk.m3u")).toString(); }
    void stall()
    {
        // Takes the same path as the constructor's answer; the tests depend on requests made from
        // now on being held by this handler.
        m_server.on("GET", "/kiosk.m3u", [this](const httplib::Request &, httplib::Response &response) {
            // Counted when the request arrives, before anything is sent. The tests compare the
            // count with an earlier one to know that their own request has reached the server.
            ++m_stalled;
            // httplib calls this function again and again as long as it returns true, with offset
            // counting the bytes sent so far. The first call, at 0, sends the eight bytes of the
            // head; later calls come with offset 8 and write nothing, so the download stays open
            // without moving.
            response.set_chunked_content_provider("audio/x-mpegurl", [this](size_t offset, httplib::DataSink &sink) {
                if (offset == 0) {
                    const std::string head = "#EXTM3U\n";
                    return sink.write(head.data(), head.size());
                }
                // Keeps the held answer from spinning, and sets how soon it notices a release or a
                // closed connection: after about a tenth of a second.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return sink.is_writable() && !m_released;
            });
        });
    }
    int stalledRequests() const { return m_stalled; }

private:
    FakeHttpServer m_server;
    // Atomic because the server's threads read the flag and raise the counter while the test's
    // thread sets the one and reads the other.
    std::atomic<bool> m_released = false;
    std::atomic<int> m_stalled = 0;
};

// The tests read isVisible() on this item to learn that a refresh has ended, instead of waiting
// for the item to leave the window.
QQuickItem *refreshBanner(gui::GuiWindow &window)
{
    return window.find(QStringLiteral("sourceRefreshBanner"));
}

// Settings → Manage sources, then Down until the active source's Refresh button has the focus.
void openManagerOnRefresh(gui::GuiWindow &window)
{
    // Begins with the focus on the first tab, as the number of steps to the right is the index of
    // Settings in the list.
    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    const auto settings = std::find_if(items.begin(), items.end(), [](const TopNavigationItem &item) { return item.destination == NavigationIndex::settings; });
    window.press(Qt::Key_Right, Qt::NoModifier, static_cast<int>(settings - items.begin()));
    window.press(Qt::Key_Return);
    ASSERT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::settings);
    window.settle();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("settings.tv.category.sources"));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("settings.sources.add.row"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("settings.sources.manage.row"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("manageBackButton"); })) << window.focusedName().toStdString();
    // Stops as soon as Refresh has the focus and after four steps at the latest, so a button that
    // cannot be reached fails the assertion below and does not loop for ever.
    for (int i = 0; i < 4 && window.focusedName() != QLatin1String("activeRefresh"); ++i)
        window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("activeRefresh"));
}

} // namespace

// A refresh from a provider that stalls: its progress shows with the cancel button focused; Select
// cancels it and the stored list stays; the next one, left alone, ends on the download's pace limit
// with its own message, the stored list kept again.
TEST(SourcesGui, ARefreshShowsItsProgressAndIsCancelledFromTheKeyboardOrStopsOnItsDeadline)
{
    using namespace std::chrono_literals;
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    DevBackendProcess backend;
    StallingProvider provider;
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("mainLayout")); }, 30s)) << window.focusedName().toStdString();

    const qint64 profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Kiosk");
    add.url = provider.url();
    add.profileId = profileId;
    // Added while the provider still sends its whole list, so the source has channels that a
    // failed refresh could lose.
    const Playlist kiosk = ::waitFor(serviceLocator().get<PlaylistRepository>().addM3UPlaylist(add));
    // The manager's Refresh button belongs to the active source, so Kiosk has to become the active
    // one before the manager is opened.
    providerContainer().read(activePlaylistIdProvider)->setActivePlaylistId(profileId, kiosk.id);
    providerContainer().invalidate(playlistsProvider);
    ASSERT_TRUE(window.waitUntil([&] { return sourceNames().contains(QStringLiteral("Kiosk")); }));
    const QStringList stored = storedSourcesAndContent();

    ASSERT_NO_FATAL_FAILURE(openManagerOnRefresh(window));
    // Called after the add and just before the refresh, so that the download of the refresh is the
    // one that is held.
    provider.stall();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("sourceRefreshCancel"); })) << window.focusedName().toStdString();
    // Waits until the request has reached the provider, so that the cancel below interrupts a
    // running download and not a refresh that has yet to begin.
    ASSERT_TRUE(window.waitUntil([&] { return provider.stalledRequests() >= 1; }));
    EXPECT_TRUE(refreshBanner(window)->isVisible());
    // The expected phase is written out here in two languages, so the language in use is found by
    // comparing one known label of the table.
    const bool french = t().sourceRefresh() == QStringLiteral("Actualiser");
    EXPECT_EQ(window.find(QStringLiteral("sourceRefreshPhase"))->property("text").toString(),
              french ? QStringLiteral("Téléchargement de la playlist") : QStringLiteral("Downloading playlist"));
    window.settle(400ms);
    window.shot(QStringLiteral("sources-refresh-progress"));

    // The focus moved to Cancel when the refresh began, so the same key that started it now stops
    // it.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !refreshBanner(window)->isVisible(); }));
    EXPECT_TRUE(window.waitUntil([&] { return snackBarShows(window, t().sourceRefreshCancelled()); })) << shownSnackBar(window).toStdString();
    EXPECT_EQ(window.focusedName(), QStringLiteral("activeRefresh")) << "the focus goes back where the refresh began";
    window.settle(400ms);
    window.shot(QStringLiteral("sources-refresh-cancelled"));
    EXPECT_EQ(storedSourcesAndContent(), stored);

    // Left alone, the stalled download ends with a failure once its 30 s of grace are over, and says so.
    const int requestsBefore = provider.stalledRequests();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return provider.stalledRequests() > requestsBefore; }));
    // Nothing is pressed during this wait. Its 90 s leave ample room beyond the 30 s of grace.
    ASSERT_TRUE(window.waitUntil([&] { return !refreshBanner(window)->isVisible(); }, 90s));
    // The reason is placed inside the general message for a failed refresh, so both texts are
    // needed to build the expected one.
    EXPECT_TRUE(window.waitUntil([&] { return snackBarShows(window, t().sourceRefreshError(t().sourceRefreshTooSlow())); }))
        << shownSnackBar(window).toStdString();
    window.settle(400ms);
    window.shot(QStringLiteral("sources-refresh-too-slow"));
    EXPECT_EQ(storedSourcesAndContent(), stored);
}

// A first add from a server that stalls in its download: its progress shows with Cancel focused, and
// Escape (or Back, at phone size) stops it: the form comes back on its button and nothing is stored.
// Left alone, the next one ends on the download's pace, said as an add that has no stored list.
TEST(SourcesGui, BackStopsAFirstAddAndASlowOneIsSaidAsAnAdd)
{
    using namespace std::chrono_literals;
    DevBackendProcess backend;
    StallingProvider provider;
    // Stalls from the beginning, unlike in the refresh test, because no content is to be stored
    // first. The check of the link below must therefore reach valid although the list never ends.
    provider.stall();
    gui::GuiWindow window;
    AddSourceController *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnboardingForm(window, backend, form));
    // Not an empty list: it holds at least the four lines of counts. It serves as the state to
    // which each stopped add has to return.
    const QStringList nothing = storedSourcesAndContent();
    typeLinkAndSubmit(window, *form, provider.url(), QStringLiteral("add-source-stalling-link"));
    window.press(Qt::Key_Return);
    ASSERT_EQ(window.focusedName(), QStringLiteral("contentCompliance"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(form->contentRightsAccepted());
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("primaryAction"));

    // Expects the focus on the button. The number of requests is taken first because the check of
    // the link may have been counted already; a rise after Return then belongs to this add.
    const auto startAdd = [&](const QString &shotName) {
        const int requestsBefore = provider.stalledRequests();
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return provider.stalledRequests() > requestsBefore; }));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("cancelAddButton"); })) << window.focusedName().toStdString();
        EXPECT_TRUE(form->cancellable());
        EXPECT_TRUE(window.find(QStringLiteral("addSourceProgress"))->isVisible());
        window.settle(400ms);
        window.shot(shotName);
    };
    // Serves both endings: a cancel is over quickly, while an add left alone needs the longer wait
    // to reach its pace limit. It leaves the focus on the button, where the next startAdd begins.
    const auto expectStoppedAndBack = [&](const QString &said, const QString &shotName) {
        ASSERT_TRUE(window.waitUntil([&] { return !form->loading(); }, 90s));
        EXPECT_TRUE(window.waitUntil([&] { return snackBarShows(window, said); })) << shownSnackBar(window).toStdString();
        EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("primaryAction"); })) << window.focusedName().toStdString();
        EXPECT_EQ(gateDecision(window), QStringLiteral("onboarding"));
        // Sources and content have to match the state before the add, so a stopped add may not
        // leave a half-made source behind.
        EXPECT_EQ(storedSourcesAndContent(), nothing);
        window.settle(400ms);
        window.shot(shotName);
    };

    ASSERT_NO_FATAL_FAILURE(startAdd(QStringLiteral("add-source-first-add-progress")));
    window.press(Qt::Key_Escape);
    expectStoppedAndBack(t().sourceAddCancelled(), QStringLiteral("add-source-first-add-cancelled"));

    window.resize(QSize(390, 844));
    window.settle(300ms);
    // The change to phone size must not move the focus, since the next add is started by pressing
    // Return on it.
    ASSERT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
    ASSERT_NO_FATAL_FAILURE(startAdd(QStringLiteral("add-source-phone-first-add-progress")));
    // The Back key of a phone or remote has to do the same as Escape did at desktop size.
    window.press(Qt::Key_Back);
    expectStoppedAndBack(t().sourceAddCancelled(), QStringLiteral("add-source-phone-first-add-cancelled"));

    ASSERT_NO_FATAL_FAILURE(startAdd(QStringLiteral("add-source-phone-slow-add-progress")));
    // No key was pressed since the add began, so it can end here by its own limit. The message has
    // to be the one for a slow load and not the one for a cancel.
    expectStoppedAndBack(t().sourceLoadTooSlow(), QStringLiteral("add-source-phone-first-add-too-slow"));
}
