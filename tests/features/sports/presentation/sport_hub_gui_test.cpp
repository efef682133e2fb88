// The Sport Hub in the real signed-in player, driven by keys: opened from the top navigation, days and
// sports walked through, a game in play opened, one side followed, its likely channel played, and the
// scores hidden; on a phone window its strip, panels of rows and bottom sheet; as its own page on a
// landscape tablet the rows beside the details of the selected one; from Home's shortcut and Live TV's
// Sport chip on a phone, the hub as its own page.
#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sports/presentation/sport_hub_model.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "features/tv/providers/hidden_live_tv_channels_providers.h"
#include "shared/theme/app_icons.h"

#include "dev_backend_process.h"
#include "gui/bottom_bar_clearance.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"
#include "task_wait.h"

#include <QColor>
#include <QPointer>
#include <QScopeGuard>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SportHubGui : public gui::SignedInSuite {
protected:
    static void SetUpTestSuite()
    {
        startSuite(DevBackendProcess::DemoMedia::generated);
    }
    // The hub of the Sport destination, or of the page of its own that Home's shortcut opens.
    SportHubModel *hubOf(const QString &screenName) const
    {
        QQuickItem *screen = window().find(screenName);
        return screen ? qobject_cast<SportHubModel *>(screen->property("hub").value<QObject *>()) : nullptr;
    }
    SportHubModel *hub() const { return hubOf(QStringLiteral("page-6")); }
    SportHubModel *pageHub() const { return hubOf(QStringLiteral("sportHubScreen")); }
    bool focusedOn(const QString &name) { return window().waitUntil([&] { return window().focusedName() == name; }, 10s); }
    // Presses `key` until the focus is on `name`, at most `times` times.
    bool pressUntil(int key, const QString &name, int times)
    {
        for (int i = 0; i < times && window().focusedName() != name; ++i)
            window().press(key);
        return focusedOn(name);
    }
    static bool onFilterBar(const QString &name)
    {
        return name.startsWith("sportChip-") || name.startsWith("sportDay") || name == QLatin1String("sportNoSpoilers");
    }
    // Up from a card until the focus reaches the filter bar.
    bool upToFilterBar()
    {
        for (int i = 0; i < 8 && !onFilterBar(window().focusedName()); ++i)
            window().press(Qt::Key_Up);
        return onFilterBar(window().focusedName());
    }
    QString text(const QString &name) const
    {
        QQuickItem *item = window().find(name);
        return item ? item->property("text").toString() : QString();
    }
    // The first card of a game in play that is on one of the user's channels.
    QString liveCardOnAChannel() const { return liveCardOnAChannel(hub()); }
    static QString liveCardOnAChannel(const SportHubModel *hub)
    {
        for (const QVariant &section : hub->sections()) {
            for (const QVariant &card : section.toMap().value("events").toList()) {
                const QVariantMap fields = card.toMap();
                const QString line = fields.value("lineState").toString();
                if (fields.value("inPlay").toBool() && (line == "found" || line == "probable"))
                    return fields.value("key").toString();
            }
        }
        return {};
    }
    // The hub builds its cards a few a frame: a key pressed before a card exists cannot reach it.
    bool everyCardBuilt()
    {
        return window().waitUntil([&] {
            for (const QVariant &section : hub()->sections())
                for (const QVariant &card : section.toMap().value("events").toList())
                    if (!window().find("sportCard-" + card.toMap().value("key").toString()))
                        return false;
            return true;
        });
    }
    QStringList insightTabs() const
    {
        QStringList keys;
        for (const QVariant &tab : hub()->details().value("insights").toMap().value("tabs").toList())
            keys.append(tab.toMap().value("key").toString());
        return keys;
    }
    EnginePlayerScreenState *playerState() const
    {
        QQuickItem *screen = window().find(QStringLiteral("enginePlayerScreen"));
        return screen ? qobject_cast<EnginePlayerScreenState *>(screen->property("state").value<QObject *>()) : nullptr;
    }

    // From the Home tab, the Sport item of the top navigation opens the hub, unless an earlier test of
    // this program left it open.
    bool openFromTheTopBar()
    {
        if (hub())
            return true;
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        int position = 0;
        while (position < items.size() && items.at(position).destination != NavigationIndex::sportHub)
            ++position;
        if (position == items.size())
            return false;
        window().press(Qt::Key_Right, Qt::NoModifier, position);
        window().press(Qt::Key_Return);
        return window().waitUntil([&] { return hub() && !hub()->firstCardKey().isEmpty(); }, 20s);
    }

    // The hub on every sport, once the demo game in play has found its channel.
    bool openOnAGameInPlay()
    {
        if (!openFromTheTopBar())
            return false;
        hub()->selectSport(QString());
        return window().waitUntil([&] { return !liveCardOnAChannel().isEmpty(); }, 30s);
    }
    QQuickItem *screen() { return window().find(QStringLiteral("page-6")); }
    bool visible(const QString &name)
    {
        QQuickItem *item = window().find(name);
        return item && item->isVisible();
    }
    // Rows, unlike cards, may leave their channel line out.
    bool isRow(const QString &name)
    {
        QQuickItem *item = window().find(name);
        return item && item->property("showsLine").isValid();
    }
    QString detailsEventId() const { return hub()->details().value("eventId").toString(); }
    // The channel lines of every card that names one of the user's channels.
    QStringList namedChannelLines() const
    {
        QStringList lines;
        for (const QVariant &section : hub()->sections()) {
            for (const QVariant &card : section.toMap().value("events").toList()) {
                const QVariantMap fields = card.toMap();
                const QString state = fields.value("lineState").toString();
                if (state == QLatin1String("found") || state == QLatin1String("probable"))
                    lines.append(fields.value("lineText").toString());
            }
        }
        return lines;
    }
    // Every live channel of the active profile, as the hidden channels name them: name, then group.
    static QList<std::pair<QString, QString>> liveChannels()
    {
        const qint64 profile = providerContainer().read(activeProfileIdIntProvider)->value().toLongLong();
        auto job = [profile](DbSession &s) {
            QList<std::pair<QString, QString>> channels;
            for (const SqlRow &row : s.query(QStringLiteral("SELECT DISTINCT name, \"group\" FROM channels WHERE profile_id = ? AND duration = -1"),
                                             {profile}))
                channels.append({row.at(0).toText(), row.at(1).toText()});
            return channels;
        };
        return ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
    }
};

} // namespace

