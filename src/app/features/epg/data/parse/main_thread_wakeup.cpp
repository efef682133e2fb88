#include "features/epg/data/parse/main_thread_wakeup.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

void MainThreadWakeup::notify()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = weak_from_this()] {
            if (const auto wakeup = weak.lock())
                wakeup->resumeWaiters();
        },
        Qt::QueuedConnection);
}

void MainThreadWakeup::armPoll(std::chrono::milliseconds poll)
{
    QTimer::singleShot(poll, QCoreApplication::instance(), [weak = weak_from_this()] {
        if (const auto wakeup = weak.lock())
            wakeup->resumeWaiters();
    });
}

void MainThreadWakeup::resumeWaiters()
{
    for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
        waiter.resume();
}
