/*
 * Clears the active profile's channel history or removes one channel from it, then invalidates the
 * recently viewed provider so that its readers get the new state. Without a registered store both
 * calls end early, and an exception from the store is logged instead of reaching the caller.
 */
#include "features/tv/presentation/live_channel_history_actions.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "features/history/data/history_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/providers/live_tv_providers.h"

#include <QPointer>

namespace LiveChannelHistoryActions {

namespace {

const QString kLogCategory = QStringLiteral("LiveTV");

HistoryRepository *store()
{
    return serviceLocator().isRegistered<HistoryRepository>() ? &serviceLocator().get<HistoryRepository>() : nullptr;
}

} // namespace

QCoro::Task<bool> clearChannelHistory(ProviderContainer &container)
{
    HistoryRepository *history = store();
    if (!history)
        co_return false;
    // The profile id is read from the container before the wait; afterwards the container may be
    // gone, so it is used only through this pointer.
    const QPointer<ProviderContainer> alive(&container);
    try {
        co_await history->clearHistory(container.read(activeProfileIdProvider)->value().toString(),
                                       Channel::kChannelItemType());
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("[History] channel history not cleared"), std::nullopt,
                              std::current_exception());
        co_return false;
    }
    // The store has finished by now, so a vanished container only skips the refresh and the result
    // is still true.
    if (alive) {
        alive->invalidate(recentlyViewedChannelsProvider);
        // The selection and its programme source are emptied together, so that no source is left
        // behind for a channel no longer selected.
        alive->read(selectedChannelProvider)->setValue(std::nullopt);
        alive->read(selectedChannelProgrammeSourceProvider)->setValue(std::nullopt);
    }
    co_return true;
}

QCoro::Task<> removeFromHistory(ProviderContainer &container, AggregatedChannel channel)
{
    HistoryRepository *history = store();
    if (!history)
        co_return;
    const QPointer<ProviderContainer> alive(&container);
    try {
        // The entry is addressed by the id of the channel's first version, as text.
        co_await history->removeFromHistory(QString::number(channel.firstChannelId), Channel::kChannelItemType(),
                                            container.read(activeProfileIdProvider)->value().toString());
        // Reached only when the removal did not throw; after a failure the provider is left as it
        // is.
        if (alive)
            alive->invalidate(recentlyViewedChannelsProvider);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("[History] channel not removed from history"),
                              QStringLiteral("channelId=%1").arg(channel.firstChannelId), std::current_exception());
    }
}

} // namespace LiveChannelHistoryActions