TEST_F(SportHubGui, KeysWalkDaysAndSportsOpenAGameFollowASidePlayItsChannelAndHideScores)
{
    // The Sport item of the top navigation opens the hub; Down goes to its first card once the day is in.
    ASSERT_TRUE(openFromTheTopBar());
    ASSERT_TRUE(window().waitUntil([&] { return !liveCardOnAChannel().isEmpty(); }, 30s)) << "the demo game in play finds its channel";
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn("sportCard-" + hub()->firstCardKey())) << window().focusedName().toStdString();
    EXPECT_NE(window().find(QStringLiteral("sportSectionTitle-now")), nullptr);
    window().settle(500ms);
    window().shot(QStringLiteral("sport-hub-today"));

    // Up reaches the filter bar; the next-day chip shows tomorrow, the previous-day chip today again.
    const QString today = hub()->dayLabel();
    ASSERT_TRUE(upToFilterBar()) << window().focusedName().toStdString();
    ASSERT_TRUE(pressUntil(Qt::Key_Left, QStringLiteral("sportDayPrevious"), 10));
    ASSERT_TRUE(pressUntil(Qt::Key_Right, QStringLiteral("sportDayNext"), 1));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->dayLabel() != today && hub()->status() == SportHubModel::Ready; }, 20s));
    EXPECT_EQ(hub()->dayLabel(), AppTexts::instance().table().sportsTomorrow());
    window().settle(500ms);
    window().shot(QStringLiteral("sport-hub-tomorrow"));
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportDayPrevious")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->dayLabel() == today && !liveCardOnAChannel().isEmpty(); }, 20s));

    // Tennis shows its one match; football brings the games back.
    ASSERT_TRUE(pressUntil(Qt::Key_Right, QStringLiteral("sportChip-tennis"), 8));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->sportFilter() == QLatin1String("tennis"); }));
    ASSERT_EQ(hub()->sections().size(), 1);
    window().settle(400ms);
    window().shot(QStringLiteral("sport-hub-tennis"));
    ASSERT_TRUE(pressUntil(Qt::Key_Left, QStringLiteral("sportChip-football"), 4));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->sportFilter() == QLatin1String("football") && !liveCardOnAChannel().isEmpty(); }));

    // The game in play opens on its channels, the first one focused.
    const QString live = liveCardOnAChannel();
    window().press(Qt::Key_Down);
    ASSERT_TRUE(window().focusedName().startsWith("sportCard-")) << window().focusedName().toStdString();
    // Down reaches the card nearest below the chip, whose section depends on the hour: Up climbs to the
    // section of the game in play.
    const QString liveSection = QStringLiteral("sportCard-") + live.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/');
    for (int i = 0; i < 4 && window().focusedName().startsWith("sportCard-") && !window().focusedName().startsWith(liveSection); ++i)
        window().press(Qt::Key_Up);
    ASSERT_TRUE(window().focusedName().startsWith(liveSection)) << window().focusedName().toStdString();
    // Along the section: first to its left end, then right.
    for (int i = 0; i < 6 && window().focusedName() != "sportCard-" + live; ++i) {
        window().press(Qt::Key_Left);
        if (!window().focusedName().startsWith(liveSection)) {
            window().press(Qt::Key_Right);
            break;
        }
    }
    for (int i = 0; i < 6 && window().focusedName() != "sportCard-" + live; ++i)
        window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn("sportCard-" + live)) << window().focusedName().toStdString() << " live " << live.toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportChannelOption-0Focus"))) << window().focusedName().toStdString();
    EXPECT_FALSE(hub()->details().value("entries").toList().isEmpty());
    window().settle(500ms);
    window().shot(QStringLiteral("sport-details"));

    // Beside the channels stand the game's insights: Right enters their tabs on the selected one, and
    // moving along the tabs selects them; Left from the first tab goes back to the channels.
    ASSERT_TRUE(window().waitUntil([&] { return insightTabs().size() == 3; }, 20s)) << insightTabs().join(',').toStdString();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportsSheetTab-summary"))) << window().focusedName().toStdString();
    EXPECT_NE(window().find(QStringLiteral("sportsTimeline")), nullptr);
    window().settle(400ms);
    window().shot(QStringLiteral("sport-details-insights-summary"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportsSheetTab-stats")));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("sportsStats"))->isVisible(); }));
    window().settle(300ms);
    window().shot(QStringLiteral("sport-details-insights-stats"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportsSheetTab-preview")));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("sportsPreview"))->isVisible(); }));
    window().settle(300ms);
    window().shot(QStringLiteral("sport-details-insights-preview"));
    window().press(Qt::Key_Left, Qt::NoModifier, 3);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportChannelOption-0Focus"))) << window().focusedName().toStdString();

    // Follow the home side: its button now says unfollow, and the hub lists the game under my teams.
    window().press(Qt::Key_Down, Qt::NoModifier, hub()->details().value("entries").toList().size());
    ASSERT_TRUE(focusedOn(QStringLiteral("sportPickChannel"))) << window().focusedName().toStdString();
    ASSERT_TRUE(pressUntil(Qt::Key_Right, QStringLiteral("sportFollow-home"), 2));
    const QString followLabel = text(QStringLiteral("sportFollow-home"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return text(QStringLiteral("sportFollow-home")) != followLabel; }));
    EXPECT_TRUE(hub()->details().value("follows").toList().front().toMap().value("following").toBool());
    window().settle(300ms);
    window().shot(QStringLiteral("sport-details-followed"));

    // Back to the first channel; OK plays it in the player.
    window().press(Qt::Key_Left);
    window().press(Qt::Key_Up);
    ASSERT_TRUE(window().focusedName().startsWith("sportChannelOption-")) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return playerState() && playerState()->hasPlayer() && playerState()->player().state().playing; }, 60s));
    window().settle(800ms);
    window().shot(QStringLiteral("sport-playing"));
    ASSERT_TRUE(gui::leavePlayerWithBack(window()));
    EXPECT_NE(window().find(QStringLiteral("sportSectionTitle-favorites")), nullptr);

    // No spoilers: no card shows a score any more.
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith("sport"); })) << window().focusedName().toStdString();
    ASSERT_TRUE(upToFilterBar()) << window().focusedName().toStdString();
    ASSERT_TRUE(pressUntil(Qt::Key_Right, QStringLiteral("sportNoSpoilers"), 12)) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->hideScores(); }));
    for (const QVariant &section : hub()->sections())
        for (const QVariant &card : section.toMap().value("events").toList())
            EXPECT_FALSE(card.toMap().value("showScores").toBool()) << card.toMap().value("key").toString().toStdString();
    window().settle(400ms);
    window().shot(QStringLiteral("sport-hub-no-spoilers"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !hub()->hideScores(); }));
}

