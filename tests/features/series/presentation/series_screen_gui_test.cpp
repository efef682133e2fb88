// The Series tab and the series page in the real signed-in player on the demo source, driven by keys:
// the tab opened from home's header, its categories and grid walked, the demo series opened, its
// seasons changed, an episode played to its end and on into the next, then back on the page and back
// to the grid.
#include "core/navigation/navigation_index.h"
#include "core/navigation/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/series/presentation/series_detail_screen_model.h"
#include "features/series/presentation/series_episode_list_model.h"
#include "features/series/presentation/series_screen_model.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SeriesScreenGui : public ::testing::Test {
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
    // The backend generates the demo clips after it started: the last one is served once all are.
    static bool clipServed(const QString &path)
    {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(s_backend->origin() + QStringLiteral("/demo/media/") + path))));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        delete s_backend;
    }

    gui::GuiWindow &window() { return *s_window; }
    bool focusedOn(const QString &name)
    {
        return window().waitUntil([&] { return window().focusedName() == name; }, 10s);
    }
    template <typename Model> Model *modelIn(const QString &objectName)
    {
        QQuickItem *item = window().find(objectName);
        return item ? item->findChild<Model *>() : nullptr;
    }
    SeriesScreenModel *tab() { return modelIn<SeriesScreenModel>(QStringLiteral("page-3")); }
    SeriesDetailScreenModel *page() { return modelIn<SeriesDetailScreenModel>(QStringLiteral("seriesDetailScreen")); }
    EnginePlayerScreenState *player() const { return gui::playerScreenState(*s_window); }
    bool leavePlayer()
    {
        if (player()->controls().visible()) {
            window().press(Qt::Key_Escape);
            window().settle(700ms);
        }
        window().press(Qt::Key_Escape);
        return window().waitUntil([&] { return !player(); }, 20s);
    }
    QString episodeCode(int row)
    {
        SeriesEpisodeListModel *episodes = page()->episodes();
        return episodes->data(episodes->index(row), SeriesEpisodeListModel::CodeRole).toString();
    }

    static inline DevBackendProcess *s_backend = nullptr;
    static inline gui::GuiWindow *s_window = nullptr;
};

} // namespace

TEST_F(SeriesScreenGui, TheDemoSeriesIsFoundByKeysAndPlayedOnIntoItsNextEpisode)
{
    ASSERT_TRUE(window().waitUntil([] { return clipServed(QStringLiteral("series/signal-tones/s02e01.mp4")); }, 180s));

    // Home's header, right to the Series item, into the tab: Down reaches the first card.
    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    int position = 0;
    while (position < items.size() && items.at(position).destination != NavigationIndex::series)
        ++position;
    ASSERT_LT(position, items.size());
    window().press(Qt::Key_Right, Qt::NoModifier, position);
    window().press(Qt::Key_Return);
    ASSERT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::series);
    ASSERT_TRUE(window().waitUntil([&] { return tab() && tab()->status() == SeriesScreenModel::Items; }, 30s));
    EXPECT_EQ(tab()->cards()->count(), 1);
    EXPECT_EQ(tab()->count(), 1);
    window().settle(500ms);
    window().shot(QStringLiteral("series-tab"));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();

    // Left from the first column is the sidebar on "All"; Down walks to the demo category, OK picks it.
    window().press(Qt::Key_Left);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesGroupsSidebar")); }));
    window().press(Qt::Key_Down);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return tab()->selectedGroup() == QLatin1String("Demo Series"); }))
        << tab()->selectedGroup().toStdString();
    ASSERT_TRUE(window().waitUntil([&] { return tab()->status() == SeriesScreenModel::Items && !tab()->reloading(); }, 20s));
    window().settle(300ms);
    window().shot(QStringLiteral("series-category"));

    // The sort menu from the toolbar: alphabetical, then back to the default order.
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("series.desktop.search"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSortButton"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("seriesSortEntry-")); }));
    window().press(Qt::Key_Down);
    window().settle(200ms);
    window().shot(QStringLiteral("series-sort-menu"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return tab()->sort() != SeriesScreenModel::sortMenu().first().toInt(); }));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSortButton")));

    // OK on the card opens the series page on its primary button, season 1 first.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page() && page()->status() == SeriesDetailScreenModel::Ready; }, 20s));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
    EXPECT_EQ(page()->seasons().size(), 2);
    EXPECT_EQ(page()->seasonIndex(), 0);
    EXPECT_FALSE(page()->resuming());
    window().settle(800ms);
    window().shot(QStringLiteral("series-page"));

    // Down to the seasons, Right and OK: season 2 and its one episode; back to season 1.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeason-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeason-1")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->seasonIndex() == 1 && page()->episodes()->count() == 1; }));
    EXPECT_EQ(episodeCode(0), QStringLiteral("S2 E1"));
    window().settle(300ms);
    window().shot(QStringLiteral("series-season-2"));
    window().press(Qt::Key_Left);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->seasonIndex() == 0 && page()->episodes()->count() == 3; }));

    // Down past the season's download button to the episodes, Right to the second, OK plays it; at its
    // end the third follows.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeasonDownload"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisode-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisode-1")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return player() && player()->streamUrl().endsWith(QLatin1String("s01e02.mp4")); }, 20s));
    ASSERT_TRUE(gui::playerPlaysBeyond(window(), 500ms, 30s));
    window().shot(QStringLiteral("series-playing"));
    ASSERT_TRUE(window().waitUntil([&] { return player() && player()->streamUrl().endsWith(QLatin1String("s01e03.mp4")); }, 60s))
        << (player() ? player()->streamUrl().toStdString() : std::string("no player"));
    ASSERT_TRUE(gui::playerPlaysBeyond(window(), 2s, 30s));
    ASSERT_TRUE(leavePlayer());

    // Back on the page, read again after playback: the primary button resumes on the next episode not
    // watched. The demo clips last 6 s, so the third one left after 2 s is within its last two minutes
    // and counts as watched: the next is the second season's.
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesDetailScreen")); }, 10s));
    ASSERT_TRUE(window().waitUntil([&] { return page()->status() == SeriesDetailScreenModel::Ready && page()->resuming(); }, 20s));
    EXPECT_EQ(page()->episodeCode(), QStringLiteral("S2 E1"));
    EXPECT_EQ(page()->seasonIndex(), 1);
    EXPECT_EQ(episodeCode(page()->episodeIndex()), QStringLiteral("S2 E1"));
    EXPECT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("seriesEpisode-")); }))
        << window().focusedName().toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("series-page-after-play"));

    // Back closes the page: the grid's card has the focus again.
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !window().find(QStringLiteral("seriesDetailScreen")); }, 10s));
    EXPECT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
}
