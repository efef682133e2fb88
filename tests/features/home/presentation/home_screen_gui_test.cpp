// The home page in the real signed-in player on the demo sources, after some watching: its rails show,
// the focus walks a rail with the hero following it, Down and Up move between the top bar and the rails,
// a film left partway plays again from continue watching and leaves it, a favourite leaves My list; the
// phone form; and Switch profile while a card's activation still waits.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/input/focus_rules.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/downloads_repository.h"
#include "features/downloads/presentation/download_list_model.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/history/data/history_repository.h"
#include "features/history/domain/history_progress_write.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/providers/home_data_provider.h"
#include "features/home/spotlight/home_spotlight.h"
#include "features/player/domain/playback_resume.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/providers/player_environment.h"
#include "features/profile/providers/profile_providers.h"
#include "features/trailers/providers/trailer_services.h"

#include "dev_backend_process.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"
#include "gui/warm_start.h"
#include "media_clips.h"
#include "task_wait.h"
#include "write_fault_budget.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr QSize kPhoneSize(390, 844);

QString profile() { return PlayerServices::current().environment->activeProfileId(); }

// A wide picture in one colour, as the artwork host would serve it.
std::string artworkPng(QColor colour)
{
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A film left at 20 s of 360, so that continue watching holds it; with `artwork`, its picture.
Channel watchedPartway(const QString &name, const QString &url, const QString &artwork = {})
{
    Channel film = gui::storedFilm(name, url);
    if (!artwork.isEmpty()) {
        film.logo = artwork;
        auto job = [id = film.id, artwork](DbSession &session) {
            session.execute(QStringLiteral("UPDATE movies SET logo = ? WHERE id = ?"), {artwork, id});
        };
        ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    }
    HistoryProgressWrite left;
    left.imageUrl = artwork;
    left.itemId = resolvePlaybackProgressItemId(film);
    left.itemName = film.name;
    left.itemType = QStringLiteral("MOVIE");
    left.positionSeconds = 20;
    left.durationSeconds = 360;
    left.profileId = profile();
    left.syncToBackend = false;
    ::waitFor(serviceLocator().get<HistoryRepository>().saveProgress(left));
    return film;
}

void reloadHome()
{
    providerContainer().read(homeDataProvider, profile().toLongLong())->reloadRails();
}

int railCount(gui::GuiWindow &window, const QString &rail)
{
    QQuickItem *section = window.find(QStringLiteral("homeRail.") + rail);
    if (!section || !section->isVisible())
        return 0;
    const QObject *model = section->property("rail").value<QObject *>();
    return model ? model->property("count").toInt() : 0;
}

QString heroTitle(gui::GuiWindow &window)
{
    QQuickItem *hero = window.find(QStringLiteral("homeSpotlightOverlay"));
    return hero ? hero->property("presentation").toMap().value(QStringLiteral("title")).toString() : QString();
}

QStringList heroFacts(gui::GuiWindow &window)
{
    QQuickItem *hero = window.find(QStringLiteral("homeSpotlightOverlay"));
    return hero ? hero->property("presentation").toMap().value(QStringLiteral("facts")).toStringList() : QStringList();
}

QString cardTitle(gui::GuiWindow &window, const QString &name)
{
    QQuickItem *card = window.find(name);
    return card ? card->property("title").toString() : QString();
}

// The time stamps of the window's key presses, and key clicks sent with a time stamp of the test's choice.
class KeyTimes : public QObject {
public:
    explicit KeyTimes(QQuickWindow &window) : m_window(window) { window.installEventFilter(this); }
    quint64 lastPress() const { return m_lastPress; }
    void click(int key, quint64 timestamp)
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            event.setTimestamp(timestamp);
            QCoreApplication::sendEvent(&m_window, &event);
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_lastPress = static_cast<QKeyEvent *>(event)->timestamp();
        return false;
    }

private:
    QQuickWindow &m_window;
    quint64 m_lastPress = 0;
};

class HomeScreenGui : public gui::SignedInSuite {
protected:
    HomeScreenGui()
        : clips(MediaClips::shared())
    {
        serveMediaFile(server, "/films/8.ts", clips.longTransportStream(), "video/mp2t");
        serveMediaFile(server, "/films/9.ts", clips.longTransportStream(), "video/mp2t");
    }