TEST_F(SportHubGui, ARebuildThatChangesNothingShownKeepsTheCards)
{
    ASSERT_TRUE(openOnAGameInPlay());
    const QPointer<QQuickItem> first = window().find("sportCard-" + hub()->firstCardKey());
    ASSERT_TRUE(first);
    QSignalSpy announced(hub(), &SportHubModel::sectionsChanged);

    // The same filter again builds the same sections: nothing is announced and the cards stay.
    hub()->selectSport(hub()->sportFilter());
    window().settle();
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(first);

    // Another filter is announced and its cards are built.
    hub()->selectSport(QStringLiteral("tennis"));
    EXPECT_EQ(announced.count(), 1);
    hub()->selectSport(QString());
    ASSERT_TRUE(window().waitUntil([&] { return window().find("sportCard-" + hub()->firstCardKey()) != nullptr; }));
}

// Announced sections make their cards again: the focus on the first card follows the first card, and
// the focus on a card the user moved to comes back to that card.
TEST_F(SportHubGui, AnnouncedSectionsGiveTheFocusBackToTheFocusedCard)
{
    ASSERT_TRUE(openOnAGameInPlay());
    const auto announceAgain = [&] {
        hub()->selectSport(QStringLiteral("tennis"));
        hub()->selectSport(QString());
    };
    QQuickItem *first = window().find("sportCard-" + hub()->firstCardKey());
    ASSERT_NE(first, nullptr);
    first->forceActiveFocus();
    announceAgain();
    ASSERT_TRUE(focusedOn("sportCard-" + hub()->firstCardKey())) << window().focusedName().toStdString();

    // The demo's games follow the day: the first section may hold one card, with the next one below it.
    ASSERT_TRUE(everyCardBuilt());
    const bool anotherOnTheRight = hub()->sections().value(0).toMap().value("events").toList().size() > 1;
    window().press(anotherOnTheRight ? Qt::Key_Right : Qt::Key_Down);
    const QString moved = window().focusedName();
    ASSERT_TRUE(moved.startsWith("sportCard-") && moved != "sportCard-" + hub()->firstCardKey()) << moved.toStdString();
    announceAgain();
    ASSERT_TRUE(focusedOn(moved)) << window().focusedName().toStdString();
}

