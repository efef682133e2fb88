/*
 * Answers which playlist a linked guide source belongs to and which source or playlist shares an
 * address, working purely on the two lists given to the constructor. Texts go through `present`
 * before they are compared, so surrounding blanks do not matter and blank counts as absent.
 * Searches walk the lists in their given order and the first match wins, which makes that order
 * part of the result.
 */
#include "features/epg/domain/epg_auto_source_snapshot.h"

#include "features/playlist/data/xtream/xtream_guide_address.h"

EpgAutoSourceSnapshot::EpgAutoSourceSnapshot(std::vector<PlaylistRecord> playlists, std::vector<EpgSourceRecord> sources)
    : m_playlists(std::move(playlists))
{
    for (EpgSourceRecord &row : sources) {
        // Filtering keeps the relative order, on which ownSourceOf and firstServing depend.
        if (row.isAutoManaged)
            m_sources.push_back(std::move(row));
    }
}

std::optional<QString> EpgAutoSourceSnapshot::present(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QString EpgAutoSourceSnapshot::originTypeFor(const PlaylistRecord &playlist)
{
    return playlist.type.trimmed().toUpper() == QLatin1String("XTREAM") ? QStringLiteral("playlist_xtream")
                                                                        : QStringLiteral("playlist_m3u");
}

bool EpgAutoSourceSnapshot::anchors(const EpgSourceRecord &row, const PlaylistRecord &playlist) const
{
    // Callers can pass a row that did not come from `m_sources`, so manual rows are refused here
    // too.
    if (!row.isAutoManaged)
        return false;
    if (row.linkedPlaylistId == playlist.id)
        return true;
    const std::optional<QString> backendId = present(playlist.backendId);
    // The playlist's id must be present first: two empty optionals compare equal, which would tie
    // a row without a backend id to a playlist without one.
    return backendId && present(row.linkedPlaylistBackendId) == backendId;
}

std::vector<EpgSourceRecord> EpgAutoSourceSnapshot::anchoredTo(const PlaylistRecord &playlist) const
{
    std::vector<EpgSourceRecord> found;
    for (const EpgSourceRecord &row : m_sources) {
        if (anchors(row, playlist))
            found.push_back(row);
    }
    return found;
}

std::optional<EpgSourceRecord> EpgAutoSourceSnapshot::ownSourceOf(const PlaylistRecord &playlist) const
{
    for (const EpgSourceRecord &row : m_sources) {
        if (anchors(row, playlist))
            return row;
    }
    return std::nullopt;
}

std::optional<EpgSourceRecord> EpgAutoSourceSnapshot::firstServing(const std::optional<QString> &address,
                                                                   std::optional<qint64> exceptId) const
{
    const std::optional<QString> wanted = present(address);
    // Without this check a blank address would match the first source whose own address is blank.
    if (!wanted)
        return std::nullopt;
    for (const EpgSourceRecord &row : m_sources) {
        if (exceptId && row.id == *exceptId)
            continue;
        if (present(row.url) == wanted)
            return row;
    }
    return std::nullopt;
}

// The result is already trimmed or absent, so it can be compared directly with `present` of
// another address.
std::optional<QString> EpgAutoSourceSnapshot::guideOf(const PlaylistRecord &playlist)
{
    if (const std::optional<QString> stored = present(playlist.epgUrl))
        return stored;
    if (playlist.type.trimmed().toUpper() == QLatin1String("XTREAM"))
        return present(xtreamEpgUrlFor(playlist));
    return std::nullopt;
}

std::optional<PlaylistRecord> EpgAutoSourceSnapshot::heirFor(const EpgSourceRecord &row, qint64 leavingPlaylistId) const
{
    const std::optional<QString> address = present(row.url);
    if (!address)
        return std::nullopt;
    for (const PlaylistRecord &playlist : m_playlists) {
        if (playlist.id != leavingPlaylistId && guideOf(playlist) == address)
            return playlist;
    }
    return std::nullopt;
}

// The first playlist that anchors the row decides. The anchor holds if that playlist has no guide
// or its guide is `address`; otherwise only its own source keeps it. If rows 3 and 5 are both
// anchored and the guide differs from `address`, row 3, being first, holds and row 5 does not.
bool EpgAutoSourceSnapshot::anchorHolds(const EpgSourceRecord &row, const std::optional<QString> &address) const
{
    for (const PlaylistRecord &playlist : m_playlists) {
        if (!anchors(row, playlist))
            continue;
        const std::optional<QString> guide = guideOf(playlist);
        if (!guide || guide == present(address))
            return true;
        const std::optional<EpgSourceRecord> own = ownSourceOf(playlist);
        return own && own->id == row.id;
    }
    return false;
}
