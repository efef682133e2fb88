// The spotlight's views in a real window with a spotlight fed by cards whose images come from a
// loopback server: the full-window backdrop and title block, the hero banner with its zooming
// backdrop, and what each shows without images.
#include "core/cache/network_image_provider.h"
#include "core/l10n/app_texts.h"
#include "shared/theme/app_motion.h"
#include "features/home/spotlight/hero_banner_rules.h"
#include "features/home/spotlight/home_spotlight.h"
#include "features/home/spotlight/home_spotlight_artwork_warm.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "features/home/spotlight/scripted_warm.h"
#include "gui/gui_window.h"
#include "trailers/fake_trailer_services.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlProperty>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Draws a gradient with a white circle, so that scaling, cropping and shades can be seen in the
// screenshots. At 1280 by 720 the circle sits at (853, 360) with a radius of 180.
std::string png(QSize size, QColor from, QColor to)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QPoint(size.width() * 2 / 3, size.height() / 2), size.height() / 4, size.height() / 4);
    // Painting has to end before the image is saved, as the painter is still at work on it until
    // then.
    painter.end();
    QByteArray bytes;
    // The buffer is not opened here: save() opens a closed device for writing by itself.
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string logoPng()
{
    // Uses a format with an alpha channel, unlike the backdrops, so that the picture behind shows
    // between the letters.
    QImage image(QSize(560, 140), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xf4, 0xd0, 0x6f));
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("AURORE"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Bundles what a spotlight needs to run in a window. The clock and the trailer fakes are declared
// before the spotlight, because its services are built from them and it must be destroyed first.
struct Scene {
    FakeHttpServer server;
    // Drives the debounce and the preview's dwell; images load for real.
    FakeClock clock;
    // The scene keeps its own share of each fake, so answers can still be added after the
    // spotlight has taken them over.
    std::shared_ptr<FakeTrailerKeyResolver> keys = std::make_shared<FakeTrailerKeyResolver>();
    std::shared_ptr<FakeTrailerStreamResolver> streams = std::make_shared<FakeTrailerStreamResolver>();
    std::shared_ptr<FakeTrailerMediaAdapter> media = std::make_shared<FakeTrailerMediaAdapter>();
    // Uses the real artwork loader, so a backdrop passes through the loopback server before a card
    // is presented. Tests have to wait for that in real time.
    HomeSpotlight spotlight{HomeSpotlightServices{&clock,
                                                  HomeSpotlightPrefetcher::create(warmHomeSpotlightArtwork),
                                                  nullptr,
                                                  &AppTexts::instance().table(),
                                                  {keys, streams, media},
                                                  {}}};
    QTemporaryDir folder;

    Scene()
    {
        // Film 2 leads to a key and the key to a stream. Film 1 has no entry, so a test that needs
        // a preview has to show film 2.
        keys->keys.insert(MovieTrailerTarget{2}, QStringLiteral("nuit-key"));
        streams->answers.insert(QStringLiteral("nuit-key"),
                                {TrailerStream{.videoUrl = QStringLiteral("http://127.0.0.1:9/nuit")}});
        // The paths registered here are the ones with an image behind them. A test that wants a
        // failing load uses another path.
        server.respond("GET", "/aurore.png", 200, png({1280, 720}, QColor(0x1d, 0x4e, 0x89), QColor(0xe0, 0x7a, 0x3b)),
                       "image/png");
        server.respond("GET", "/nuit.png", 200, png({1280, 720}, QColor(0x0f, 0x3d, 0x2e), QColor(0x6b, 0x1d, 0x5f)),
                       "image/png");
        server.respond("GET", "/aurore-logo.png", 200, logoPng(), "image/png");
    }

    // Builds the card as the property map that QML would pass. An empty path stays empty: turned
    // into a server address, it would look like an image to load, and the card without any image
    // could not be tested.
    QVariantMap card(int id, const QString &title, const QString &backdrop, const QString &logo = {}) const
    {
        return {
            {QStringLiteral("kind"), QStringLiteral("movie")},
            {QStringLiteral("id"), QString::number(id)},
            {QStringLiteral("title"), title},
            {QStringLiteral("backdropUrl"), backdrop.isEmpty() ? QString() : server.url(backdrop).toString()},
            {QStringLiteral("logoUrl"), logo.isEmpty() ? QString() : server.url(logo).toString()},
            {QStringLiteral("plot"),
             QStringLiteral("Au bout du monde, une aube qui ne finit pas. Deux sœurs partent à sa "
                            "recherche à travers les glaces, un hiver entier.")},
            {QStringLiteral("year"), QStringLiteral("2024-03-12")},
            {QStringLiteral("genres"), QStringList{QStringLiteral("Aventure"), QStringLiteral("Drame")}},
            {QStringLiteral("durationSeconds"), 6900},
            {QStringLiteral("rating"), QStringLiteral("7.8")},
        };
    }

    // The file is closed, and its content written out, when the QFile goes out of scope on return,
    // before the window loads the address. The folder lives as long as the scene, so the scene
    // must outlast the window.
    QUrl sceneFile(const QString &name, const QString &body)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(body.toUtf8());
        return QUrl::fromLocalFile(path);
    }
};

