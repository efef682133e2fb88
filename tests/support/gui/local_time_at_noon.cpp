#include "gui/local_time_at_noon.h"

#include <QDateTime>
#include <QString>

namespace gui {

LocalTimeAtNoon::LocalTimeAtNoon()
    : m_hadZone(qEnvironmentVariableIsSet("TZ"))
    , m_zone(qgetenv("TZ"))
{
    const int hoursEast = 12 - QDateTime::currentDateTimeUtc().time().hour();
    // POSIX counts the offset westward: "<+05>-5" is five hours east of UTC.
    const QString name = QStringLiteral("%1%2").arg(hoursEast < 0 ? u'-' : u'+').arg(qAbs(hoursEast), 2, 10, QChar(u'0'));
    qputenv("TZ", QStringLiteral("<%1>%2").arg(name).arg(-hoursEast).toLatin1());
}

LocalTimeAtNoon::~LocalTimeAtNoon()
{
    if (m_hadZone)
        qputenv("TZ", m_zone);
    else
        qunsetenv("TZ");
}

} // namespace gui
