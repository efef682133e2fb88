// The phone detail hero in a real window: Tab and the arrows walk its play button, its actions and
// its synopsis, Select runs them; the centred and left-leaning frames, the logo and its text fallback,
// the lines left out when empty, and the label that shrinks to keep its widest word whole.
#include "gallery_fixture.h"

#include <gtest/gtest.h>

namespace {

QQuickItem *inside(gui::GuiWindow &window, const QString &hero, const QString &name)
{
    return window.find(hero)->findChild<QQuickItem *>(name);
}

} // namespace

TEST(PhoneGalleryGui, TheHeroIsWalkedWithTheKeyboardAndLaysOutItsFrames)
{
    gui::GuiWindow window(QSize(900, 1000));
    gallery::ArtworkServer artwork;
    QQuickItem *gallery = gallery::open(window, artwork, QStringLiteral("phone"));
    QQuickItem *page = gallery->property("content").value<QQuickItem *>();
    ASSERT_TRUE(gallery::imagesSettled(window, page, 1)) << "all but the slow logo";
    const QString centred = QStringLiteral("heroCentred");
    const QString leaning = QStringLiteral("heroLeaning");

    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("heroPlay"); }));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return page->property("plays").toInt() == 1; }));
    window.press(Qt::Key_Tab);
    EXPECT_EQ(window.focusedName(), QStringLiteral("actionList"));
    for (const char *name : {"actionTrailer", "actionDownload", "actionGuide"}) {
        window.press(Qt::Key_Right);
        EXPECT_EQ(window.focusedName(), QLatin1String(name));
    }
    window.press(Qt::Key_Left, Qt::NoModifier, 3);
    EXPECT_EQ(window.focusedName(), QStringLiteral("actionList"));
    QQuickItem *listAction = window.find(QStringLiteral("actionList"));
    EXPECT_FALSE(listAction->property("active").toBool());
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return listAction->property("active").toBool(); }));
    window.settle(std::chrono::milliseconds(250));
    window.shot(QStringLiteral("phone-hero-centred"));

    window.press(Qt::Key_Tab, Qt::NoModifier, 4);
    EXPECT_EQ(window.focusedName(), QStringLiteral("heroSynopsis"));
    QQuickItem *synopsis = inside(window, centred, QStringLiteral("heroSynopsis"));
    const double folded = synopsis->height();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return synopsis->property("expanded").toBool(); }));
    ASSERT_TRUE(window.waitUntil([&] { return synopsis->height() > folded; }));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("phone-hero-synopsis-open"));

    // Frames: centred within 440, left-aligned within 520.
    QQuickItem *centredColumn = inside(window, centred, QStringLiteral("heroColumn"));
    QQuickItem *leaningColumn = inside(window, leaning, QStringLiteral("heroColumn"));
    EXPECT_EQ(centredColumn->width(), 440);
    EXPECT_NEAR(centredColumn->x(), (window.find(centred)->width() - 440) / 2, 0.5);
    EXPECT_EQ(leaningColumn->width(), 520);
    EXPECT_EQ(leaningColumn->x(), 0);

    // The logo shows; the broken one gives the text title; empty lines add nothing.
    EXPECT_TRUE(inside(window, centred, QStringLiteral("heroTitle"))->property("logoShown").toBool());
    EXPECT_TRUE(inside(window, leaning, QStringLiteral("heroTitle"))->property("fallbackShown").toBool());
    QQuickItem *slowTitle = inside(window, QStringLiteral("heroSlowLogo"), QStringLiteral("heroTitle"));
    EXPECT_FALSE(slowTitle->property("logoShown").toBool());
    EXPECT_FALSE(slowTitle->property("fallbackShown").toBool()) << "no text while the logo loads";
    EXPECT_EQ(slowTitle->height(), 64) << "the logo's box keeps its place";
    for (const char *line : {"heroFacts", "heroNames", "heroSynopsis"})
        EXPECT_FALSE(inside(window, leaning, QLatin1String(line))->isVisible()) << line;
    EXPECT_EQ(inside(window, centred, QStringLiteral("heroNames"))->property("text").toString(),
              QStringLiteral("Drame ·  Aventure ·  Thriller"));

    // At twice the text size the 70-pixel action's label shrinks toward 1.0; at 1.0 it stays.
    const auto labelScale = [&](const QString &action) {
        return window.find(action)->findChild<QQuickItem *>(QStringLiteral("actionLabel"))->property("textFactor").toDouble();
    };
    EXPECT_GT(labelScale(QStringLiteral("actionScaled")), 1.0);
    EXPECT_LT(labelScale(QStringLiteral("actionScaled")), 2.0);
    EXPECT_EQ(labelScale(QStringLiteral("actionUnscaled")), 1.0);

    window.find(QStringLiteral("actionScaled"))->forceActiveFocus();
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("phone-hero-leaning-and-labels"));
}