    EnginePlayerScreenState *screenState() const { return gui::playerScreenState(window()); }
    bool focusedOn(const QString &name) { return window().waitUntil([&] { return window().focusedName() == name; }, 10s); }
    bool focusedIn(const QString &prefix)
    {
        return window().waitUntil([&] { return window().focusedName().startsWith(prefix); }, 10s);
    }
    // Down from the top bar, then down rail by rail until `rail` has the focus.
    bool walkDownTo(const QString &rail)
    {
        window().press(Qt::Key_Down);
        for (int step = 0; step < 8; ++step) {
            if (!focusedIn(QStringLiteral("homeCard.")))
                return false;
            if (window().focusedName().startsWith(QStringLiteral("homeCard.") + rail + QLatin1Char('.')))
                return true;
            window().press(Qt::Key_Down);
        }
        return false;
    }
    void backToHomeTab() { gui::backToHomeTab(window()); }
    // The rails read again, until the popular films show (both matched on TMDB: the rail no longer
    // reloads under the focus).
    bool reloadHomeWithPopularFilms()
    {
        reloadHome();
        return window().waitUntil([&] { return railCount(window(), "popularMovies") > 1; }, 20s);
    }
    // Back out of the player and the film page, as many times as they take.
    void leaveFilmPage()
    {
        for (int presses = 0; presses < 6 && (window().find(QStringLiteral("enginePlayerScreen")) || window().find(QStringLiteral("movieDetailScreen")));
             ++presses) {
            window().press(Qt::Key_Escape);
            window().settle(300ms);
        }
    }
    // A completed download of an episode, its file (the long clip) in place.
    DownloadItem completedDownload(const QString &series, qint64 season, qint64 episode)
    {
        DownloadsRepository &downloads = serviceLocator().get<DownloadsRepository>();
        const QString remote = server.url("/films/8.ts").toString();
        const qint64 id = ::waitFor(downloads.insertQueued(QueuedDownload{
            .profileId = profile().toLongLong(), .itemType = QString::fromLatin1(DownloadItem::kEpisode),
            .canonicalId = QStringLiteral("url:%1#%2").arg(remote, series), .remoteUrl = remote, .title = QStringLiteral("Pilot"),
            .seriesTitle = series, .seasonNumber = season, .episodeNumber = episode,
            .relativeDirectory = QStringLiteral("downloads/home"), .filename = series + QStringLiteral(".ts")}));
        const DownloadItem item = *::waitFor(downloads.findById(id));
        const QString file = downloadedFile(item);
        QDir().mkpath(QFileInfo(file).path());
        QFile::copy(clips.longTransportStream(), file);
        ::waitFor(downloads.updateProgress(id, QFileInfo(file).size(), QFileInfo(file).size()));
        ::waitFor(downloads.updateStatus(id, DownloadStatus::completed, std::nullopt, true));
        return item;
    }
    // Down from the page's focus, rail by rail, to the downloads rail's first card.
    void focusDownloadsRail()
    {
        for (int presses = 0; presses < 6 && window().focusedName() != QLatin1String("homeDownload.0"); ++presses)
            window().press(Qt::Key_Down);
    }
    static QString downloadedFile(const DownloadItem &item)
    {
        return serviceLocator().get<DownloadManager>().resolveFullPath(item).value_or(QString());
    }

    const MediaClips &clips;
    FakeHttpServer server;
};

} // namespace

TEST_F(HomeScreenGui, RailsShowAndTheHeroFollowsTheFocusAlongAndBetweenRails)
{
    server.respond("GET", "/art/amber.png", 200, artworkPng(QColor(190, 120, 40)), "image/png");
    server.respond("GET", "/art/teal.png", 200, artworkPng(QColor(30, 130, 140)), "image/png");
    watchedPartway(QStringLiteral("The Amber Reel"), server.url("/films/8.ts").toString(), server.url("/art/amber.png").toString());
    watchedPartway(QStringLiteral("The Teal Reel"), server.url("/films/9.ts").toString(), server.url("/art/teal.png").toString());
    reloadHome();
    ASSERT_TRUE(window().waitUntil([&] { return railCount(window(), "continueWatching") >= 2 && railCount(window(), "popularMovies") > 1; },
                                   20s));
    // The first popular film's running time, as TMDB's stand-in gives it.
    const QString runningTime = QStringLiteral("1h 21m");
    EXPECT_TRUE(window().waitUntil([&] { return heroFacts(window()).contains(runningTime); }, 20s)) << heroFacts(window()).join(u',').toStdString();
    window().settle(800ms);
    window().shot(QStringLiteral("home-desktop"));

    // Down from the Home tab to continue watching; the hero follows the focus along the rail.
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    ASSERT_TRUE(walkDownTo(QStringLiteral("continueWatching")));
    if (window().focusedName() != QLatin1String("homeCard.continueWatching.0"))
        window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.continueWatching.0")));
    const QString first = cardTitle(window(), "homeCard.continueWatching.0");
    EXPECT_TRUE(window().waitUntil([&] { return heroTitle(window()) == first; })) << heroTitle(window()).toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("home-hero-follows-first"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.continueWatching.1")));
    const QString second = cardTitle(window(), "homeCard.continueWatching.1");
    EXPECT_TRUE(window().waitUntil([&] { return heroTitle(window()) == second; })) << heroTitle(window()).toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("home-hero-follows-second"));

    // The pointer resting on a card moves the hero as the focus does, and leaves the focus alone.
    QQuickItem *firstCard = window().find(QStringLiteral("homeCard.continueWatching.0"));
    const QPoint onFirst = firstCard->mapToScene(QPointF(firstCard->width() / 2, firstCard->height() / 2)).toPoint();
    QTest::mouseMove(window().window(), onFirst - QPoint(4, 4));
    QTest::mouseMove(window().window(), onFirst);
    EXPECT_TRUE(window().waitUntil([&] { return heroTitle(window()) == first; })) << heroTitle(window()).toStdString();
    EXPECT_EQ(window().focusedName(), QStringLiteral("homeCard.continueWatching.1"));
    QTest::mouseMove(window().window(), QPoint(2, 2));

    // Down to the next rail and Up back to the same card; Up from the top rail reaches the top bar.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedIn(QStringLiteral("homeCard.")));
    EXPECT_FALSE(window().focusedName().startsWith(QLatin1String("homeCard.continueWatching.")));
    if (window().focusedName() == QLatin1String("homeCard.popularMovies.0")) {
        const QObject *spotlight = window().find(QStringLiteral("page-0"))->property("spotlight").value<QObject *>();
        EXPECT_TRUE(window().waitUntil([&] { return !spotlight->property("loading").toBool(); }));
        EXPECT_TRUE(heroFacts(window()).contains(runningTime))
            << "the same film tells the same facts by focus: " << heroFacts(window()).join(u',').toStdString();
    }
    window().settle(500ms);
    window().shot(QStringLiteral("home-second-rail"));
    window().press(Qt::Key_Up);
    EXPECT_TRUE(focusedOn(QStringLiteral("homeCard.continueWatching.1")));
    for (int presses = 0; presses < 3 && window().focusedName() != QLatin1String("homeTab"); ++presses)
        window().press(Qt::Key_Up);
    EXPECT_TRUE(focusedOn(QStringLiteral("homeTab")));

    // Back on a lower rail's first card jumps to the topmost rail that takes focus.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedIn(QStringLiteral("homeCard.")));
    const QString topRail = window().focusedName().section(QLatin1Char('.'), 1, 1);
    if (railCount(window(), topRail) > 1) {
        window().press(Qt::Key_Right);
        ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.%1.1").arg(topRail)));
    }
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab"))) << topRail.toStdString() << " " << window().focusedName().toStdString();
    ASSERT_TRUE(walkDownTo(QStringLiteral("popularMovies")));
    // Back goes to the rail's first card, and from there to the top rail's; the focus moves once the row
    // has scrolled there, so each step is waited for.
    const QString lastFocused = window().focusedName();
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] {
        const QString focused = window().focusedName();
        return focused != lastFocused && focused.endsWith(QLatin1String(".0"));
    })) << lastFocused.toStdString() << " " << window().focusedName().toStdString();
    if (!window().focusedName().startsWith(QLatin1String("homeCard.") + topRail))
        window().press(Qt::Key_Escape);
    EXPECT_TRUE(focusedOn(QStringLiteral("homeCard.%1.0").arg(topRail))) << "the first card, not the one last focused there";
    backToHomeTab();
    EXPECT_TRUE(focusedOn(QStringLiteral("homeTab"))) << window().focusedName().toStdString();

    // The mouse over a card moves the hero to it as the focus would; the focus stays in the top bar.
    window().settle(500ms);
    const bool onSecond = heroTitle(window()) == second;
    QQuickItem *hovered = window().find(QStringLiteral("homeCard.continueWatching.%1").arg(onSecond ? 0 : 1));
    ASSERT_NE(hovered, nullptr);
    QTest::mouseMove(window().window(), hovered->mapToScene(QPointF(hovered->width() / 2, hovered->height() / 2)).toPoint());
    const QString target = onSecond ? first : second;
    EXPECT_TRUE(window().waitUntil([&] { return heroTitle(window()) == target; })) << heroTitle(window()).toStdString();
    EXPECT_EQ(window().focusedName(), QStringLiteral("homeTab"));
    window().settle(500ms);
    window().shot(QStringLiteral("home-hero-follows-hover"));
}

