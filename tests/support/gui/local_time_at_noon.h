#pragma once

// Sets the local time of the test process, and of the processes it starts after, to the hour after noon:
// the time zone becomes the whole-hour offset from UTC in which it is now between 12:00 and 13:00. Screens
// that show a calendar day then have hours before and after now on it, whatever time the test runs at.
// The former zone comes back when the object goes.
#include <QByteArray>

namespace gui {

class LocalTimeAtNoon {
public:
    LocalTimeAtNoon();
    ~LocalTimeAtNoon();
    LocalTimeAtNoon(const LocalTimeAtNoon &) = delete;
    LocalTimeAtNoon &operator=(const LocalTimeAtNoon &) = delete;

private:
    bool m_hadZone;
    QByteArray m_zone;
};

} // namespace gui