// False for an item that does not exist yet, so it can be polled from the start. Visibility takes
// the parents into account, but opacity is the item's own. The limit of 0.99 waits for the end of
// a fade without asking for exactly 1.
bool shown(gui::GuiWindow &window, const QString &name)
{
    QQuickItem *item = window.find(name);
    return item && item->isVisible() && item->opacity() > 0.99;
}

} // namespace

TEST(HomeSpotlightGui, TheBackdropAndTitleBlockFollowThePresentation)
{
    // Declared before the window, so that the views are destroyed while the spotlight they are
    // bound to still exists.
    Scene scene;
    gui::GuiWindow window;
    // Has to come before the load, so that the engine knows the providers when the views first ask
    // for an image.
    installNetworkImageProviders(*window.engine());
    window.load(scene.sceneFile(QStringLiteral("Immersive.qml"), QStringLiteral(R"(
import QtQuick
import Orvik
Item {
    property HomeSpotlight spotlight
    Rectangle { anchors.fill: parent; color: AppColors.background }
    HomeSpotlightBackdrop {
        objectName: "backdrop"
        anchors.fill: parent
        spotlight: parent.spotlight
        HomeSpotlightTrailerLayer { anchors.fill: parent; spotlight: parent.parent.spotlight }
    }
    HomeSpotlightOverlay {
        width: parent.width
        spotlight: parent.spotlight
        Text { objectName: "pageHeader"; text: "Accueil"; color: "white"; font.pixelSize: 22 }
    }
})")),
                {{QStringLiteral("spotlight"), QVariant::fromValue(&scene.spotlight)}});
    // Checked before any card is given: the empty state needs its own title block and fallback
    // picture.
    EXPECT_TRUE(shown(window, QStringLiteral("spotlight.empty")));
    EXPECT_TRUE(shown(window, QStringLiteral("spotlight-fallback:empty")));
    window.shot(QStringLiteral("home-spotlight-empty"));

    scene.spotlight.showFirst(
        scene.card(1, QStringLiteral("Aurore"), QStringLiteral("/aurore.png"), QStringLiteral("/aurore-logo.png")));
    // The object name contains the kind, the id and the image address, so finding it proves that
    // this very picture is on display.
    const QString first =
        QStringLiteral("spotlight-backdrop:movie:1:") + scene.server.url(QStringLiteral("/aurore.png")).toString();
    ASSERT_TRUE(window.waitUntil(
        [&] { return shown(window, first) && shown(window, QStringLiteral("spotlightBlock:movie:1")); }));
    EXPECT_EQ(homeSpotlightBackdropResident(scene.server.url(QStringLiteral("/aurore.png")).toString()), true)
        << "the committed backdrop waits decoded in memory for the views";
    // A blank address names no backdrop. The answer is then empty, which differs from false for a
    // picture that is not in memory.
    EXPECT_EQ(homeSpotlightBackdropResident(QStringLiteral(" ")), std::nullopt);
    window.settle(600ms);
    window.shot(QStringLiteral("home-spotlight-logo"));

    // Unlike showFirst, select waits for the focus to rest, so nothing changes until the clock has
    // moved on by 275 ms.
    scene.spotlight.select(scene.card(2, QStringLiteral("La longue nuit"), QStringLiteral("/nuit.png")));
    scene.clock.advance(275ms);
    const QString second =
        QStringLiteral("spotlight-backdrop:movie:2:") + scene.server.url(QStringLiteral("/nuit.png")).toString();
    ASSERT_TRUE(window.waitUntil([&] { return shown(window, second); }));
    // The old backdrop may be hidden or already deleted. Both count as gone, and it is looked up
    // anew each time so that no stale pointer is used.
    EXPECT_TRUE(window.waitUntil([&] { return !window.find(first) || !window.find(first)->isVisible(); }));
    window.settle(600ms);
    window.shot(QStringLiteral("home-spotlight-title"));
    // Still, the picture and its shades are drawn from one cached layer.
    const QQmlProperty cached(window.find(QStringLiteral("backdrop")), QStringLiteral("layer.enabled"));
    // Read through QQmlProperty because "layer.enabled" belongs to a group, which
    // QObject::property() cannot address by a dotted name. The wait allows the layer to be
    // switched on after the fade has ended.
    EXPECT_TRUE(window.waitUntil([&] { return cached.read().toBool(); }));

    // After the dwell the trailer plays, and a second later the chrome fades and the shades lighten.
    scene.clock.advance(2500ms);
    // Needs no wait, as the fakes provide the key, the stream and the playback without any real
    // loading.
    ASSERT_EQ(scene.spotlight.previewState(), QStringLiteral("playing"));
    scene.clock.advance(1s);
    ASSERT_TRUE(scene.spotlight.cinematic());
    EXPECT_TRUE(
        window.waitUntil([&] { return window.find(QStringLiteral("pageHeader"))->parentItem()->opacity() == 0; }));
    // The shades are lightened but not removed, down to 0.45 of their strength.
    EXPECT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("backdropShades"))->opacity() == 0.45; }));
    // An invisible header could still take clicks and focus, so it is also disabled.
    EXPECT_FALSE(window.find(QStringLiteral("spotlightHeader"))->isEnabled());
    window.shot(QStringLiteral("home-spotlight-cinematic"));
    // Returns true here, where it ends the cinematic state. The shades then return to full
    // strength.
    EXPECT_TRUE(scene.spotlight.userInteraction());
    EXPECT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("backdropShades"))->opacity() == 1; }));

    // A card with no image at all is never shown: the hero keeps the last one.
    scene.spotlight.select(scene.card(3, QStringLiteral("Sans image"), QString()));
    // The same step brought the second card up, so the debounce has run out and the unchanged
    // title cannot be put down to a pending selection.
    scene.clock.advance(275ms);
    window.settle(600ms);
    EXPECT_TRUE(shown(window, QStringLiteral("spotlightBlock:movie:2")));
}

