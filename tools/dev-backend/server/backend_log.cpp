#include "server/backend_log.h"

#include <QDateTime>

#include <cstdio>
#include <mutex>

namespace BackendLog {

void line(const QString &text)
{
    static std::mutex mutex;
    const QByteArray stamped =
        (QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char(' ') + text).toUtf8();
    std::lock_guard lock(mutex);
    std::fprintf(stdout, "%s\n", stamped.constData());
    std::fflush(stdout);
}

} // namespace BackendLog