TEST_F(HomeScreenGui, BackFromAFilmOrSeriesPageOpenedFromARailGivesTheFocusBackToItsCard)
{
    reloadHome();
    ASSERT_TRUE(window().waitUntil([&] { return railCount(window(), "popularMovies") > 1 && railCount(window(), "popularSeries") > 0; }, 20s));
    struct Case {
        const char *rail;
        const char *page;
    };
    for (const Case &c : {Case{"popularMovies", "movieDetailScreen"}, Case{"popularSeries", "seriesDetailScreen"}}) {
        SCOPED_TRACE(c.rail);
        const QString rail = QString::fromLatin1(c.rail);
        const QString page = QString::fromLatin1(c.page);
        backToHomeTab();
        ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
        ASSERT_TRUE(walkDownTo(rail));
        if (railCount(window(), c.rail) > 1)
            window().press(Qt::Key_Right);
        const QString card = window().focusedName();
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(page); }, 20s)) << window().focusedName().toStdString();
        window().press(Qt::Key_Escape);
        ASSERT_TRUE(window().waitUntil([&] { return window().find(page) == nullptr; }));
        EXPECT_TRUE(focusedOn(card)) << window().focusedName().toStdString();
    }
    window().settle(500ms);
    window().shot(QStringLiteral("home-back-from-series"));
}

// A remote's key repeat sends OK again and again; whatever the page that the first OK opens has focused
// (its Play button) must not take the OKs that followed.
TEST_F(HomeScreenGui, QuickOksOnAFilmCardOpenItsPageOnly)
{
    ASSERT_TRUE(reloadHomeWithPopularFilms());
    for (const std::chrono::milliseconds gap : {0ms, 40ms, 90ms, 150ms, 250ms}) {
        SCOPED_TRACE(gap.count());
        backToHomeTab();
        ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
        ASSERT_TRUE(walkDownTo(QStringLiteral("popularMovies")));
        // The later OKs carry the time stamps a remote would give them, however late a loaded machine
        // lets them arrive.
        KeyTimes keyTimes(*window().window());
        QTest::keyClick(window().window(), Qt::Key_Return);
        const quint64 first = keyTimes.lastPress();
        for (int press = 1; press < 3; ++press) {
            QTest::qWait(int(gap.count()));
            keyTimes.click(Qt::Key_Return, first + quint64(press * gap.count()));
        }
        ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("movieDetailScreen")); }, 20s))
            << window().focusedName().toStdString();
        window().settle(1s);
        EXPECT_EQ(window().find(QStringLiteral("enginePlayerScreen")), nullptr) << "a later OK started the film";
        EXPECT_TRUE(window().focusIsInside(QStringLiteral("movieDetailScreen")));
        leaveFilmPage();
    }
}

