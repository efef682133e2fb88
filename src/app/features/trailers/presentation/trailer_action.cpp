/*
 * Looks up a trailer key and opens it in the browser, holding a busy flag from the request until
 * the result is known. Films go through the movie key lookup and series through the key resolver.
 * Failures of every kind end in the same unavailable signal.
 */
#include "features/trailers/presentation/trailer_action.h"

#include "core/concurrency/background_task.h"
#include "core/providers/provider_container.h"
#include "core/providers/settled_value.h"
#include "core/services/diagnostics_service.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "features/tmdb/providers/tmdb_lookup_providers.h"
#include "features/trailers/domain/trailer_key_resolver.h"
#include "features/trailers/presentation/trailer_target_map.h"
#include "features/trailers/providers/auto_trailer_setting.h"
#include "features/trailers/providers/trailer_services.h"

#include <QDesktopServices>
#include <QPointer>

TrailerAction::TrailerAction(QObject *parent)
    : QObject(parent)
    , m_movieKeys([](qint64 movieId) { return settledValue(providerContainer(), movieTrailerKeyProvider, movieId); })
    , m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

bool TrailerAction::tmdbSwitchedOn() const
{
    return m_preferences ? tmdbEnabled(m_preferences) : tmdbEnabled();
}

bool TrailerAction::playsInside(bool desktopLayout) const
{
    return supportsAutoTrailerPreview(desktopLayout) && tmdbSwitchedOn();
}

void TrailerAction::openOutside(const QVariantMap &target)
{
    if (m_busy)
        return;
    m_busy = true;
    emit busyChanged();
    lookUpAndOpen(target);
}

// The map is taken by value because the coroutine can outlive the caller's reference.
QCoro::Task<> TrailerAction::lookUpAndOpen(QVariantMap target)
{
    const QPointer<TrailerAction> self(this);
    const std::optional<TrailerTarget> parsed = trailerTargetFromMap(target);
    TrailerKeyResolver *keys = m_keys ? m_keys : TrailerServices::fromLocator().keys;
    std::optional<QString> key;
    try {
        // An unreadable target, or a series with no resolver, skips both branches and leaves the
        // key empty.
        if (const auto *movie = parsed ? std::get_if<MovieTrailerTarget>(&*parsed) : nullptr)
            key = co_await m_movieKeys(movie->movieId);
        else if (parsed && keys)
            key = co_await keys->resolveKey(*parsed);
    } catch (...) {
        // The error is logged and goes no further; the empty key then leads to unavailable. No
        // member is touched before the check that this object still exists.
        diagnostics().warning(QStringLiteral("Trailer"), QStringLiteral("[Trailer] Trailer failed: ") + redactedErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    const QString trimmed = key.value_or(QString()).trimmed();
    const bool opened = !trimmed.isEmpty() && TrailerOutsideLauncher::launch(trimmed, m_opener);
    // Busy is cleared before the signals, so a slot reacting to them can start another request.
    m_busy = false;
    emit busyChanged();
    if (opened)
        emit openedOutside();
    else
        emit unavailable();
}
