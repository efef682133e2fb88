#pragma once

// A picture with its corners rounded and clear beyond them, so that a view shows it rounded without a
// mask pass of its own.
#include <QImage>

// `picture` with corners of `radius` pixels, antialiased.
QImage withRoundedCorners(const QImage &picture, double radius);