// The page may come in faster than a remote repeats its OK: the OKs of the run that opened it still
// reach nothing of it once it has arrived. The later OKs carry the times a remote gives them, 250 and
// 400 ms after the first, whenever the page took to come.
TEST_F(HomeScreenGui, TheRunOfOksThatOpenedAFilmPageGoesOnActingOnNothingAfterItArrived)
{
    ASSERT_TRUE(reloadHomeWithPopularFilms());
    backToHomeTab();
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    ASSERT_TRUE(walkDownTo(QStringLiteral("popularMovies")));
    KeyTimes keyTimes(*window().window());
    QTest::keyClick(window().window(), Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("movieDetailScreen")); }, 20s))
        << window().focusedName().toStdString();
    window().waitUntilArrived();
    const QString focusedOnThePage = window().focusedName();
    const quint64 opened = keyTimes.lastPress();
    for (const quint64 after : {250, 400})
        keyTimes.click(Qt::Key_Return, opened + after);
    window().settle(1s);
    EXPECT_EQ(window().find(QStringLiteral("enginePlayerScreen")), nullptr) << "a later OK started the film";
    EXPECT_EQ(window().focusedName(), focusedOnThePage);
    leaveFilmPage();
}

// A phone's home has no top bar: Up from its first rail reaches the banner's Play, then the profile
// button, whose OK opens My space; Down goes back to the rails.
TEST_F(HomeScreenGui, OnAPhoneUpFromTheRailsReachesPlayThenTheProfileButtonAndMySpace)
{
    ASSERT_TRUE(reloadHomeWithPopularFilms());
    window().resize(kPhoneSize);
    QQuickItem *profileButton = nullptr;
    ASSERT_TRUE(window().waitUntil([&] {
        profileButton = window().find(QStringLiteral("homePhoneProfileButton"));
        return profileButton && profileButton->isVisible() && window().focusIsInside(QStringLiteral("homeRails"));
    }, 20s)) << window().focusedName().toStdString();
    const QString firstInRails = window().focusedName();
    QStringList passed;
    for (int presses = 0; presses < 8 && window().focusedName() != QLatin1String("homePhoneProfileButton"); ++presses) {
        window().press(Qt::Key_Up);
        passed << window().focusedName();
    }
    ASSERT_EQ(window().focusedName(), QStringLiteral("homePhoneProfileButton")) << passed.join(u',').toStdString();
    EXPECT_TRUE(passed.contains(QStringLiteral("heroPlay"))) << "the banner plays a film: its Play comes first";
    EXPECT_TRUE(FocusRules::isFocusVisible(window().focusedItem()));
    window().settle(300ms);
    window().shot(QStringLiteral("home-phone-profile-button-focused"));

    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedIn(QStringLiteral("homeMySpace-"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("homePhoneProfileButton"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Down);
    EXPECT_EQ(window().focusedName(), QStringLiteral("heroPlay"));
    window().press(Qt::Key_Down);
    EXPECT_EQ(window().focusedName(), firstInRails);
    window().resize(gui::GuiWindow::kDesktopSize);
}

// A dialog opened by OK takes none of the quick run of OKs that opened it either: the missing-file
// dialog's focused "Download again" would start the download right after the press that asked to play.
TEST_F(HomeScreenGui, QuickOksOnADownloadWhoseFileWentOpenItsQuestionOnly)
{
    window().resize(kPhoneSize);
    const DownloadItem episode = completedDownload(QStringLiteral("Harbour Lights"), 2, 7);
    QQuickItem *downloadsRail = window().find(QStringLiteral("homeDownloadsRail"));
    ASSERT_TRUE(window().waitUntil([&] { return downloadsRail->isVisible() && window().find(QStringLiteral("homeDownload.0")); }, 20s));
    focusDownloadsRail();
    ASSERT_TRUE(focusedOn(QStringLiteral("homeDownload.0"))) << window().focusedName().toStdString();
    // The file goes while its card is listed.
    ASSERT_TRUE(QFile::remove(downloadedFile(episode)));
    DownloadsRepository &downloads = serviceLocator().get<DownloadsRepository>();
    for (const std::chrono::milliseconds gap : {0ms, 40ms, 90ms, 150ms}) {
        SCOPED_TRACE(gap.count());
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(window().window(), Qt::Key_Return);
            QTest::qWait(int(gap.count()));
        }
        ASSERT_TRUE(focusedOn(QStringLiteral("missingDownloadAgain"))) << window().focusedName().toStdString();
        window().settle(1s);
        EXPECT_EQ(window().focusedName(), QStringLiteral("missingDownloadAgain")) << "a later OK answered the question";
        const std::optional<DownloadItem> row = ::waitFor(downloads.findById(episode.id));
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->status, DownloadStatus::completed) << "a later OK downloaded it again";
        window().press(Qt::Key_Escape);
        ASSERT_TRUE(focusedOn(QStringLiteral("homeDownload.0"))) << window().focusedName().toStdString();
        window().settle(600ms);
    }
    window().resize(gui::GuiWindow::kDesktopSize);
}

