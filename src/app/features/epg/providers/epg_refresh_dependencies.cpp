/*
 * Joins three sources of guide changes into one callback: the refresh counter, the offsets counter
 * and the store's own events. The store's events are first turned into a ValueHolder, so all three
 * can be watched alike. Depending on the delivery, a signal runs the callback directly or starts a
 * zero timer that runs it once.
 */
#include "features/epg/providers/epg_refresh_dependencies.h"

#include "core/di/service_locator.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/epg_guide_triggers.h"

const Provider<ValueHolder> epgRepositoryRefreshEventsProvider(
    [](ProviderRef &) {
        auto revision = std::make_unique<ValueHolder>(0);
        if (serviceLocator().isRegistered<EpgRepository>()) {
            EpgRepository &store = serviceLocator().get<EpgRepository>();
            // Starts from the store's present revision, so refreshes made before this point are
            // counted. Without a registered store the holder stays at 0.
            revision->setValue(store.refreshRevision());
            ValueHolder *holder = revision.get();
            // With the holder as context, the connection ends when the holder is destroyed, and
            // the raw pointer in the lambda is not used after that.
            QObject::connect(&store, &EpgRepository::refreshEvents, holder, [holder](int latest) { holder->setValue(latest); });
        }
        return revision;
    },
    ProviderLifetime::keepForProcess);

EpgRefreshDependencies::EpgRefreshDependencies(ProviderContainer &container, const std::function<void()> &onRefresh,
                                               Delivery delivery)
    : m_turn(delivery == Delivery::oncePerTurn ? std::make_unique<QTimer>() : nullptr)
    , m_trigger(container, epgRefreshTriggerProvider, &ValueHolder::valueChanged, deliver(onRefresh))
    , m_storeEvents(container, epgRepositoryRefreshEventsProvider, &ValueHolder::valueChanged, deliver(onRefresh))
    , m_offsets(container, epgOffsetsRefreshTriggerProvider, &ValueHolder::valueChanged, deliver(onRefresh))
{
    if (m_turn) {
        m_turn->setSingleShot(true);
        // A zero interval fires once the event loop gets back to its timers. Starting a running
        // timer only restarts it, so three signals in one turn give one call.
        m_turn->setInterval(0);
        QObject::connect(m_turn.get(), &QTimer::timeout, onRefresh);
    }
}

std::function<void()> EpgRefreshDependencies::deliver(const std::function<void()> &onRefresh)
{
    // Called while the watches are being initialised, so m_turn must stay declared before them.
    // That order also destroys the timer after the watches that hold its raw pointer.
    if (!m_turn)
        return onRefresh;
    return [turn = m_turn.get()] { turn->start(); };
}
