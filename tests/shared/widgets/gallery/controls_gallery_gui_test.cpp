// Small shared views in a real window: snack bars replace one another and a bar with an action waits
// for it; the synopsis folds and unfolds by the keyboard; facts wrap with separators inside lines only.
#include "gallery_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reads the current message from the parent of the bar, the item that also holds the showing flag,
// and not from the text drawn in the bar.
QString snackText(gui::GuiWindow &window)
{
    return window.find(QStringLiteral("snackBar"))->parentItem()->property("currentText").toString();
}

// The separators shown by a wrap of facts, and how many lines it takes.
std::pair<int, int> separatorsAndLines(QQuickItem *wrap)
{
    // Lines are told apart by the vertical centre of their items, not by their top, so items of
    // different heights on one line count once: 20 high at y 0 and 12 high at y 4 both have their
    // centre at 10.
    int separators = 0;
    QList<double> tops;
    for (QQuickItem *child : wrap->childItems()) {
        // A Repeater is itself a child item of the wrap but shows nothing, so it must not add a
        // line; hidden items are left out for the same reason.
        if (child->inherits("QQuickRepeater") || !child->isVisible())
            continue;
        QQuickItem *view = child->childItems().value(0);
        if (view && view->property("text").toString() == QStringLiteral("|"))
            ++separators;
        if (!tops.contains(child->y() + child->height() / 2))
            tops << child->y() + child->height() / 2;
    }
    return {separators, static_cast<int>(tops.size())};
}

} // namespace

TEST(ControlsGalleryGui, SnackBarsSynopsisAndWrappingFacts)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    // The variable may share its name with the namespace: lookup before :: ignores variables, so
    // gallery::open still finds the function.
    QQuickItem *gallery = gallery::open(window, artwork, QStringLiteral("controls"));
    // The counters and flags checked below live on the page's content item, not on the gallery
    // root.
    QQuickItem *page = gallery->property("content").value<QQuickItem *>();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("snackError"); }));

    window.press(Qt::Key_Return);
    EXPECT_EQ(snackText(window), QStringLiteral("Impossible de charger la source."));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("snackWarning"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(snackText(window), QStringLiteral("Replay non disponible pour ce programme")) << "the new bar replaces the old";
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("controls-snack-bar-warning"));
    window.find(QStringLiteral("snackCustom"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    window.settle(std::chrono::milliseconds(2500));
    EXPECT_EQ(snackText(window), QStringLiteral("« Le Voyage » a été retiré de votre liste.")) << "a bar with an action stays";
    window.shot(QStringLiteral("controls-snack-bar-with-action"));
    window.find(QStringLiteral("snackBarAction"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    EXPECT_EQ(page->property("actions").toInt(), 1);
    EXPECT_FALSE(window.find(QStringLiteral("snackBar"))->parentItem()->property("showing").toBool()) << "the used bar goes";

    window.find(QStringLiteral("playLoading"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    EXPECT_EQ(page->property("plays").toInt(), 0) << "a loading play button cannot be activated";
    QQuickItem *play = window.find(QStringLiteral("playRegular"));
    play->forceActiveFocus();
    // While holding is true the button drops activations, so plays stays at 0. Once it falls back
    // to false, the same key counts and plays becomes 1.
    QMetaObject::invokeMethod(play, "holdWhileOpening");
    // At once, as the OK that opened a page would come again: not at the pace of a user's next OK.
    QTest::keyClick(window.window(), Qt::Key_Return);
    window.settle();
    EXPECT_EQ(page->property("plays").toInt(), 0) << "a press right after the page opened is the card's";
    ASSERT_TRUE(window.waitUntil([&] { return !play->property("holding").toBool(); }));
    window.press(Qt::Key_Return);
    EXPECT_EQ(page->property("plays").toInt(), 1);
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("galleryBack"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(page->property("backs").toInt(), 1);
    window.find(QStringLiteral("secretToggle"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    EXPECT_TRUE(page->property("secretShown").toBool());
    window.settle(std::chrono::milliseconds(200));
    window.shot(QStringLiteral("controls-back-play-buttons-and-toggle"));

    QQuickItem *synopsis = window.find(QStringLiteral("longSynopsis"));
    // Measured before unfolding. The wait below asks for 20 more than this, so an expanded flag
    // without any real growth in height fails.
    const double folded = synopsis->height();
    synopsis->forceActiveFocus();
    window.press(Qt::Key_Return);
    EXPECT_TRUE(synopsis->property("expanded").toBool());
    ASSERT_TRUE(window.waitUntil([&] { return synopsis->height() > folded + 20; }));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("controls-synopsis-expanded-and-facts"));

    // Six separators on a single line is the full count, one between each two neighbouring facts.
    EXPECT_EQ(separatorsAndLines(window.find(QStringLiteral("facts-520"))), std::make_pair(6, 1));
    const auto [separators, lines] = separatorsAndLines(window.find(QStringLiteral("facts-260")));
    EXPECT_GT(lines, 1);
    // Each line break takes the place of one separator: facts spread over 3 lines have 2 breaks
    // and must show 6 - 2 = 4.
    EXPECT_EQ(separators, 6 - (lines - 1)) << "no separator ends a line";
}
