// The Sport Hub in the real signed-in player, driven by keys: opened from the top navigation, days and
// sports walked through, a game in play opened, one side followed, its likely channel played, and the
// scores hidden.
#include "core/config/feature_flags.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/navigation/top_navigation_items.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/sports/presentation/sport_hub_model.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SportHubGui : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_backend = new DevBackendProcess(QStringList(), DevBackendProcess::DemoMedia::generated);
        s_window = new gui::GuiWindow();
        if (!gui::startInProfile(*s_window, *s_backend))
            throw std::runtime_error("the player did not reach the signed-in screens");
        if (!s_window->waitUntil([] { return s_window->focusedName() == QLatin1String("homeTab"); }, 30s))
            throw std::runtime_error("the main layout did not take the focus");
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        delete s_backend;
    }

    gui::GuiWindow &window() { return *s_window; }
    SportHubModel *hub() const
    {
        QQuickItem *screen = s_window->find(QStringLiteral("page-6"));
        return screen ? qobject_cast<SportHubModel *>(screen->property("hub").value<QObject *>()) : nullptr;
    }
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
        QQuickItem *item = s_window->find(name);
        return item ? item->property("text").toString() : QString();
    }
    // The first card of a game in play that is on one of the user's channels.
    QString liveCardOnAChannel() const
    {
        for (const QVariant &section : hub()->sections()) {
            for (const QVariant &card : section.toMap().value("events").toList()) {
                const QVariantMap fields = card.toMap();
                const QString line = fields.value("lineState").toString();
                if (fields.value("inPlay").toBool() && (line == "found" || line == "probable"))
                    return fields.value("key").toString();
            }
        }
        return {};
    }
    EnginePlayerScreenState *playerState() const
    {
        QQuickItem *screen = s_window->find(QStringLiteral("enginePlayerScreen"));
        return screen ? qobject_cast<EnginePlayerScreenState *>(screen->property("state").value<QObject *>()) : nullptr;
    }

    static inline DevBackendProcess *s_backend = nullptr;
    static inline gui::GuiWindow *s_window = nullptr;
};

} // namespace

TEST_F(SportHubGui, KeysWalkDaysAndSportsAndHideScores)
{
    // The Sport item of the top navigation opens the hub; Down goes to its first card once the day is in.
    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    int position = 0;
    while (position < items.size() && items.at(position).destination != NavigationIndex::sportHub)
        ++position;
    ASSERT_LT(position, items.size());
    window().press(Qt::Key_Right, Qt::NoModifier, position);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return hub() && !hub()->firstCardKey().isEmpty(); }, 20s));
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

    // No spoilers: no card shows a score any more.
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith("sport"); }));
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
