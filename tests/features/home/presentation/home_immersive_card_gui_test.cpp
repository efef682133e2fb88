// The home's immersive card in a real window: what it shows without artwork and with every mark, how
// a focused card follows new content (a new title, not a new picture) and keeps its last artwork, and
// the hover that rests on it.
#include "core/cache/network_image_provider.h"
#include "features/home/presentation/home_card_shade.h"
#include "gui/gui_window.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// One card of 320 at (40, 40) in an empty page, given `properties`.
QQuickItem *loadCard(gui::GuiWindow &window, const QTemporaryDir &dir, const QVariantMap &properties)
{
    // The image providers go onto the engine before the page loads, since the card may ask for an
    // image as soon as it is created.
    installNetworkImageProviders(*window.engine());
    HomeCardShade::install(*window.engine());
    const QString path = dir.filePath(QStringLiteral("Card.qml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("import QtQuick\nimport Orvik\nItem { HomeImmersiveCard { objectName: \"card\"; x: 40; y: 40; cardWidth: 320 } }\n");
    // Closing flushes the page to disk, where the engine reads it by path next.
    file.close();
    window.load(QUrl::fromLocalFile(path));
    QQuickItem *card = window.find(QStringLiteral("card"));
    // Properties are set on the finished card, in the key order of the map. If the card was not
    // found the loop is skipped and null is returned, which each test asserts on first.
    for (auto property = properties.begin(); card && property != properties.end(); ++property)
        card->setProperty(property.key().toUtf8().constData(), property.value());
    window.settle();
    return card;
}

QString artworkOf(const QQuickItem *card)
{
    return card->property("artworkUrl").toString();
}

} // namespace

TEST(HomeImmersiveCardGui, WithoutArtworkItShowsTheDiagonalSurfaceAndEveryMarkOverIt)
{
    // Declared before the window and so removed after it: the page file outlives the engine that
    // loaded it.
    QTemporaryDir dir;
    gui::GuiWindow window(QSize(1280, 720));
    QQuickItem *card = loadCard(window, dir, {{QStringLiteral("title"), QStringLiteral("La longue nuit")},
                                         {QStringLiteral("subtitle"), QStringLiteral("Saison 2")},
                                         {QStringLiteral("badge"), QStringLiteral("NEW")},
                                         {QStringLiteral("badgeColor"), QColor(Qt::white)},
                                         {QStringLiteral("progress"), 1.4},
                                         {QStringLiteral("isWatched"), true},
                                         {QStringLiteral("isFavorite"), true}});
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(window.find(QStringLiteral("cardWithoutArtwork"))->isVisible());
    EXPECT_TRUE(window.find(QStringLiteral("cardWatched"))->isVisible());
    EXPECT_TRUE(window.find(QStringLiteral("cardFavorite"))->isVisible());
    // The progress of 1.4 is held to a full bar.
    EXPECT_EQ(window.find(QStringLiteral("cardProgress"))->property("fraction").toDouble(), 1.0);
    window.shot(QStringLiteral("home-immersive-card-marks"));
}

TEST(HomeImmersiveCardGui, AFocusedCardFollowsANewTitleNotANewPictureAndKeepsItsLastArtwork)
{
    QTemporaryDir dir;
    gui::GuiWindow window(QSize(1280, 720));
    // The test reads the address the card holds, not pixels, so no picture has to arrive.
    QQuickItem *card = loadCard(window, dir, {{QStringLiteral("title"), QStringLiteral("Aurore")},
                                         {QStringLiteral("imageUrl"), QStringLiteral(" http://127.0.0.1:9/aurore.png ")}});
    ASSERT_NE(card, nullptr);
    // The spy listens before the card takes the focus, so the zero counts below also show that
    // gaining the focus does not emit the signal.
    QSignalSpy refocused(card, SIGNAL(refocused()));
    card->forceActiveFocus();
    ASSERT_TRUE(card->hasActiveFocus());

    card->setProperty("imageUrl", QStringLiteral("http://127.0.0.1:9/aurore-2.png"));
    window.settle();
    EXPECT_EQ(refocused.size(), 0) << "a new picture alone does not move the spotlight";

    // The address goes empty under the same title: the last artwork stays.
    card->setProperty("imageUrl", QString());
    // Read without settling: the card must keep the old address in the same step that clears
    // imageUrl.
    EXPECT_EQ(artworkOf(card), QStringLiteral("http://127.0.0.1:9/aurore-2.png"));

    card->setProperty("title", QStringLiteral("Minuit"));
    EXPECT_EQ(refocused.size(), 0) << "after the frame, not at once";
    ASSERT_TRUE(window.waitUntil([&] { return refocused.size() == 1; }));
    // imageUrl is still empty at this point, so once the kept artwork is dropped there is nothing
    // to show in its place.
    EXPECT_EQ(artworkOf(card), QString()) << "a new title forgets the old artwork";
    // Gives a second signal for the same title time to arrive before the count is read again.
    window.settle();
    EXPECT_EQ(refocused.size(), 1);

    // Without the focus a new title tells nothing.
    card->setFocus(false);
    ASSERT_FALSE(card->hasActiveFocus());
    card->setProperty("title", QStringLiteral("Aube"));
    // The signal comes with a delay, so a count taken at once would stay at 1 even if another were
    // on its way.
    window.settle();
    EXPECT_EQ(refocused.size(), 1);
}

TEST(HomeImmersiveCardGui, APointerThatRestsOnTheCardSaysSoOncePerEntry)
{
    QTemporaryDir dir;
    gui::GuiWindow window(QSize(1280, 720));
    QQuickItem *card = loadCard(window, dir, {{QStringLiteral("title"), QStringLiteral("Aurore")}});
    ASSERT_NE(card, nullptr);
    QSignalSpy hovered(card, SIGNAL(hovered()));
    // The focus is taken away first, so that "active" turning true below can only come from the
    // pointer.
    card->setFocus(false);
    ASSERT_FALSE(card->property("active").toBool());
    // The card spans x 40 to 360, so 200 is its middle column.
    const QPoint inside(200, 130);
    for (int entry = 1; entry <= 2; ++entry) {
        QTest::mouseMove(window.window(), inside);
        // The signal needs the pointer to rest, so it is waited for and not read right after the
        // move.
        ASSERT_TRUE(window.waitUntil([&] { return hovered.size() == entry; }));
        EXPECT_TRUE(card->property("active").toBool());
        // The pointer stays where it is for another 300 ms, which must not count as a new entry.
        window.settle(300ms);
        EXPECT_EQ(hovered.size(), entry) << "once per entry";
        QTest::mouseMove(window.window(), QPoint(900, 600));
        // The card must have seen the pointer leave before the next round, or the second move
        // would belong to the same stay and emit nothing.
        ASSERT_TRUE(window.waitUntil([&] { return !card->property("active").toBool(); }));
    }
}
