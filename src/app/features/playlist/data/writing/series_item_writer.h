#pragma once

// The writer of the series rows of an Xtream category: inserts the portal series that are new for the
// source (by portal series id) and promotes a stored series when the same portal series comes again
// under a name with a preferred language marker, filling its blank details on the way.
#include "core/database/tables/series_table.h"
#include "core/models/entry_text_bounds.h"
#include "features/playlist/data/writing/catalog_known_keys.h"
#include "features/playlist/data/playlist_metadata_store.h"
#include "features/playlist/data/xtream/xtream_records.h"

#include <functional>

class SeriesItemWriter {
public:
    static constexpr qsizetype kMaxNameLength = EntryTextBounds::kMaxTextLength;
    static constexpr qsizetype kInListLimit = 900;

    SeriesItemWriter(AppDatabase &db, CatalogKnownKeys &knownKeys, PlaylistMetadataStore &metadata);

    // `onInserted` is called once when new rows were written.
    QCoro::Task<> insertSeriesItems(qint64 playlistId, qint64 profileId, QString categoryName, QList<XtreamSeriesItem> items,
                                    std::function<void()> onInserted = {});

    static std::optional<SeriesCompanion> newRow(const XtreamSeriesItem &item, qint64 playlistId, qint64 profileId,
                                                 const QString &categoryName);
    static std::optional<SeriesCompanion> promotionUpdate(const SeriesData &stored, const XtreamSeriesItem &incoming,
                                                          const QString &categoryName);

private:
    QCoro::Task<int> applyPromotions(qint64 playlistId, QString categoryName, QList<XtreamSeriesItem> candidates);

    AppDatabase &m_db;
    CatalogKnownKeys &m_knownKeys;
    PlaylistMetadataStore &m_metadata;
};
