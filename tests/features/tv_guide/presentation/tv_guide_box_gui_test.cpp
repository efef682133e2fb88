// A guide box drawn flat but for its corners shows, pixel for pixel, what its picture shows stretched
// whole: the corners in their places, the edge on the same pixels, the fill between.
#include "features/tv_guide/presentation/tv_guide_fixture_page.h"

#include <QImage>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST(TvGuideBoxGui, TheFlatBoxShowsWhatItsPictureShowsStretched)
{
    gui::GuiWindow window;
    QQuickItem *page = loadTvGuideFixturePage(window, QStringLiteral("TvGuideBoxPairs.qml"));
    ASSERT_NE(page, nullptr);
    const QImage shot = window.grab();
    window.shot(QStringLiteral("guide-box-pairs"));
    const int offset = page->property("pairOffset").toInt();
    const int lineHeight = page->property("lineHeight").toInt();
    const QVariantList boxes = page->property("boxes").toList();
    ASSERT_GE(shot.width(), 2 * offset);
    for (qsizetype line = 0; line < boxes.size(); ++line) {
        const QVariantMap box = boxes[line].toMap();
        // The line's area around both boxes, the background about them included.
        const QRect area(0, int(line) * lineHeight, offset, lineHeight);
        const QPoint middle(offset + 4 + box.value(QStringLiteral("width")).toInt() / 2,
                            area.top() + 4 + box.value(QStringLiteral("height")).toInt() / 2);
        ASSERT_GT(channelDifference(shot.pixel(middle), shot.pixel(offset + 1, area.top() + 1)), 4)
            << "no box drawn on line " << line;
        int worst = 0;
        QPoint worstAt;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const int difference = channelDifference(shot.pixel(x, y), shot.pixel(x + offset, y));
                if (difference > worst) {
                    worst = difference;
                    worstAt = QPoint(x, y - area.top());
                }
            }
        EXPECT_LE(worst, 1) << "box " << box.value(QStringLiteral("width")).toInt() << "x"
                            << box.value(QStringLiteral("height")).toInt() << " with an edge of "
                            << box.value(QStringLiteral("edge")).toDouble() << " differs at " << worstAt.x() << ","
                            << worstAt.y();
    }
}