TEST_F(SportHubGui, TheRaceOpensItsWeekendBesideTheDetails)
{
    ASSERT_TRUE(openFromTheTopBar());
    if (!window().focusedName().startsWith("sportCard-") && !onFilterBar(window().focusedName()))
        window().press(Qt::Key_Down);
    ASSERT_TRUE(upToFilterBar()) << window().focusedName().toStdString();
    // From the left end of the bar (the previous-day chip) right to the motor-sport chip.
    for (int i = 0; i < 12 && window().focusedName() != QLatin1String("sportDayPrevious"); ++i)
        window().press(Qt::Key_Left);
    ASSERT_TRUE(pressUntil(Qt::Key_Right, QStringLiteral("sportChip-f1"), 12)) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->sportFilter() == QLatin1String("f1") && !hub()->firstCardKey().isEmpty(); }));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn("sportCard-" + hub()->firstCardKey())) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->details().value("sheet").toString() == QLatin1String("weekend"); }));
    ASSERT_TRUE(window().waitUntil([&] { return hub()->details().value("weekend").toMap().value("tabs").toList().size() == 3; }, 20s));
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("sportPickChannel") || window().focusedName().startsWith("sportChannelOption-"); }));
    window().settle(400ms);
    window().shot(QStringLiteral("sport-weekend-details"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportsSheetTab-weekend"))) << window().focusedName().toStdString();
    ASSERT_TRUE(window().find(QStringLiteral("sportsWeekendSessions"))->isVisible());
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportsSheetTab-drivers")));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("sportsWeekendDrivers"))->isVisible(); }));
    window().settle(400ms);
    window().shot(QStringLiteral("sport-weekend-drivers"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportsSheetTab-constructors")));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("sportsWeekendConstructors"))->isVisible(); }));
    window().settle(300ms);
    window().shot(QStringLiteral("sport-weekend-constructors"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->details().isEmpty(); }));
}

TEST_F(SportHubGui, OnAPhoneNowIsAStripTheOtherSectionsRowsAndTheDetailsABottomSheet)
{
    ASSERT_TRUE(openOnAGameInPlay());
    window().resize(QSize(390, 844));
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("sportHideScores")); }));
    EXPECT_FALSE(visible(QStringLiteral("sportNoSpoilers"))) << "the narrow bar leaves hiding scores to the title row";
    const QString firstKey = hub()->firstCardKey();
    ASSERT_EQ(firstKey, liveCardOnAChannel()) << "the game in play leads the strip of now";
    EXPECT_FALSE(isRow("sportCard-" + firstKey));
    QString rowKey;
    for (const QVariant &section : hub()->sections()) {
        const QVariantMap fields = section.toMap();
        if (fields.value("kind").toString() == QLatin1String("competition") && rowKey.isEmpty()) {
            rowKey = fields.value("events").toList().front().toMap().value("key").toString();
            EXPECT_TRUE(visible("sportSectionCount-" + fields.value("key").toString())) << "competition counts show on a phone";
        }
    }
    ASSERT_FALSE(rowKey.isEmpty());
    EXPECT_TRUE(isRow("sportCard-" + rowKey));

    // The resize moved the navigation to the bottom bar: the focus starts again on the first card.
    window().find("sportCard-" + firstKey)->forceActiveFocus();
    ASSERT_TRUE(focusedOn("sportCard-" + firstKey));
    window().settle(500ms);
    window().shot(QStringLiteral("sport-phone-hub"));

    // The chips scroll sideways as the focus walks them, both ways.
    ASSERT_TRUE(upToFilterBar()) << window().focusedName().toStdString();
    ASSERT_TRUE(pressUntil(Qt::Key_Right, QStringLiteral("sportChip-basketball"), 8)) << window().focusedName().toStdString();
    window().settle(300ms);
    window().shot(QStringLiteral("sport-phone-chips"));
    ASSERT_TRUE(pressUntil(Qt::Key_Left, QStringLiteral("sportChip-all"), 8)) << window().focusedName().toStdString();

    // Down reaches the strip's first card, the game in play, which opens in a bottom sheet: its first
    // channel focused, the insights below the buttons. Back returns to the card.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn("sportCard-" + firstKey)) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("sportDetailsInSheet")); }));
    ASSERT_TRUE(focusedOn(QStringLiteral("sportChannelOption-0Focus"))) << window().focusedName().toStdString();
    EXPECT_FALSE(hub()->details().value("beside").toBool()) << "on a phone the insights follow the buttons";
    EXPECT_FALSE(visible(QStringLiteral("sportDetailsInDialog"))) << "no dialog on a phone";
    window().settle(600ms);
    window().shot(QStringLiteral("sport-phone-details-sheet"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->details().isEmpty(); }));
    ASSERT_TRUE(focusedOn("sportCard-" + firstKey)) << window().focusedName().toStdString();

    // Down leaves the strip for the panels of rows below.
    for (int i = 0; i < 4 && window().focusedName().startsWith(QLatin1String("sportCard-now/")); ++i)
        window().press(Qt::Key_Down);
    ASSERT_TRUE(window().focusedName().startsWith(QLatin1String("sportCard-"))) << window().focusedName().toStdString();
    EXPECT_TRUE(isRow(window().focusedName()));
    window().settle(300ms);
    window().shot(QStringLiteral("sport-phone-rows"));

    // Down to the last card of the page: each card stands whole above the bottom bar.
    for (QString before; before != window().focusedName();) {
        before = window().focusedName();
        window().press(Qt::Key_Down);
        window().settle(400ms);
        EXPECT_TRUE(gui::focusStandsClearOfTheBottomBar(window()));
    }
    window().shot(QStringLiteral("sport-phone-last-card"));
    window().resize(gui::GuiWindow::kDesktopSize);
}

