#pragma once

// Runs a coroutine to completion inside a test, turning the event loop meanwhile.
#include <QCoro/QCoroTask>

template<typename T>
T waitFor(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

inline void waitFor(QCoro::Task<> &&task)
{
    QCoro::waitFor(std::move(task));
}