TEST(HomeSpotlightGui, TheBannerZoomsOnlyOnScreenAndWithMotionAndFallsBackWithoutImages)
{
    Scene scene;
    gui::GuiWindow window;
    installNetworkImageProviders(*window.engine());
    // Children of a Flickable belong to its content item, so the banner has to go up two parents
    // to reach the spotlight property declared on the root.
    QQuickItem *root = window.load(scene.sceneFile(QStringLiteral("Banner.qml"), QStringLiteral(R"(
import QtQuick
import Orvik
Flickable {
    property HomeSpotlight spotlight
    objectName: "page"
    contentHeight: 3000
    Rectangle { width: parent.width; height: 3000; color: AppColors.background }
    HeroBanner { objectName: "banner"; width: parent.width; spotlight: parent.parent.spotlight }
})")),
                                   {{QStringLiteral("spotlight"), QVariant::fromValue(&scene.spotlight)}});
    // Looked up before any card is shown, when the banner has no picture to draw.
    EXPECT_TRUE(window.find(QStringLiteral("seededFallback")));
    window.shot(QStringLiteral("home-spotlight-banner-empty"));

    scene.spotlight.showFirst(scene.card(1, QStringLiteral("Aurore"), QStringLiteral("/aurore.png")));
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *image = window.find(QStringLiteral("zoomImage"));
        return image && image->opacity() > 0.99;
    }));
    // An animation is not a visual item, so it is searched for among the root's QObject children.
    QObject *zoom = root->findChild<QObject *>(QStringLiteral("zoomAnimation"));
    ASSERT_TRUE(zoom);
    // A paused animation still counts as running, so both properties are needed to say that the
    // zoom is moving.
    EXPECT_TRUE(
        window.waitUntil([&] { return zoom->property("running").toBool() && !zoom->property("paused").toBool(); }));
    EXPECT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("zoomImage"))->scale() > 1.0; }));
    window.shot(QStringLiteral("home-spotlight-banner"));

    // Scrolls the banner out at the top of the page. The zoom should then stop using up frames,
    // but keep its place.
    root->setProperty("contentY", 1400);
    EXPECT_TRUE(window.waitUntil([&] { return zoom->property("paused").toBool(); }));
    // The scale is compared over 300 ms of real time. An exact match is right here, since a paused
    // animation does not write the value.
    const double pausedAt = window.find(QStringLiteral("zoomImage"))->scale();
    window.settle(300ms);
    EXPECT_EQ(window.find(QStringLiteral("zoomImage"))->scale(), pausedAt);
    root->setProperty("contentY", 0);
    EXPECT_TRUE(window.waitUntil([&] { return !zoom->property("paused").toBool(); }));

    // With reduced motion the image stands still at its own size.
    AppMotion::instance().setReduced(true);
    // Reduced motion stops the zoom altogether instead of pausing it, and the scale returns to 1
    // rather than staying where it was.
    EXPECT_TRUE(window.waitUntil([&] { return !zoom->property("running").toBool(); }));
    EXPECT_EQ(window.find(QStringLiteral("zoomImage"))->scale(), 1.0);
    // The setting is one object for the whole process, so it has to be put back for the tests that
    // follow. The zoom must also start again without a new card.
    AppMotion::instance().setReduced(false);
    EXPECT_TRUE(window.waitUntil([&] { return zoom->property("running").toBool(); }));
}

