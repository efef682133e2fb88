/*
 * Adds the artwork carried by history items to the movie and series maps of a home context and
 * hands back an extended context. Existing entries are looked up in the map as given, not in the
 * copy being built. When two items share an id, the later one is therefore merged with the
 * original entry and replaces what the earlier one put.
 */
#include "features/home/domain/continue_watching/continue_watching_rail_artwork.h"

namespace {

bool isEpisode(const Channel &channel)
{
    return channel.itemType.toUpper() == QLatin1String("EPISODE");
}

std::optional<HomeCardArtwork> entryOf(const HomeArtworkMap &map, qint64 id)
{
    const auto found = map.constFind(id);
    return found == map.cend() ? std::nullopt : std::optional(*found);
}

// Copies `given` on the first candidate only; later candidates go into the same copy.
class CopyOnFirstChange {
public:
    explicit CopyOnFirstChange(const HomeArtworkMap &given) : m_given(given) {}

    void put(qint64 id, const HomeCardArtwork &artwork)
    {
        if (!m_copy)
            m_copy = m_given;
        m_copy->insert(id, artwork);
    }
    // QHash shares its data implicitly, so handing back the given map unchanged makes no deep
    // copy.
    HomeArtworkMap result() const { return m_copy ? *m_copy : m_given; }

private:
    // Held by reference, so the given map must outlive this object.
    const HomeArtworkMap &m_given;
    std::optional<HomeArtworkMap> m_copy;
};

} // namespace

HomeArtworkMap continueWatchingRailSeriesArtwork(const QList<HistoryItem> &items, const HomeArtworkMap &seriesArtwork)
{
    CopyOnFirstChange extended(seriesArtwork);
    for (const HistoryItem &item : items) {
        const qint64 seriesId = item.channel.seriesId.value_or(0);
        // A missing series id reads as 0 and is skipped here, so it never becomes a map key.
        if (!item.artwork || !isEpisode(item.channel) || seriesId < 1)
            continue;
        const std::optional<HomeCardArtwork> entry = entryOf(seriesArtwork, seriesId);
        if (!entry) {
            // With no entry to merge, the episode's artwork goes in as it is, without the trimming
            // that mergeFallback does.
            extended.put(seriesId, *item.artwork);
            continue;
        }
        // The object mergeFallback is called on wins, so the call is made on the map's entry here
        // and on the item's artwork in the movie function.
        if (const HomeCardArtwork merged = entry->mergeFallback(item.artwork); merged.hasAny())
            extended.put(seriesId, merged);
    }
    return extended.result();
}

HomeArtworkMap continueWatchingRailMovieArtwork(const QList<HistoryItem> &items, const HomeArtworkMap &movieArtwork)
{
    CopyOnFirstChange extended(movieArtwork);
    for (const HistoryItem &item : items) {
        if (!item.artwork || isEpisode(item.channel))
            continue;
        if (const HomeCardArtwork merged = item.artwork->mergeFallback(entryOf(movieArtwork, item.channel.id)); merged.hasAny())
            extended.put(item.channel.id, merged);
    }
    return extended.result();
}

HomeCardContext withContinueWatchingRailArtwork(const HomeCardContext &context, const QList<HistoryItem> &items)
{
    HomeCardContext extended = context;
    extended.movieArtwork = continueWatchingRailMovieArtwork(items, context.movieArtwork);
    extended.seriesArtwork = continueWatchingRailSeriesArtwork(items, context.seriesArtwork);
    return extended;
}
