#pragma once

// Lets one movie or episode activation of the home run at a time: a second Enter while the first still
// looks things up is dropped, so one detail page and one player open.
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class MovieActivationGuard {
public:
    bool busy() const { return *m_busy; }

    // False when an activation was running: the action is not started. A failing action frees the
    // guard and its failure goes on to the caller. The guard's owner may go while the action waits:
    // the flag the action frees at its end is shared, never the guard's own memory.
    QCoro::Task<bool> run(std::function<QCoro::Task<>()> action)
    {
        if (*m_busy)
            co_return false;
        const Release release{m_busy};
        *release.busy = true;
        co_await action();
        co_return true;
    }

private:
    struct Release {
        std::shared_ptr<bool> busy;
        ~Release() { *busy = false; }
    };

    std::shared_ptr<bool> m_busy = std::make_shared<bool>(false);
};
