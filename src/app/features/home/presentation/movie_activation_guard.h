#pragma once

// Lets one movie or episode activation of the home run at a time: a second Enter while the first still
// looks things up is dropped, so one detail page and one player open.
#include <QCoro/QCoroTask>

#include <functional>

class MovieActivationGuard {
public:
    bool busy() const { return m_busy; }

    // False when an activation was running: the action is not started. A failing action frees the
    // guard and its failure goes on to the caller.
    QCoro::Task<bool> run(std::function<QCoro::Task<>()> action)
    {
        if (m_busy)
            co_return false;
        m_busy = true;
        const Release release{m_busy};
        co_await action();
        co_return true;
    }

private:
    struct Release {
        bool &busy;
        ~Release() { busy = false; }
    };

    bool m_busy = false;
};
