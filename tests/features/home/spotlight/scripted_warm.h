#pragma once

// A warm step for the spotlight tests: each image answers as scripted (loaded unless listed as
// failing), at once or, when held, once the test releases it. Every call is recorded.
#include "core/network/shared_outcome.h"
#include "features/home/spotlight/home_spotlight_prefetcher.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>

class ScriptedWarm {
public:
    struct Call {
        QString url;
        HomeWarmLevel level;
        bool isBackdrop;
    };

    QSet<QString> failing;

    // Calls for `url` (at `level` only, when given) wait until release(url).
    void hold(const QString &url, std::optional<HomeWarmLevel> level = std::nullopt)
    {
        m_state->held.insert(url, {SharedOutcome<bool>(), level});
    }
    void release(const QString &url) { m_state->held.take(url).outcome.set(true); }
    const QList<Call> &calls() const { return m_state->calls; }
    QStringList urls() const
    {
        QStringList urls;
        for (const Call &call : m_state->calls)
            urls.append(call.url);
        return urls;
    }

    HomeSpotlightPrefetcher::Warm warm()
    {
        return [state = m_state, this](QString url, HomeWarmLevel level, bool isBackdrop) {
            return run(state, !failing.contains(url), std::move(url), level, isBackdrop);
        };
    }

private:
    struct Hold {
        SharedOutcome<bool> outcome;
        std::optional<HomeWarmLevel> level;
    };
    struct State {
        QHash<QString, Hold> held;
        QList<Call> calls;
    };

    static QCoro::Task<bool> run(std::shared_ptr<State> state, bool loads, QString url, HomeWarmLevel level,
                                 bool isBackdrop)
    {
        state->calls.append({url, level, isBackdrop});
        if (const auto held = state->held.constFind(url);
            held != state->held.cend() && (!held->level || *held->level == level)) {
            const SharedOutcome<bool> outcome = held->outcome;
            co_await outcome;
        }
        co_return loads;
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