// This platform never reports a native tablet, so the test puts the page in the form a landscape
// tablet gives its own hub page.
TEST_F(SportHubGui, AsItsOwnPageOnALandscapeTabletTheRowsStandBesideTheSelectedEventsDetails)
{
    ASSERT_TRUE(openOnAGameInPlay());
    window().resize(QSize(1000, 700));
    screen()->setProperty("standalone", true);
    screen()->setProperty("split", true);
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("sportDetailsPane")) && !hub()->details().isEmpty(); }));
    EXPECT_TRUE(visible(QStringLiteral("sportHubBack")));
    EXPECT_TRUE(visible(QStringLiteral("sportNoSpoilers"))) << "the split view keeps the wide bar";
    const QString firstKey = hub()->firstCardKey();
    const QString firstEvent = firstKey.mid(firstKey.indexOf(QLatin1Char('/')) + 1);
    ASSERT_EQ(firstKey, liveCardOnAChannel());
    EXPECT_TRUE(isRow("sportCard-" + firstKey));

    // Rows only select: Down to the second row and OK show its details in the pane, no dialog opens.
    // The resize moved the navigation to the bottom bar: the focus starts again on the first row.
    window().find("sportCard-" + firstKey)->forceActiveFocus();
    ASSERT_TRUE(focusedOn("sportCard-" + firstKey)) << window().focusedName().toStdString();
    window().press(Qt::Key_Down);
    const QString second = window().focusedName();
    ASSERT_TRUE(second.startsWith(QLatin1String("sportCard-")) && second != "sportCard-" + firstKey) << second.toStdString();
    window().press(Qt::Key_Return);
    // Events are told apart by id: two games of a day may oppose the same sides.
    const QString secondEvent = second.mid(second.indexOf(QLatin1Char('/')) + 1);
    ASSERT_TRUE(window().waitUntil([&] { return detailsEventId() == secondEvent; })) << detailsEventId().toStdString();
    EXPECT_EQ(window().focusedName(), second);
    EXPECT_FALSE(visible(QStringLiteral("sportDetailsInDialog")));
    window().settle(500ms);
    window().shot(QStringLiteral("sport-split-selected"));

    // Back on the game in play: its pane offers the watch button; Right walks into the pane, Left back.
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn("sportCard-" + firstKey)) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return detailsEventId() == firstEvent && visible(QStringLiteral("sportWatchOn")); }));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportChannelOption-0Focus"))) << window().focusedName().toStdString();
    EXPECT_TRUE(window().focusIsInside(QStringLiteral("sportDetailsPane")));
    window().settle(500ms);
    window().shot(QStringLiteral("sport-split-pane"));
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn("sportCard-" + firstKey)) << window().focusedName().toStdString();

    screen()->setProperty("split", false);
    screen()->setProperty("standalone", false);
    window().resize(gui::GuiWindow::kDesktopSize);
    ASSERT_TRUE(window().waitUntil([&] { return hub()->details().isEmpty(); }));
}

