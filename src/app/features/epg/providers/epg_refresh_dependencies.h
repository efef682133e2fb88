#pragma once

// What every guide view that shows programmes follows, so that it shows what changed without being
// opened again: the guide refresh counter, the time offsets counter, and the guide store's own refresh
// events, which a reload run in the background publishes (the start-up preload, an import, the guide
// sources screen) whether or not anyone moved a counter.
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"

#include <QTimer>

#include <functional>
#include <memory>

// The revision of the store's last change of the published programmes, 0 before the first; it follows
// the application's guide store.
extern const Provider<ValueHolder> epgRepositoryRefreshEventsProvider;

class EpgRefreshDependencies {
public:
    enum class Delivery {
        // `onRefresh` runs after each signal, at once.
        atOnce,
        // Once for the signals of one turn of the event loop: an offset change moves two counters, and a
        // view that loads a whole window reads it once.
        oncePerTurn,
    };

    EpgRefreshDependencies(ProviderContainer &container, const std::function<void()> &onRefresh,
                           Delivery delivery = Delivery::atOnce);

private:
    std::function<void()> deliver(const std::function<void()> &onRefresh);

    // Only to deliver once a turn.
    std::unique_ptr<QTimer> m_turn;
    ProviderWatch<ValueHolder> m_trigger;
    ProviderWatch<ValueHolder> m_storeEvents;
    ProviderWatch<ValueHolder> m_offsets;
};
