#pragma once

// What a grab of the window shows inside an area, for checks that a video view really draws a picture.
#include <QImage>
#include <QRect>

namespace gui {

// The share of the area's pixels (every second one each way) that are not the black a video view is
// filled with.
double coloredShare(const QImage &image, const QRect &area);
// The share of the area's pixels (sampled the same way) that differ between two grabs.
double changedShare(const QImage &before, const QImage &after, const QRect &area);

} // namespace gui