// On a phone, Home's shortcut opens the hub as its own page with a back button; a game played from it
// comes back to the page, and Back returns to Home with the focus on the shortcut.
TEST_F(SportHubGui, HomesShortcutOpensTheHubAsItsOwnPageThatBackLeavesForTheShortcut)
{
    ASSERT_TRUE(gui::backToHomeTab(window()));
    window().resize(QSize(390, 844));
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("homePhoneHero")) && visible(QStringLiteral("sportHubShortcut")); }, 20s));
    // The resize left the focus on Home's content, on a rail at or below the shortcut, or on the page
    // itself: Up climbs to the shortcut, or past it to the profile button above, from where Down comes
    // back to it (through the banner's Play when the banner shows one).
    const QString shortcut = QStringLiteral("sportHubShortcut");
    const QString profile = QStringLiteral("homePhoneProfileButton");
    for (int presses = 0; presses < 8 && window().focusedName() != shortcut && window().focusedName() != profile; ++presses) {
        const QString before = window().focusedName();
        window().press(Qt::Key_Up);
        window().waitUntil([&] { return window().focusedName() != before; }, 1s);
    }
    for (int presses = 0; presses < 2 && window().focusedName() != shortcut; ++presses)
        window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(shortcut)) << window().focusedName().toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("sport-home-shortcut"));

    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return pageHub() && !pageHub()->firstCardKey().isEmpty(); }, 20s));
    QQuickItem *page = window().find(QStringLiteral("sportHubScreen"));
    EXPECT_TRUE(page->property("standalone").toBool());
    EXPECT_TRUE(visible(QStringLiteral("sportHubBack")));
    pageHub()->selectSport(QString());
    ASSERT_TRUE(window().waitUntil([&] { return !liveCardOnAChannel(pageHub()).isEmpty() && pageHub()->firstCardKey() == liveCardOnAChannel(pageHub()); }, 30s));
    // The focus that landed on the first card follows it as the list sorts the game in play first.
    const QString firstCard = "sportCard-" + pageHub()->firstCardKey();
    ASSERT_TRUE(focusedOn(firstCard)) << window().focusedName().toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("sport-page-phone"));

    // The game in play opens in the bottom sheet; its first channel plays, and leaving the player comes
    // back to the page's card.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("sportChannelOption-0Focus"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return playerState() && playerState()->hasPlayer() && playerState()->player().state().playing; }, 60s));
    ASSERT_TRUE(gui::leavePlayerWithBack(window()));
    ASSERT_TRUE(focusedOn(firstCard)) << window().focusedName().toStdString();
    EXPECT_NE(window().find(QStringLiteral("sportHubScreen")), nullptr);

    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("sportHubScreen")) == nullptr; }));
    ASSERT_TRUE(focusedOn(QStringLiteral("sportHubShortcut"))) << window().focusedName().toStdString();
    window().settle(400ms);
    window().shot(QStringLiteral("sport-home-shortcut-back"));
    window().resize(gui::GuiWindow::kDesktopSize);
}

