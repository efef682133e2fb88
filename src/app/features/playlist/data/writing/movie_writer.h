#pragma once

// The writer of movie rows: inserts the titles that are new for the source (by de-duplication key) in
// batches of 1500 rows, and corrects the added-at time of a stored title when the source moved it.
#include "core/database/tables/movies_table.h"
#include "core/models/entry_text_bounds.h"
#include "core/models/channel_range.h"
#include "core/database/batch_insert.h"
#include "features/playlist/data/writing/catalog_known_keys.h"
#include "features/playlist/data/playlist_metadata_store.h"

class MovieWriter {
public:
    static constexpr qsizetype kBatchSize = 1500;
    static constexpr qsizetype kMaxNameLength = EntryTextBounds::kMaxTextLength;

    MovieWriter(AppDatabase &db, CatalogKnownKeys &knownKeys, PlaylistMetadataStore &metadata);

    // Many new titles against few stored are written as a bulk load (core/database/bulk_load.h).
    QCoro::Task<> insertMovies(qint64 playlistId, qint64 profileId, ChannelRange movies,
                               ChunkProgress onChunkProgress = {});

    // The row of a new movie; none when it has no name or no address.
    static std::optional<MoviesCompanion> newRow(const Channel &movie, qint64 playlistId, qint64 profileId);
    static QString keyOf(const Channel &movie, qint64 playlistId);
    // Stored times have whole seconds: two times are the same when their seconds are.
    static bool sameStoredTime(const QDateTime &a, const QDateTime &b);

private:
    struct AddedAtUpdate {
        std::optional<QString> sourceItemId;
        QString streamUrl;
        QDateTime addedAt;
    };
    QCoro::Task<> applyAddedAtUpdates(qint64 playlistId, QList<AddedAtUpdate> updates);

    AppDatabase &m_db;
    CatalogKnownKeys &m_knownKeys;
    PlaylistMetadataStore &m_metadata;
};