TEST_F(HomeScreenGui, AFilmLeftPartwayPlaysAgainFromContinueWatching)
{
    watchedPartway(QStringLiteral("The Second Take"), server.url("/films/8.ts").toString());
    reloadHome();
    ASSERT_TRUE(window().waitUntil([&] { return cardTitle(window(), "homeCard.continueWatching.0") == QLatin1String("The Second Take"); },
                                   20s));
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    ASSERT_TRUE(walkDownTo(QStringLiteral("continueWatching")));
    if (window().focusedName() != QLatin1String("homeCard.continueWatching.0"))
        window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.continueWatching.0")));
    window().settle(400ms);
    window().shot(QStringLiteral("home-continue-watching"));

    // OK opens the film's page with the player on top, which offers to go on at 20 s; leaving the
    // player leaves the page.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() && screenState()->dialogs().kind() == QLatin1String("resume"); }, 20s));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(gui::playerPlaysBeyond(window(), 20s, 60s));
    window().shot(QStringLiteral("home-continue-watching-player"));
    ASSERT_TRUE(gui::leavePlayerWithBack(window()));
    EXPECT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("movieDetailScreen")) != nullptr; }, 10s));
    window().settle(500ms);
    window().shot(QStringLiteral("home-continue-watching-detail"));
    backToHomeTab();
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));

    // Holding OK on the card asks, and Delete takes the film out of the rail.
    ASSERT_TRUE(walkDownTo(QStringLiteral("continueWatching")));
    if (window().focusedName() != QLatin1String("homeCard.continueWatching.0"))
        window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.continueWatching.0")));
    ASSERT_EQ(cardTitle(window(), "homeCard.continueWatching.0"), QStringLiteral("The Second Take"));
    // A removal that the database refuses is said; the card stays, and so does the focus.
    {
        WriteFaultBudget fault(serviceLocator().get<AppDatabase>(), {QStringLiteral("playback_progress")});
        fault.allow(0);
        QSignalSpy notices(window().find(QStringLiteral("page-0"))->property("model").value<QObject *>(),
                           SIGNAL(noticeRequested(QString, QString)));
        QTest::keyPress(window().window(), Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("removalCancel"); }, 5s));
        QTest::keyRelease(window().window(), Qt::Key_Return);
        window().press(Qt::Key_Right);
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] { return !notices.isEmpty(); }, 10s));
        fault.lift();
        EXPECT_EQ(notices.front().at(0).toString(), QStringLiteral("error"));
    }
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.continueWatching.0")));
    EXPECT_EQ(cardTitle(window(), "homeCard.continueWatching.0"), QStringLiteral("The Second Take"));
    QTest::keyPress(window().window(), Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("removalCancel"); }, 5s));
    QTest::keyRelease(window().window(), Qt::Key_Return);
    window().settle(400ms);
    window().shot(QStringLiteral("home-continue-watching-removal"));
    window().press(Qt::Key_Right);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return cardTitle(window(), "homeCard.continueWatching.0") != QLatin1String("The Second Take"); },
                                   10s));
    window().settle(400ms);
    window().shot(QStringLiteral("home-continue-watching-removed"));
    backToHomeTab();
}

TEST_F(HomeScreenGui, HoldingOkOnAMyListCardRemovesItAfterTheQuestion)
{
    const Channel film = gui::storedFilm(QStringLiteral("The Kept Reel"), server.url("/films/8.ts").toString());
    ::waitFor(serviceLocator().get<FavoritesRepository>().addFavorite(QString::number(film.id), film.name, QStringLiteral("MOVIE"),
                                                                      profile()));
    invalidateAllFavoritesProviders(providerContainer());
    ASSERT_TRUE(window().waitUntil([&] { return cardTitle(window(), "homeCard.myList.0") == QLatin1String("The Kept Reel"); }, 20s));
    const int before = railCount(window(), "myList");
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    ASSERT_TRUE(walkDownTo(QStringLiteral("myList")));
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.myList.0")));

    QTest::keyPress(window().window(), Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("removalCancel"); }, 5s));
    QTest::keyRelease(window().window(), Qt::Key_Return);
    window().settle(400ms);
    window().shot(QStringLiteral("home-my-list-removal"));
    window().press(Qt::Key_Right);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return railCount(window(), "myList") == before - 1; }, 10s));
    EXPECT_NE(cardTitle(window(), "homeCard.myList.0"), QStringLiteral("The Kept Reel"));
    window().settle(400ms);
    window().shot(QStringLiteral("home-my-list-removed"));
    backToHomeTab();
}

