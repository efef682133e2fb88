/*
 * Stamps local ids onto server catalogue items through copyWith() and passes other items on, so
 * the list keeps its order and length.
 */
#include "features/movies/domain/catalog_v2_movie_pages.h"

QList<MovieItem> attachCatalogV2MovieLocalIds(const QList<MovieItem> &items, qint64 localProfileId,
                                              const QHash<QString, qint64> &playlistIdsBySource)
{
    if (localProfileId <= 0)
        return items;
    QList<MovieItem> attached;
    attached.reserve(items.size());
    for (const MovieItem &item : items) {
        if (!item.isServerCatalogueItem()) {
            attached.append(item);
            continue;
        }
        MovieItem::Changes changes;
        changes.profileId = localProfileId;
        const QString source = item.catalogV2SourceId.value_or(QString()).trimmed();
        // With {"a": 7}, source " a " gives playlist 7, while an unknown "b" on playlist 3 stays
        // on 3.
        if (!source.isEmpty())
            changes.playlistId = playlistIdsBySource.value(source, item.playlistId);
        attached.append(item.copyWith(changes));
    }
    return attached;
}
