#pragma once

// Work that is started and not awaited: its failure is written to the diagnostics log, never lost
// silently and never thrown into the caller. The owner can wait for all of it before it goes away.
#include "core/concurrency/shared_task.h"

#include <QString>

#include <functional>
#include <list>

class BackgroundWork {
public:
    // `describeFailure` turns the error text into the log line.
    void run(QCoro::Task<> task, QString category, std::function<QString(const QString &error)> describeFailure);
    void track(const SharedTask<> &task);
    // Completes once every tracked piece of work has ended, also work started while it waits.
    QCoro::Task<> drain();
    bool isIdle() const { return m_running->empty(); }

private:
    std::shared_ptr<std::list<SharedTask<>>> m_running = std::make_shared<std::list<SharedTask<>>>();
};

// The text of an error, redacted for the log.
QString redactedErrorText(const std::exception_ptr &error);