// A removal dialog names a title, not a row: a refresh of the source that gives the title new row ids
// while the dialog is open leaves Delete acting on that title, on continue watching and My list alike;
// a title another device removed meanwhile is said to be gone already.
TEST_F(HomeScreenGui, ARemovalDialogActsOnTheTitleItNamesAcrossARefreshOfItsSource)
{
    AppDatabase &db = serviceLocator().get<AppDatabase>();
    HistoryRepository &history = serviceLocator().get<HistoryRepository>();
    watchedPartway(QStringLiteral("The Moved Reel"), server.url("/films/8.ts").toString());
    const Channel kept = gui::storedFilm(QStringLiteral("The Kept Reel"), server.url("/films/9.ts").toString());
    ::waitFor(serviceLocator().get<FavoritesRepository>().addFavorite(QString::number(kept.id), kept.name, QStringLiteral("MOVIE"), profile()));
    const auto reload = [] {
        invalidateAllFavoritesProviders(providerContainer());
        reloadHome();
    };
    // What a re-import of the source does: every film comes back under a new row id.
    const auto refreshSource = [&] {
        auto job = [](DbSession &session) {
            for (const SqlRow &row : session.query(QStringLiteral("SELECT id FROM movies"))) {
                session.execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, stream_url, \"group\") "
                                               "SELECT profile_id, playlist_id, name, stream_url, \"group\" FROM movies WHERE id = ?"),
                                {row.at(0)});
                session.execute(QStringLiteral("DELETE FROM movies WHERE id = ?"), {row.at(0)});
            }
        };
        ::waitFor(db.write(std::move(job)));
        reload();
    };
    const auto historyRows = [&] {
        auto job = [](DbSession &session) { return session.scalar(QStringLiteral("SELECT COUNT(*) FROM playback_progress")).integer(); };
        return ::waitFor(db.read(std::move(job)));
    };
    QSignalSpy notices(window().find(QStringLiteral("page-0"))->property("model").value<QObject *>(), SIGNAL(noticeRequested(QString, QString)));
    reload();
    ASSERT_TRUE(window().waitUntil([&] { return cardTitle(window(), "homeCard.continueWatching.0") == QLatin1String("The Moved Reel"); }, 20s));
    ASSERT_TRUE(window().waitUntil([&] { return cardTitle(window(), "homeCard.myList.0") == QLatin1String("The Kept Reel"); }, 20s));
    const auto askRemovalOn = [&](const QString &rail) {
        // The last card of the top rail gone, the focus went up into the top bar.
        if (window().focusedName() == QLatin1String("homeProfileButton"))
            window().press(Qt::Key_Right);
        backToHomeTab();
        ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
        ASSERT_TRUE(walkDownTo(rail));
        ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.") + rail + QStringLiteral(".0")));
        QTest::keyPress(window().window(), Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("removalCancel"); }, 5s));
        QTest::keyRelease(window().window(), Qt::Key_Return);
    };
    const auto confirm = [&] {
        ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << "the dialog stays open across the reload, not on "
                                                                << window().focusedName().toStdString();
        window().press(Qt::Key_Right);
        ASSERT_TRUE(focusedOn(QStringLiteral("removalConfirm")));
        window().press(Qt::Key_Return);
    };

    askRemovalOn(QStringLiteral("continueWatching"));
    refreshSource();
    window().settle(400ms);
    window().shot(QStringLiteral("home-removal-across-refresh"));
    confirm();
    ASSERT_TRUE(window().waitUntil([&] { return notices.size() == 1; }, 10s));
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("success"));
    EXPECT_EQ(historyRows(), 0);
    EXPECT_TRUE(window().waitUntil([&] { return railCount(window(), "continueWatching") == 0; }, 10s));

    askRemovalOn(QStringLiteral("myList"));
    refreshSource();
    confirm();
    ASSERT_TRUE(window().waitUntil([&] { return notices.size() == 2; }, 10s));
    EXPECT_EQ(notices.at(1).at(0).toString(), QStringLiteral("success"));
    EXPECT_TRUE(window().waitUntil([&] { return railCount(window(), "myList") == 0; }, 10s));

    // Removed on another device while the question is open: the account's sync took it from this one.
    watchedPartway(QStringLiteral("The Gone Reel"), server.url("/films/8.ts").toString());
    reload();
    ASSERT_TRUE(window().waitUntil([&] { return cardTitle(window(), "homeCard.continueWatching.0") == QLatin1String("The Gone Reel"); }, 20s));
    askRemovalOn(QStringLiteral("continueWatching"));
    ::waitFor(history.clearHistory(profile(), QString()));
    reload();
    ASSERT_TRUE(window().waitUntil([&] { return railCount(window(), "continueWatching") == 0; }, 10s));
    confirm();
    ASSERT_TRUE(window().waitUntil([&] { return notices.size() == 3; }, 10s));
    EXPECT_EQ(notices.at(2).at(0).toString(), QStringLiteral("info"));
    EXPECT_TRUE(notices.at(2).at(1).toString().contains(QStringLiteral("The Gone Reel")));
    window().settle(400ms);
    window().shot(QStringLiteral("home-removal-already-gone"));
}

TEST_F(HomeScreenGui, PhoneFormShowsTheHeroBannerPosterRailsAndTheDownloadsOnceThereAreSome)
{
    window().resize(kPhoneSize);
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *hero = window().find(QStringLiteral("homePhoneHero"));
        return hero && hero->isVisible() && railCount(window(), "popularMovies") > 0;
    }, 20s));
    EXPECT_FALSE(window().find(QStringLiteral("homeHeader"))->isVisible());
    // No completed download: the rail takes no space.
    QQuickItem *downloadsRail = window().find(QStringLiteral("homeDownloadsRail"));
    ASSERT_NE(downloadsRail, nullptr);
    EXPECT_FALSE(downloadsRail->isVisible());
    EXPECT_EQ(downloadsRail->height(), 0);
    window().settle(800ms);
    window().shot(QStringLiteral("home-phone"));

    // An episode downloaded: the rail shows it with its series and episode, and OK plays its file.
    const DownloadItem episode = completedDownload(QStringLiteral("Harbour Lights"), 2, 7);
    ASSERT_TRUE(window().waitUntil([&] { return downloadsRail->isVisible() && window().find(QStringLiteral("homeDownload.0")); }, 10s));
    QQuickItem *card = window().find(QStringLiteral("homeDownload.0"));
    EXPECT_EQ(card->property("label").toString(), QStringLiteral("Harbour Lights"));
    EXPECT_EQ(card->property("episodeLabel").toString(), QStringLiteral("S02E07"));
    EXPECT_EQ(card->property("tooltip").toString(), QStringLiteral("Harbour Lights, S02E07"));
    focusDownloadsRail();
    ASSERT_TRUE(focusedOn(QStringLiteral("homeDownload.0")));
    window().settle(500ms);
    window().shot(QStringLiteral("home-phone-downloads"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(gui::playerPlaysBeyond(window(), 0ms, 60s));
    EXPECT_EQ(screenState()->fields().currentChannel.localPlaybackPath(), downloadedFile(episode));
    ASSERT_TRUE(gui::leavePlayerWithBack(window()));

    // The last one deleted, the rail goes again.
    ::waitFor(serviceLocator().get<DownloadsRepository>().deleteById(episode.id));
    EXPECT_TRUE(window().waitUntil([&] { return !downloadsRail->isVisible() && downloadsRail->height() == 0; }, 10s));

    window().resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("homeHeader"))->isVisible(); }));
}

