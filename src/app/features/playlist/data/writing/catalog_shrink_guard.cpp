/*
 * Gives the refusal errors their user text and decides when a new list is too small to replace the
 * stored one.
 */
#include "features/playlist/data/writing/catalog_shrink_guard.h"

#include "core/l10n/app_texts.h"

CatalogShrinkException::CatalogShrinkException(qint64 stored, qint64 incoming)
    : AppException(AppTexts::instance().table().sourceListShrinks(int(incoming), int(stored)), QLatin1String(kCode))
{
}

CatalogEmptyException::CatalogEmptyException()
    : AppException(AppTexts::instance().table().sourceLoadNoEntries(), QLatin1String(kCode))
{
}

namespace CatalogShrinkGuard {

bool refuses(qint64 stored, qint64 incoming)
{
    // The product form avoids rounding, and exactly the kept share passes: with 500 stored, 200
    // incoming gives 20000 < 20000 and is accepted, 199 is refused.
    return stored >= kMinimumStored && incoming * 100 < stored * kKeptPercent;
}

qint64 storedEntries(DbSession &s, qint64 playlistId)
{
    // The numbered ?1 lets one bound id serve all three counts; episodes are found through their
    // series.
    const SqlValue count = s.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM channels WHERE playlist_id = ?1) "
                                                   "+ (SELECT COUNT(*) FROM movies WHERE playlist_id = ?1) "
                                                   "+ (SELECT COUNT(*) FROM episodes WHERE series_id IN "
                                                   "(SELECT id FROM series WHERE playlist_id = ?1))"),
                                    {playlistId});
    return count.isInteger() ? count.integer() : 0;
}

} // namespace CatalogShrinkGuard
