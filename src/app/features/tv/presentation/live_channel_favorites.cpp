/*
 * Reads and flips a channel's favourite state for the active profile, and reports each toggle as
 * an outcome that can be turned into a notice. A toggle reads the current state first, so that a
 * later failure can be named as a failed add or a failed removal. The store then does the flip,
 * and the favourites providers are invalidated. Since the container may be gone after an await, it
 * is checked before it is used again.
 */
#include "features/tv/presentation/live_channel_favorites.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace LiveChannelFavorites {

namespace {

const QString kLogCategory = QStringLiteral("LiveTV");

// Null when no store is registered; both callers test for that.
FavoritesRepository *store()
{
    return serviceLocator().isRegistered<FavoritesRepository>() ? &serviceLocator().get<FavoritesRepository>()
                                                                : nullptr;
}

QString profileIdOf(ProviderContainer &container)
{
    return container.read(activeProfileIdProvider)->value().toString();
}

} // namespace

QCoro::Task<bool> isChannelFavorite(ProviderContainer &container, AggregatedChannel channel)
{
    FavoritesRepository *favorites = store();
    if (!favorites)
        co_return false;
    co_return co_await favorites->isFavorite(QString::number(channel.firstChannelId), Channel::kChannelItemType(),
                                             profileIdOf(container));
}

QCoro::Task<Outcome> toggleChannelFavorite(ProviderContainer &container, AggregatedChannel channel)
{
    FavoritesRepository *favorites = store();
    const QPointer<ProviderContainer> alive(&container);
    // Taken before the first await, so the change goes to the profile that was active at the call.
    const QString profileId = profileIdOf(container);
    bool was = false;
    try {
        was = co_await isChannelFavorite(container, channel);
    } catch (...) {
        co_return Outcome::notRead;
    }
    // Without a store the read above gave false, so this reports addFailed. A container that
    // vanished during the read also ends here, with nothing changed.
    if (!favorites || !alive)
        co_return was ? Outcome::removeFailed : Outcome::addFailed;
    try {
        // The outcome follows the state the store returns, not the one read earlier, which may
        // have changed in between.
        const bool now = co_await favorites->toggleFavorite(QString::number(channel.firstChannelId), channel.name,
                                                            Channel::kChannelItemType(), profileId);
        if (alive)
            invalidateAllFavoritesProviders(*alive);
        co_return now ? Outcome::added : Outcome::removed;
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("[Favorites] channel favourite not changed"),
                              QStringLiteral("channelId=%1").arg(channel.firstChannelId), std::current_exception());
    }
    // A change that failed half-way may still have reached the store: the views read what it holds.
    if (alive)
        invalidateAllFavoritesProviders(*alive);
    co_return was ? Outcome::removeFailed : Outcome::addFailed;
}

QString noticeText(Outcome outcome)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    switch (outcome) {
    case Outcome::added:
        return texts.addedToFavorites();
    case Outcome::removed:
        return texts.removedFromFavorites();
    case Outcome::addFailed:
        return texts.errorAddingToFavorites();
    case Outcome::removeFailed:
        return texts.errorRemovingFromFavorites();
    // Leaves the switch for the empty text at the end.
    case Outcome::notRead:
        break;
    }
    return {};
}

} // namespace LiveChannelFavorites