// On a phone, Live TV's chips: the hidden-channels switch, the guide and the Sport chip, which opens the hub
// as its own page; Back returns to the chip.
TEST_F(SportHubGui, OnAPhoneLiveTvsSportChipOpensTheHubAsItsOwnPage)
{
    ASSERT_TRUE(gui::backToHomeTab(window()));
    ASSERT_TRUE(gui::pressToLiveTv(window()));
    window().resize(QSize(390, 844));
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("liveGuideChip")) && visible(QStringLiteral("liveSportChip")); }, 20s));
    window().find(QStringLiteral("liveGuideChip"))->forceActiveFocus();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("liveSportChip"))) << window().focusedName().toStdString();
    window().settle(400ms);
    window().shot(QStringLiteral("sport-live-tv-chip"));

    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return pageHub() && !pageHub()->firstCardKey().isEmpty(); }, 20s));
    EXPECT_TRUE(window().find(QStringLiteral("sportHubScreen"))->property("standalone").toBool());
    EXPECT_TRUE(visible(QStringLiteral("sportHubBack")));

    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("sportHubScreen")) == nullptr; }));
    ASSERT_TRUE(focusedOn(QStringLiteral("liveSportChip"))) << window().focusedName().toStdString();

    QQuickItem *livePage = window().find(QStringLiteral("page-1"));
    auto *live = livePage ? qobject_cast<LiveTvScreenModel *>(livePage->property("model").value<QObject *>()) : nullptr;
    ASSERT_NE(live, nullptr);
    window().press(Qt::Key_Left);
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("liveCompactHiddenToggle"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return live->showHidden(); }));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !live->showHidden(); }));
    EXPECT_EQ(window().focusedName(), QStringLiteral("liveCompactHiddenToggle"));
    window().resize(gui::GuiWindow::kDesktopSize);
}

