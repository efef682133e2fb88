#pragma once

// One profile's playlists and playlist-linked guide sources at one moment, with the rules that tie a
// source to a playlist: a source is anchored to a playlist by its local id or its backend id; a
// playlist's own source is the first source anchored to it; the serving source of an address is the
// first source with that address; an heir is another playlist that has the source's address as its
// guide. Every decision about playlist-linked sources is taken on such a snapshot.
#include "core/database/tables/epg_sources_table.h"
#include "core/database/tables/playlists_table.h"

#include <optional>
#include <vector>

class EpgAutoSourceSnapshot {
public:
    // Both lists in creation order (created_at, then id); `sources` may hold manual rows, which are left out.
    EpgAutoSourceSnapshot(std::vector<PlaylistRecord> playlists, std::vector<EpgSourceRecord> sources);

    const std::vector<PlaylistRecord> &playlists() const { return m_playlists; }
    const std::vector<EpgSourceRecord> &linkedSources() const { return m_sources; }

    bool anchors(const EpgSourceRecord &row, const PlaylistRecord &playlist) const;
    std::vector<EpgSourceRecord> anchoredTo(const PlaylistRecord &playlist) const;
    std::optional<EpgSourceRecord> ownSourceOf(const PlaylistRecord &playlist) const;
    std::optional<EpgSourceRecord> firstServing(const std::optional<QString> &address,
                                                std::optional<qint64> exceptId = std::nullopt) const;
    // The playlist's guide address: its stored one, else an Xtream source's "xmltv.php" address.
    static std::optional<QString> guideOf(const PlaylistRecord &playlist);
    std::optional<PlaylistRecord> heirFor(const EpgSourceRecord &row, qint64 leavingPlaylistId) const;
    bool anchorHolds(const EpgSourceRecord &row, const std::optional<QString> &address) const;

    // "playlist_xtream" for an Xtream playlist, else "playlist_m3u".
    static QString originTypeFor(const PlaylistRecord &playlist);
    // The text trimmed; none when blank.
    static std::optional<QString> present(const std::optional<QString> &text);

private:
    std::vector<PlaylistRecord> m_playlists;
    std::vector<EpgSourceRecord> m_sources;
};