// A download whose file was removed behind the player's back while its card was on the rail: OK says
// so and offers to download it again or remove it, Back leaves everything as it was, and Remove takes
// the card away with the focus moved to the card now in its place, or on to the page after the last.
TEST_F(HomeScreenGui, OnAPhoneADownloadWhoseFileWentSaysSoFromTheRailAndCanBeRemoved)
{
    window().resize(kPhoneSize);
    const QList<DownloadItem> episodes{completedDownload(QStringLiteral("Harbour Lights"), 2, 7),
                                       completedDownload(QStringLiteral("Night Shift"), 1, 1)};
    QQuickItem *downloadsRail = window().find(QStringLiteral("homeDownloadsRail"));
    ASSERT_TRUE(window().waitUntil([&] { return downloadsRail->isVisible() && window().find(QStringLiteral("homeDownload.1")); }, 20s));
    focusDownloadsRail();
    ASSERT_TRUE(focusedOn(QStringLiteral("homeDownload.0")));
    DownloadsRepository &downloads = serviceLocator().get<DownloadsRepository>();
    // The episode of the first card, whose file goes next.
    const auto firstCard = [&] {
        const QString series = window().find(QStringLiteral("homeDownload.0"))->property("label").toString();
        return *std::find_if(episodes.cbegin(), episodes.cend(), [&](const DownloadItem &item) { return item.seriesTitle == series; });
    };
    // The dialog holds the focus while it is open.
    const auto dialogOpen = [&] { return window().focusedName().startsWith(QLatin1String("missingDownload")); };
    const auto removeFirstCard = [&] {
        const DownloadItem gone = firstCard();
        ASSERT_TRUE(QFile::remove(downloadedFile(gone)));
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil(dialogOpen, 10s));
        window().press(Qt::Key_Left);
        ASSERT_TRUE(focusedOn(QStringLiteral("missingDownloadRemove"))) << window().focusedName().toStdString();
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] { return !::waitFor(downloads.findById(gone.id)); }, 10s));
    };

    const DownloadItem first = firstCard();
    ASSERT_TRUE(QFile::remove(downloadedFile(first)));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil(dialogOpen, 10s));
    ASSERT_TRUE(focusedOn(QStringLiteral("missingDownloadAgain"))) << window().focusedName().toStdString();
    EXPECT_EQ(window().find(QStringLiteral("missingDownloadText"))->property("text").toString(),
              AppTexts::instance().table().downloadFileMissingText(DownloadListModel::titleOf(first)))
        << "the episode named as its card names it, not by its own title alone";
    EXPECT_EQ(gui::playerScreenState(window()), nullptr) << "nothing streams in place of the file";
    window().settle(400ms);
    const auto placeOf = [&](const char *name) {
        QQuickItem *item = window().find(QLatin1String(name));
        return item->mapRectToScene(QRectF(QPointF(), item->size()));
    };
    const QRectF body = placeOf("missingDownloadText");
    for (const char *name : {"missingDownloadCancel", "missingDownloadRemove", "missingDownloadAgain"})
        EXPECT_TRUE(placeOf(name).left() >= body.left() - 1 && placeOf(name).right() <= body.right() + 1)
            << name << " stays inside the dialog at a phone's width";
    window().shot(QStringLiteral("home-phone-download-missing"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !dialogOpen(); }, 5s));
    EXPECT_TRUE(focusedOn(QStringLiteral("homeDownload.0"))) << window().focusedName().toStdString();
    EXPECT_TRUE(::waitFor(downloads.findById(first.id)).has_value()) << "Back changes nothing";
    QFile::copy(clips.longTransportStream(), downloadedFile(first));

    // Removed, the card leaves and the one now in its place takes the focus.
    ASSERT_NO_FATAL_FAILURE(removeFirstCard());
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("homeDownload.1")) == nullptr; }, 10s));
    EXPECT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("homeDownload.0"); }, 5s))
        << window().focusedName().toStdString();

    // The last one removed, the rail goes and the page moves the focus on.
    ASSERT_NO_FATAL_FAILURE(removeFirstCard());
    ASSERT_TRUE(window().waitUntil([&] { return !downloadsRail->isVisible() && downloadsRail->height() == 0; }, 10s));
    EXPECT_TRUE(window().waitUntil([&] {
        QQuickItem *focused = window().window()->activeFocusItem();
        return focused && focused->isVisible() && window().focusedName().startsWith(QLatin1String("homeCard."));
    }, 5s)) << window().focusedName().toStdString();
    window().settle(400ms);
    window().shot(QStringLiteral("home-phone-download-removed"));

    window().resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("homeHeader"))->isVisible(); }));
}

