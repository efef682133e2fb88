/*
 * Sums scrolling in one direction and switches the bar when the sum reaches a threshold.
 */
#include "core/navigation/mobile_bottom_nav_visibility.h"

MobileBottomNavVisibility::MobileBottomNavVisibility(QObject *parent) : QObject(parent) {}

void MobileBottomNavVisibility::show()
{
    m_accumulated = 0;
    setShown(true);
}

void MobileBottomNavVisibility::userScrolling(bool scrolling)
{
    m_userScrolling = scrolling;
}

void MobileBottomNavVisibility::scrollUpdate(double pixels, double minExtent, double delta, bool fromDrag)
{
    // Comes before the test for user scrolling, so reaching the top by any means shows the bar.
    if (pixels <= minExtent) {
        show();
        return;
    }
    if (!(m_userScrolling || fromDrag) || delta == 0)
        return;
    // A turn restarts the sum: after +20, a move of -5 leaves -5, and -3 more reaches -8.
    const bool sameDirection = (delta > 0) == (m_accumulated > 0);
    m_accumulated = sameDirection ? m_accumulated + delta : delta;
    if (m_accumulated >= kHideAfter)
        setShown(false);
    else if (m_accumulated <= kShowAfter)
        setShown(true);
}

void MobileBottomNavVisibility::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}
