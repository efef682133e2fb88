#pragma once

// Times of the development backend: milliseconds since the epoch in the database, ISO-8601 on the wire.
#include <QDateTime>

#include <chrono>

namespace ClockText {

inline qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

inline qint64 fromNow(std::chrono::seconds lifetime)
{
    return nowMs() + std::chrono::milliseconds(lifetime).count();
}

inline QString iso(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

} // namespace ClockText