TEST_F(SportHubGui, ChannelsHiddenFromLiveTvAreNeitherOfferedNorNamedNorPicked)
{
    ASSERT_TRUE(openOnAGameInPlay());
    ASSERT_FALSE(namedChannelLines().isEmpty());
    for (const QString &line : namedChannelLines())
        EXPECT_FALSE(line.contains(QLatin1String("Orvik Sport"))) << "a card names the user's channel, not the rights holder: " << line.toStdString();

    // Every live channel hidden as Live TV hides it.
    ActiveHiddenLiveTvChannels *hidden = providerContainer().read(hiddenLiveTvChannelsProvider);
    const QList<std::pair<QString, QString>> channels = liveChannels();
    ASSERT_FALSE(channels.isEmpty());
    for (const auto &[name, group] : channels)
        if (!hidden->isHidden(name, group))
            hidden->toggle(name, group);
    auto shownAgain = qScopeGuard([&] {
        for (const auto &[name, group] : channels)
            if (hidden->isHidden(name, group))
                hidden->toggle(name, group);
    });
    ASSERT_TRUE(window().waitUntil([&] { return namedChannelLines().isEmpty() && hub()->pickerStatus() == SportHubModel::PickerEmpty; }, 30s))
        << namedChannelLines().join(u'|').toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("sport-hub-channels-hidden"));

    // Shown again, they come back.
    shownAgain.dismiss();
    for (const auto &[name, group] : channels)
        hidden->toggle(name, group);
    ASSERT_TRUE(window().waitUntil([&] { return !namedChannelLines().isEmpty(); }, 30s));

    // Hiding their groups hides them as well.
    HiddenCategoriesNotifier *categories = providerContainer().read(hiddenLiveTvCategoriesProvider)->notifier();
    ASSERT_NE(categories, nullptr);
    QStringList groups;
    for (const auto &channel : channels)
        if (!groups.contains(channel.second))
            groups.append(channel.second);
    auto groupsShownAgain = qScopeGuard([&] { ::waitFor(categories->showAllCategories()); });
    ::waitFor(categories->hideAllCategories(groups));
    ASSERT_TRUE(window().waitUntil([&] { return namedChannelLines().isEmpty() && hub()->pickerStatus() == SportHubModel::PickerEmpty; }, 30s))
        << namedChannelLines().join(u'|').toStdString();

    // Hiding them purged their channels: shown again, the source brings them back and the cards name them.
    groupsShownAgain.dismiss();
    ::waitFor(categories->showAllCategories());
    ASSERT_TRUE(window().waitUntil([&] { return !namedChannelLines().isEmpty(); }, 30s));
    window().settle(500ms);
    window().shot(QStringLiteral("sport-hub-groups-shown-again"));
}

// My teams carries the amber star of followed teams; the minute refresh stops while the window is out of
// sight (minimised, hidden, or behind another application) and starts again when it comes back.
TEST_F(SportHubGui, MyTeamsCarriesAnAmberStarAndTheHubStopsRefreshingOutOfSight)
{
    ASSERT_TRUE(openOnAGameInPlay());
    const QString live = liveCardOnAChannel();
    hub()->openEvent(live.section(QLatin1Char('/'), 1));
    ASSERT_TRUE(window().waitUntil([&] { return !hub()->details().value("follows").toList().isEmpty(); }, 20s));
    const bool followedBefore = hub()->details().value("follows").toList().front().toMap().value("following").toBool();
    if (!followedBefore)
        hub()->toggleFollow(QStringLiteral("home"));
    auto unfollow = qScopeGuard([&] {
        if (!followedBefore)
            hub()->toggleFollow(QStringLiteral("home"));
        hub()->closeEvent();
    });
    hub()->closeEvent();
    ASSERT_TRUE(window().waitUntil([&] { return visible(QStringLiteral("sportSectionIcon-favorites")); }, 20s));
    QQuickItem *star = window().find(QStringLiteral("sportSectionIcon-favorites"));
    EXPECT_EQ(star->property("codePoint").toInt(), AppIcons::kStar);
    EXPECT_EQ(star->property("color").value<QColor>(), QColor(QStringLiteral("#FFC107")));
    window().settle(500ms);
    window().shot(QStringLiteral("sport-hub-my-teams"));
    ASSERT_TRUE(hub()->shown());

    window().window()->hide();
    EXPECT_TRUE(window().waitUntil([&] { return !hub()->shown(); }, 5s)) << "the refresh stops out of sight";
    window().window()->show();
    window().window()->requestActivate();
    EXPECT_TRUE(window().waitUntil([&] { return hub()->shown(); }, 10s)) << "and starts again on return";
}
