/*
 * Reads the started but unfinished items of the active profile into a list that views observe. A
 * provider builds the holder through listFor, the constructor starts the read, and changed()
 * reports its end. Invalidating the providers is how a fresh read is brought about, since a holder
 * does not read twice.
 */
#include "features/history/providers/continue_watching_providers.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/providers/value_holder.h"
#include "core/services/diagnostics_service.h"
#include "features/history/data/history_repository.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace {

std::unique_ptr<ContinueWatchingList> listFor(ProviderRef &ref)
{
    HistoryRepository *history =
        serviceLocator().isRegistered<HistoryRepository>() ? &serviceLocator().get<HistoryRepository>() : nullptr;
    const QString profileId = ref.container().read(activeProfileIdProvider)->value().toString();
    return std::make_unique<ContinueWatchingList>(history, profileId);
}

} // namespace

ContinueWatchingList::ContinueWatchingList(HistoryRepository *history, QString profileId, QObject *parent)
    : QObject(parent)
{
    load(history, profileId);
}

// Without a store or profile nothing is awaited, so this finishes inside the constructor, before
// anyone can connect to changed(). Users must therefore check loaded() as well.
QCoro::Task<> ContinueWatchingList::load(HistoryRepository *history, QString profileId)
{
    const QPointer<ContinueWatchingList> self(this);
    std::vector<PlaybackProgressData> rows;
    try {
        if (history && !profileId.isEmpty())
            rows = co_await history->getContinueWatching(profileId);
    } catch (...) {
        // After a failure the list still becomes loaded, with no rows, so views stop waiting.
        diagnostics().warning(QStringLiteral("History"), QStringLiteral("[History] continue watching not read: ") +
                                                            redactedErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    m_rows = std::move(rows);
    m_loaded = true;
    emit changed();
}

// Two providers share the factory but each makes its own holder, so both need invalidating.
const Provider<ContinueWatchingList> continueWatchingProvider(listFor);
const Provider<ContinueWatchingList> homeContinueWatchingProvider(listFor);

void invalidateContinueWatching(ProviderContainer &container)
{
    container.invalidate(continueWatchingProvider);
    container.invalidate(homeContinueWatchingProvider);
}
