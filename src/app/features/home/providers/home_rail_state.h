#pragma once

// The live state of one home rail: loads its items, keeps the last items through a reload or a
// failure, and loads again after 2, 8 and 30 s when the load failed as the rail's failure.
#include "core/utils/clock.h"
#include "features/home/domain/home_live_value.h"
#include "features/home/domain/home_section_result.h"

#include <functional>
#include <memory>

template <typename Item> class HomeRailState {
public:
    using Load = std::function<QCoro::Task<QList<Item>>()>;

    HomeRailState(Load load, Clock &clock)
        : m_load(std::move(load))
        , m_clock(clock)
    {
    }
    HomeRailState(const HomeRailState &) = delete;
    HomeRailState &operator=(const HomeRailState &) = delete;
    ~HomeRailState() { *m_alive = false; }

    const HomeLiveValue<Item> &value() const { return m_value; }
    // Called after every change of the value.
    void onChanged(std::function<void()> listener) { m_listener = std::move(listener); }

    // Loads now, as the first load or the user's retry: the retry schedule starts again.
    void reload()
    {
        m_retriesMade = 0;
        start();
    }

private:
    void start()
    {
        m_retry.reset();
        m_value.loading = true;
        notify();
        run(++m_generation);
    }

    QCoro::Task<> run(quint64 generation)
    {
        const std::shared_ptr<bool> alive = m_alive;
        // The load's own state (its readers, its captures) lives in the copy while it runs: this rail,
        // and the home's data with it, may go before it ends, as when the profile changes.
        const Load load = m_load;
        std::exception_ptr failure;
        QList<Item> items;
        try {
            items = co_await load();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive || generation != m_generation)
            co_return;
        m_value.loading = false;
        m_value.error = failure;
        if (!failure) {
            m_value.data = std::move(items);
            m_retriesMade = 0;
        } else if (const auto delay = homeSectionRetry(m_retriesMade, failure)) {
            ++m_retriesMade;
            m_retry = m_clock.startTimer(*delay, [this] { start(); });
        }
        notify();
    }

    void notify()
    {
        if (m_listener)
            m_listener();
    }

    Load m_load;
    Clock &m_clock;
    HomeLiveValue<Item> m_value;
    std::function<void()> m_listener;
    std::unique_ptr<ClockTimer> m_retry;
    int m_retriesMade = 0;
    quint64 m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