TEST(HomeSpotlightGui, OnAPhoneTheBannerOffersPlayThePlaceholderSaysWhenThereIsNothingAndTheVeilFollowsTheScroll)
{
    Scene scene;
    // Narrow and upright, so that the banner chooses its phone form, which is checked below.
    gui::GuiWindow window(QSize(600, 900));
    installNetworkImageProviders(*window.engine());
    QQuickItem *banner = window.loadType(
        QStringLiteral("HeroBanner"),
        {{QStringLiteral("spotlight"), QVariant::fromValue(&scene.spotlight)}, {QStringLiteral("showPlay"), true}});
    scene.spotlight.showFirst(
        scene.card(1, QStringLiteral("Aurore"), QStringLiteral("/aurore.png"), QStringLiteral("/aurore-logo.png")));
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *image = window.find(QStringLiteral("zoomImage"));
        return image && image->opacity() > 0.99;
    }));
    EXPECT_EQ(banner->property("form").toInt(), int(HeroBannerRules::Phone));
    window.settle(500ms);
    window.shot(QStringLiteral("home-spotlight-banner-phone"));

    // Nothing is set at first, which shows that the placeholder starts out loading. Turning that
    // off must replace the sketch with the empty notice.
    QQuickItem *placeholder = window.loadType(QStringLiteral("HomeHeroPlaceholder"));
    EXPECT_TRUE(window.find(QStringLiteral("heroLoadingSketch"))->isVisible());
    window.shot(QStringLiteral("home-spotlight-placeholder-loading"));
    placeholder->setProperty("loading", false);
    window.settle();
    EXPECT_TRUE(window.find(QStringLiteral("heroEmpty"))->isVisible());
    EXPECT_FALSE(window.find(QStringLiteral("heroLoadingSketch"))->isVisible());
    window.shot(QStringLiteral("home-spotlight-placeholder-empty"));

    window.load(scene.sceneFile(QStringLiteral("Veil.qml"), QStringLiteral(R"(
import QtQuick
import Orvik
Item {
    Flickable {
        id: list
        objectName: "page"
        anchors.fill: parent
        contentHeight: 3000
        Item {
            width: parent.width
            height: 3000
            HomeRailsBottomFade { objectName: "railsFade" }
        }
    }
    HomeStatusBarVeil { objectName: "veil"; width: parent.width; height: 24; page: list }
})")));
    QQuickItem *veil = window.find(QStringLiteral("veil"));
    EXPECT_EQ(veil->opacity(), 0);
    // Scrolls by 24, the veil's own height, which takes its opacity from 0 to 0.48. The comparison
    // allows a tiny difference because the value is the result of a floating-point calculation.
    window.find(QStringLiteral("page"))->setProperty("contentY", 24);
    EXPECT_TRUE(window.waitUntil([&] { return qAbs(veil->opacity() - 0.48) < 1e-9; }));
    EXPECT_EQ(window.find(QStringLiteral("railsFade"))->height(), 300);
}

TEST(HomeSpotlightGui, TheFirstArrowInTheCinematicStateOnlyWakesTheHomeAndTheVeilHidesTheRailsMeanwhile)
{
    Scene scene;
    gui::GuiWindow window;
    installNetworkImageProviders(*window.engine());
    window.load(scene.sceneFile(QStringLiteral("Listener.qml"), QStringLiteral(R"(
import QtQuick
import Orvik
Item {
    id: root
    property HomeSpotlight spotlight
    HomeInteractionListener {
        anchors.fill: parent
        spotlight: root.spotlight
        HomeCinematicVeil {
            anchors.fill: parent
            cinematic: root.spotlight.cinematic
            Row {
                Rectangle { id: first; objectName: "first"; width: 100; height: 60; focus: true; KeyNavigation.right: second }
                Rectangle { id: second; objectName: "second"; width: 100; height: 60; KeyNavigation.right: third }
                Rectangle { id: third; objectName: "third"; width: 100; height: 60 }
            }
        }
    }
})")),
                {{QStringLiteral("spotlight"), QVariant::fromValue(&scene.spotlight)}});
    // Film 2 is the one with a trailer, and without a trailer playing the cinematic state would
    // not be reached.
    scene.spotlight.showFirst(scene.card(2, QStringLiteral("La longue nuit"), QStringLiteral("/nuit.png")));
    // The card must be on display before the clock is advanced, as the dwell counts from there.
    ASSERT_TRUE(window.waitUntil([&] { return scene.spotlight.hasPresentation(); }));
    ASSERT_EQ(window.focusedName(), QStringLiteral("first"));

    // Outside the cinematic state an arrow moves the focus at once.
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("second"));

    // With reduced motion the veil switches at once: the rails fade out and slide down by 8 % of
    // their height, and come back with the first key.
    AppMotion::instance().setReduced(true);
    QQuickItem *veiled = window.find(QStringLiteral("homeCinematicVeilBody"));
    ASSERT_TRUE(veiled);
    // Two steps, because the second delay counts from the playback that the first one starts.
    scene.clock.advance(2500ms);
    scene.clock.advance(1s);
    ASSERT_TRUE(scene.spotlight.cinematic());
    ASSERT_TRUE(window.waitUntil([&] { return veiled->opacity() == 0; }));
    // The shift depends on the body's height: at 700 high it would stand at y = 56.
    EXPECT_DOUBLE_EQ(veiled->y(), veiled->height() * 0.08);
    // Moving the mouse without a button pressed does not end it.
    QTest::mouseMove(window.window(), QPoint(150, 30));
    // The second of two moves, so that the pointer really travels inside the window and does not
    // merely enter it.
    QTest::mouseMove(window.window(), QPoint(250, 40));
    EXPECT_TRUE(scene.spotlight.cinematic());
    // This key ends the cinematic state and goes no further. The focus stays on the second item,
    // so a viewer does not move through rails that were hidden.
    window.press(Qt::Key_Right);
    EXPECT_FALSE(scene.spotlight.cinematic());
    EXPECT_EQ(window.focusedName(), QStringLiteral("second"));
    ASSERT_TRUE(window.waitUntil([&] { return veiled->opacity() == 1; }));
    EXPECT_DOUBLE_EQ(veiled->y(), 0);
    AppMotion::instance().setReduced(false);
    // The next press moves the focus again, which shows that just the waking key was held back.
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("third"));
}

