// A programme cell under the left edge of the hours slides its title and times along while they fit in
// what shows of its box, and shows none of them once they no longer do, rather than over the next box.
#include "features/tv_guide/presentation/tv_guide_fixture_page.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

TEST(TvGuideProgramCellGui, ATitleUnderTheLeftEdgeShowsOnlyInsideWhatShowsOfItsBox)
{
    gui::GuiWindow window;
    QQuickItem *page = loadTvGuideFixturePage(window, QStringLiteral("TvGuideCellsAtTheLeftEdge.qml"));
    ASSERT_NE(page, nullptr);
    window.shot(QStringLiteral("guide-cells-left-edge"));
    // By the scroll past the cell's start: whether its texts show.
    const struct {
        qreal scroll;
        bool shown;
    } cases[] = {{0, true}, {40, true}, {160, true}, {200, false}, {236, false}};
    const QVariantList scrolls = page->property("scrolls").toList();
    ASSERT_EQ(scrolls.size(), std::size(cases));
    for (int line = 0; line < int(std::size(cases)); ++line) {
        ASSERT_EQ(scrolls[line].toReal(), cases[line].scroll);
        QQuickItem *cell = window.find(QStringLiteral("slidCell-%1").arg(line));
        ASSERT_NE(cell, nullptr);
        auto *labels = cell->property("labels").value<QQuickItem *>();
        ASSERT_NE(labels, nullptr);
        for (const QString &name : {QStringLiteral("tvGuideCellTitle"), QStringLiteral("tvGuideCellTimes")}) {
            auto *text = labels->findChild<QQuickItem *>(name);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->isVisible(), cases[line].shown) << qPrintable(name) << " scrolled " << cases[line].scroll;
            if (!text->isVisible())
                continue;
            // What the text draws, which its item may exceed: at rest it keeps the width of the whole box.
            const qreal painted = std::min(text->width(), text->property("contentWidth").toReal());
            const QRectF drawn = text->mapRectToScene(QRectF(0, 0, painted, text->height()));
            const QRectF box = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
            EXPECT_GE(drawn.left(), 0) << qPrintable(name) << " scrolled " << cases[line].scroll;
            EXPECT_LE(drawn.right(), box.right()) << qPrintable(name) << " scrolled " << cases[line].scroll;
            EXPECT_GT(drawn.width(), 0) << qPrintable(name) << " scrolled " << cases[line].scroll;
        }
    }
}