// A second start opens the home from the snapshot the first one stored, whose cards keep their pictures
// and title logos but none of a title's text: the first hero still comes to tell the film in full, and a
// focus on its card keeps it so.
TEST(HomeWarmStartGui, TheFirstHeroOfASecondStartTellsTheFilmInFull)
{
    DevBackendProcess backend;
    {
        gui::GuiWindow window;
        ASSERT_TRUE(gui::startInProfile(window, backend));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("homeTab"); }, 30s));
        HomeSnapshotRepository &snapshots = serviceLocator().get<HomeSnapshotRepository>();
        const qint64 profileId = profile().toLongLong();
        ASSERT_TRUE(window.waitUntil([&] { return ::waitFor(snapshots.read(profileId)).has_value(); }, 90s));
        ASSERT_TRUE(window.stopPlayer());
    }
    const gui::SecondStart second = gui::runSecondStart(backend.apiBaseUrl(), {QStringLiteral("--warm-start-hero-shot=home-warm-start-hero")});
    const QString &output = second.output;
    EXPECT_EQ(second.exitCode, 0) << output.toStdString();
    const std::optional<gui::WarmStart> warm = gui::parseWarmStartLine(output);
    ASSERT_TRUE(warm && warm->fromLocalCatalog) << output.toStdString();
    const std::optional<gui::HomeHeroSeen> hero = gui::parseHomeHeroLine(output);
    ASSERT_TRUE(hero) << output.toStdString();
    EXPECT_TRUE(hero->firstComplete) << output.toStdString();
    EXPECT_EQ(hero->focusOnCard, QStringLiteral("homeCard.popularMovies.0"));
    EXPECT_TRUE(hero->completeOnCard) << output.toStdString();
    EXPECT_TRUE(hero->description.startsWith(QStringLiteral("Overview of \"The Test Pattern\""))) << hero->description.toStdString();
}

namespace {

// The demo trailer of every film, as TMDB would give it, on a player of its own: the trailer services
// take their stand-in as the player starts.
QCoro::Task<std::optional<QString>> demoTrailerKey(qint64)
{
    co_return QStringLiteral("demo-film");
}

class HomeTrailerPreviewGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        TrailerServiceOverrides::overrideForTesting({backend.origin() + QStringLiteral("/trailers"), demoTrailerKey, std::nullopt});
        ASSERT_TRUE(gui::startInProfile(window, backend));
    }
    void TearDown() override { TrailerServiceOverrides::overrideForTesting({}); }

    DevBackendProcess backend{QStringList(), DevBackendProcess::DemoMedia::generated};
    gui::GuiWindow window;
};

} // namespace

TEST_F(HomeTrailerPreviewGui, TheFirstTitleOfTheHeroPreviewsItsTrailerWhileTheFocusStaysOnTheTopBar)
{
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }));
    QQuickItem *home = window.find(QStringLiteral("page-0"));
    ASSERT_TRUE(home);
    auto *spotlight = qobject_cast<HomeSpotlight *>(home->property("spotlight").value<QObject *>());
    ASSERT_TRUE(spotlight);
    QStringList states{spotlight->previewState()};
    QObject::connect(spotlight, &HomeSpotlight::previewStateChanged, spotlight, [&] {
        if (states.isEmpty() || states.last() != spotlight->previewState())
            states.append(spotlight->previewState());
    });
    ASSERT_TRUE(window.waitUntil([&] { return spotlight->hasPresentation(); }, 20s));
    // The dwell passes and the preview opens its session; how soon its first frame shows is the engine's.
    EXPECT_TRUE(window.waitUntil([&] { return states.contains(QStringLiteral("loading")); }, 30s)) << states.join(u',').toStdString();
    EXPECT_EQ(window.focusedName(), QStringLiteral("homeTab")) << "nothing moved the focus into the rails";
    window.waitUntil([&] { return states.contains(QStringLiteral("playing")); }, 10s);
    window.settle(800ms);
    window.shot(QStringLiteral("home-first-title-preview"));
}

namespace {

// A home of its own, left for the profile selector by the test.
class HomeProfileSwitchGui : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gui::startInProfile(window, backend)); }

    bool focusedOn(const QString &name) { return window.waitUntil([&] { return window.focusedName() == name; }, 10s); }
    bool sessionActive() { return providerContainer().read(isProfileSessionActiveProvider)->value().toBool(); }

    DevBackendProcess backend;
    gui::GuiWindow window;
};

} // namespace

TEST_F(HomeProfileSwitchGui, AFilmActivationStillLookingItsRowUpWhenSwitchProfileUnloadsTheHomeOpensNothing)
{
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    reloadHome();
    ASSERT_TRUE(window.waitUntil([&] { return railCount(window, "popularMovies") > 0; }, 20s));
    window.press(Qt::Key_Down);
    for (int presses = 0; presses < 8 && !window.focusedName().startsWith(QLatin1String("homeCard.popularMovies.")); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_TRUE(window.focusedName().startsWith(QLatin1String("homeCard.popularMovies."))) << window.focusedName().toStdString();
    QQuickItem *home = window.find(QStringLiteral("page-0"));
    ASSERT_TRUE(home);
    const QPointer<QObject> homeModel = home->property("model").value<QObject *>();
    ASSERT_TRUE(homeModel);

    // The database answers nothing until released: OK's look-up of the film's row waits behind it.
    std::atomic<bool> held{true};
    auto hold = [&held](DbSession &) {
        while (held)
            std::this_thread::sleep_for(5ms);
        return 0;
    };
    QCoro::Task<int> holding = serviceLocator().get<AppDatabase>().write(std::move(hold));
    window.press(Qt::Key_Return);
    for (int presses = 0; presses < 8 && window.focusedName() != QLatin1String("homeTab"); ++presses)
        window.press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    window.press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeProfileButton")));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !sessionActive() && homeModel.isNull(); })) << "the home is unloaded";

    held = false;
    ::waitFor(std::move(holding));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("profile-selector")) != nullptr; }));
    window.settle(500ms);
    EXPECT_EQ(window.find(QStringLiteral("movieDetailScreen")), nullptr);
    window.shot(QStringLiteral("home-profile-switch-during-activation"));
}
