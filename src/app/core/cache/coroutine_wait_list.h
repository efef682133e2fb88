#pragma once

// Coroutines waiting for their turn. They are resumed from the event loop, never inside the step that
// wakes them, so one emission can wake several waiters safely; only an owner that is going resumes
// them at once.
#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <deque>

class CoroutineWaitList {
public:
    auto wait()
    {
        struct Awaiter {
            CoroutineWaitList &list;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiter) { list.m_waiters.push_back(waiter); }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

    bool isEmpty() const { return m_waiters.empty(); }

    // The resumptions are dropped when `context` is gone by then.
    void resumeFirst(QObject *context)
    {
        const std::coroutine_handle<> waiter = m_waiters.front();
        m_waiters.pop_front();
        QMetaObject::invokeMethod(
            context, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }

    void resumeAll(QObject *context)
    {
        while (!isEmpty())
            resumeFirst(context);
    }

    // Resumes every waiter inside this call, for an owner that goes before the event loop turns again.
    void resumeAllNow()
    {
        while (!isEmpty()) {
            const std::coroutine_handle<> waiter = m_waiters.front();
            m_waiters.pop_front();
            waiter.resume();
        }
    }

private:
    std::deque<std::coroutine_handle<>> m_waiters;
};
