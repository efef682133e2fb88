/*
 * Notices and poll timers both end in resumeWaiters on the application object's thread. They hold
 * only a weak pointer, so one that fires after the wakeup is gone does nothing.
 */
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
    const auto due = std::chrono::steady_clock::now() + poll;
    // With a timer due in 50 ms, a wait of 100 ms relies on it, while a wait of 20 ms starts its
    // own.
    if (m_pollDue && *m_pollDue <= due)
        return;
    m_pollDue = due;
    QTimer::singleShot(poll, QCoreApplication::instance(), [weak = weak_from_this()] {
        if (const auto wakeup = weak.lock()) {
            wakeup->m_pollDue.reset();
            wakeup->resumeWaiters();
        }
    });
}

void MainThreadWakeup::resumeWaiters()
{
    // The list is swapped out first because a resumed coroutine may wait again at once; it then
    // joins the new list instead of changing the one being walked.
    for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
        waiter.resume();
}
