/*
 * Both shares count hits on every second pixel each way and divide them by the number of samples.
 */
#include "gui/picture_checks.h"

namespace gui {

namespace {

double sampledShare(const QRect &area, qint64 counted)
{
    // For even sizes the halves match the loops: 100 by 60 gives 50 * 30 = 1500 samples, so 375
    // hits are 0.25.
    return double(counted) / (double(area.width() / 2) * double(area.height() / 2));
}

} // namespace

double coloredShare(const QImage &image, const QRect &area)
{
    qint64 colored = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            if (qGray(image.pixel(x, y)) > 24)
                ++colored;
    return sampledShare(area, colored);
}

double changedShare(const QImage &before, const QImage &after, const QRect &area)
{
    qint64 changed = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            if (before.pixel(x, y) != after.pixel(x, y))
                ++changed;
    return sampledShare(area, changed);
}

} // namespace gui