TEST(HomeSpotlightGui, ABackdropThatFailsToLoadLeavesTheDiagonalFallbackInPlace)
{
    Scene scene;
    // The spotlight took the image for loaded; the window's own load of it fails.
    ScriptedWarm warm;
    // The scene's own spotlight loads images for real and would not present a card whose picture
    // is missing. This one trusts the scripted loader instead and so reaches the view with an
    // address that fails there.
    HomeSpotlight spotlight{HomeSpotlightServices{&scene.clock, HomeSpotlightPrefetcher::create(warm.warm()), nullptr,
                                                  &AppTexts::instance().table(), {}, {}}};
    gui::GuiWindow window;
    installNetworkImageProviders(*window.engine());
    window.load(scene.sceneFile(QStringLiteral("Backdrop.qml"), QStringLiteral(R"(
import QtQuick
import Orvik
Item {
    property HomeSpotlight spotlight
    HomeSpotlightBackdrop { anchors.fill: parent; spotlight: parent.spotlight }
})")),
                {{QStringLiteral("spotlight"), QVariant::fromValue(&spotlight)}});
    spotlight.showFirst(scene.card(1, QStringLiteral("Perdu"), QStringLiteral("/missing.png")));
    // No wait is needed, as the scripted loader has reported the image as ready by now.
    ASSERT_TRUE(spotlight.hasPresentation());
    const QString key =
        QStringLiteral("spotlight-backdrop:movie:1:") + scene.server.url(QStringLiteral("/missing.png")).toString();
    QQuickItem *fallback = nullptr;
    // Also waits until the server has been asked for the file. Before that, a visible fallback
    // would only mean that the load had not begun.
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *view = window.find(key);
        // Searched for within this backdrop's own view, so a fallback elsewhere in the window
        // cannot be mistaken for it.
        fallback = view ? view->findChild<QQuickItem *>(QStringLiteral("spotlightBackdropFallback")) : nullptr;
        return fallback && view->isVisible() && scene.server.requestsTo("/missing.png").size() > 0;
    }));
    // Leaves time for the failed answer to reach the view, which might hide the fallback in
    // response.
    window.settle(300ms);
    EXPECT_TRUE(fallback->isVisible());
    // The two points must differ on both axes: a gradient straight down or straight across would
    // share one of the coordinates.
    const QPointF start = fallback->property("start").toPointF();
    const QPointF end = fallback->property("end").toPointF();
    EXPECT_NE(start.x(), end.x());
    EXPECT_NE(start.y(), end.y()) << "diagonal, corner to corner";
    window.shot(QStringLiteral("home-spotlight-backdrop-failed"));
}
