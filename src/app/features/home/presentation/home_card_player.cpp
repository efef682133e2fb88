/*
 * Reads the channel's playable address first and then opens the player, which opens on the channel
 * as given when no database is registered or the read throws.
 */
#include "features/home/presentation/home_card_player.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/services/diagnostics_service.h"
#include "features/home/data/home_playable_address.h"
#include "features/player/presentation/route/player_route.h"

QCoro::Task<> openHomeCardPlayer(qint64 profileId, Channel channel)
{
    PlayerRouteInputs inputs;
    // A copy, since the channel is moved into the read below; it is what remains if that read
    // fails.
    inputs.channel = channel;
    try {
        if (AppDatabase *db = serviceLocator().tryGet<AppDatabase>())
            inputs.channel = co_await withPlayableAddress(*db, profileId, std::move(channel));
    } catch (...) {
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[HOME] playable address not read"), QString(), std::current_exception());
    }
    PlayerNavigator::instance().open(inputs);
}
