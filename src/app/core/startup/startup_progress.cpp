/*
 * Turns phases into log names and derives new progress values from old ones. Each copyWith copies
 * the whole object, overwrites what the caller supplied and returns the copy, leaving the source
 * untouched. Completed and total units are stored as given; only the computed share is limited.
 */
#include "core/startup/startup_progress.h"

#include <algorithm>

QString startupPhaseName(StartupPhase phase)
{
    switch (phase) {
    case StartupPhase::auditingLocal:
        return QStringLiteral("auditingLocal");
    case StartupPhase::usingFreshLocalCache:
        return QStringLiteral("usingFreshLocalCache");
    case StartupPhase::syncingCloudState:
        return QStringLiteral("syncingCloudState");
    case StartupPhase::planningMaterialization:
        return QStringLiteral("planningMaterialization");
    case StartupPhase::materializingLive:
        return QStringLiteral("materializingLive");
    case StartupPhase::materializingMovies:
        return QStringLiteral("materializingMovies");
    case StartupPhase::materializingSeries:
        return QStringLiteral("materializingSeries");
    case StartupPhase::finalizingLocal:
        return QStringLiteral("finalizingLocal");
    case StartupPhase::ready:
        return QStringLiteral("ready");
    case StartupPhase::error:
        return QStringLiteral("error");
    }
    // Reached only by a value outside the enumerators, which yields a null string.
    return {};
}

StartupPlaylistStatus StartupPlaylistStatus::copyWith(const Changes &changes) const
{
    StartupPlaylistStatus next = *this;
    next.completedUnits = changes.completedUnits.value_or(completedUnits);
    next.label = changes.label.value_or(label);
    next.status = changes.status.value_or(status);
    // A bare std::nullopt leaves the outer optional empty and so keeps the old text; clearing it
    // takes an engaged outer value that holds an empty std::optional<QString>.
    next.errorMessage = changes.errorMessage.value_or(errorMessage);
    return next;
}

StartupProgressSnapshot StartupProgressSnapshot::initial()
{
    StartupProgressSnapshot snapshot;
    snapshot.headline = QStringLiteral("Initialisation...");
    return snapshot;
}

double StartupProgressSnapshot::progress() const
{
    // Keeps zero or negative totals out of the division.
    if (totalUnits < 1)
        return 0.0;
    // The cast avoids integer division: 3 of 4 units gives 0.75 instead of 0. The clamp turns 5 of
    // 4 into 1.0.
    return std::clamp(static_cast<double>(completedUnits) / totalUnits, 0.0, 1.0);
}

StartupProgressSnapshot StartupProgressSnapshot::copyWith(StartupPhase phase, QString headline, bool isBlocking,
                                                          const Changes &changes) const
{
    StartupProgressSnapshot next = *this;
    next.phase = phase;
    next.headline = std::move(headline);
    next.isBlocking = isBlocking;
    // From here on, an unset change falls back to this object's own value. The error text is among
    // them, so it survives a change of phase until a caller clears it.
    next.detail = changes.detail.value_or(detail);
    next.completedUnits = changes.completedUnits.value_or(completedUnits);
    next.totalUnits = changes.totalUnits.value_or(totalUnits);
    next.isFirstRun = changes.isFirstRun.value_or(isFirstRun);
    next.isUsingFreshLocalCache = changes.isUsingFreshLocalCache.value_or(isUsingFreshLocalCache);
    next.hasUsableLocalCatalog = changes.hasUsableLocalCatalog.value_or(hasUsableLocalCatalog);
    next.errorMessage = changes.errorMessage.value_or(errorMessage);
    next.playlistStatuses = changes.playlistStatuses.value_or(playlistStatuses);
    return next;
}

StartupProgressSnapshot StartupProgressSnapshot::copyWith(StartupPhase phase, QString headline, bool isBlocking) const
{
    return copyWith(phase, std::move(headline), isBlocking, Changes{});
}
