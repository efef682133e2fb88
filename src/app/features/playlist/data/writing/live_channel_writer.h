#pragma once

// The one writer of live channel rows: inserts only what is new for the source (by de-duplication key)
// in batches of 1500 rows, one transaction each, and lets an incoming channel that carries catch-up data
// complete the catch-up columns of the stored row it duplicates.
#include "core/database/tables/channels_table.h"
#include "core/models/entry_text_bounds.h"
#include "core/models/channel_range.h"
#include "core/database/batch_insert.h"
#include "features/playlist/data/writing/catalog_known_keys.h"
#include "features/playlist/data/playlist_metadata_store.h"

class LiveChannelWriter {
public:
    static constexpr qsizetype kBatchSize = 1500;
    static constexpr qsizetype kInListLimit = 900;
    static constexpr qsizetype kMaxNameLength = EntryTextBounds::kMaxTextLength;

    LiveChannelWriter(AppDatabase &db, CatalogKnownKeys &knownKeys, PlaylistMetadataStore &metadata);

    // Many new channels against few stored are written as a bulk load (core/database/bulk_load.h).
    QCoro::Task<> insertLiveChannels(qint64 playlistId, qint64 profileId, ChannelRange channels,
                                     ChunkProgress onChunkProgress = {});

    // The row of a new channel; none when the channel cannot be stored (no name or no address).
    static std::optional<ChannelsCompanion> newRow(const Channel &channel, qint64 playlistId, qint64 profileId,
                                                   const std::optional<QString> &sourceItemId);
    // The catch-up columns an incoming duplicate completes on the stored row, or none.
    static std::optional<ChannelsCompanion> catchupUpdate(const ChannelRecord &stored, const Channel &incoming);

private:
    struct Candidate {
        Channel channel;
        QString key;
        std::optional<QString> sourceItemId;
    };
    QCoro::Task<QHash<QString, ChannelRecord>> loadCollisionRows(qint64 playlistId, QList<Candidate> candidates);

    AppDatabase &m_db;
    CatalogKnownKeys &m_knownKeys;
    PlaylistMetadataStore &m_metadata;
};
