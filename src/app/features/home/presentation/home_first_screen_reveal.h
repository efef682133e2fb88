#pragma once

// What still holds the splash curtain over the home's first screen: a rail on its first load, a card
// map not read yet, a hero still being chosen or pictures still loading. In a sampled performance run
// each change of that set is traced, ending with "none" just before the reveal.
#include "core/utils/clock.h"

#include <QDateTime>
#include <QStringList>

struct HomeRevealIdleState {
    bool spotlightDebounce = false;
    int spotlightPreparations = 0;
    int imagesPending = 0;
};

// "rail:<name>" for each pending rail, then "cards:<name>" for each card map not read yet, in the order
// given, then the idle blockers.
QStringList homeFirstScreenBlockers(const QStringList &pendingRails, const QStringList &pendingCardMaps, const HomeRevealIdleState &idle);

class HomeRevealTrace {
public:
    explicit HomeRevealTrace(Clock &clock) : m_clock(clock) {}

    // A new reveal begins: the clock restarts and the last traced set is forgotten.
    void begin();
    // Writes the "HOME_REVEAL" event when the set differs from the last one traced.
    void trace(const QStringList &blockers);

private:
    Clock &m_clock;
    QDateTime m_since;
    std::optional<QString> m_last;
};
