/*
 * Filters an episode's versions for a profile and picks the one to play. Versions are first made
 * unique by provider episode id, then completed from their parent stream, and only then tested
 * against the hidden categories. The input order is kept throughout, and the default choice
 * depends on it.
 */
#include "features/catalog_v2/domain/catalog_v2_episode_versions.h"

#include "core/utils/text_spaces.h"

#include <QHash>

namespace CatalogV2EpisodeVersions {

namespace {

// Compares exactly, case included, with a set the caller has already trimmed; a missing name or id
// hides nothing.
bool isHidden(const CatalogV2EpisodeStreamSummary &stream, const QSet<QString> &hidden)
{
    const auto in = [&hidden](const std::optional<QString> &text) { return text && hidden.contains(TextSpaces::trimmed(*text)); };
    return in(stream.categoryName) || in(stream.categoryId);
}

} // namespace

QList<CatalogV2EpisodeStreamSummary> visibleEpisodeStreams(const QList<CatalogV2EpisodeStreamSummary> &streams, const QSet<QString> &hidden,
                                                           const QList<CatalogV2StreamSummary> &parents, bool playableOnly)
{
    // When two parents share a stream id, the later one replaces the earlier.
    QHash<QString, CatalogV2StreamSummary> parentById;
    for (const CatalogV2StreamSummary &parent : parents)
        parentById.insert(parent.streamId, parent);
    QSet<QString> hiddenNames;
    for (const QString &name : hidden)
        hiddenNames.insert(TextSpaces::trimmed(name));
    QSet<QString> taken;
    QList<CatalogV2EpisodeStreamSummary> visible;
    for (const CatalogV2EpisodeStreamSummary &stream : streams) {
        if ((playableOnly && !stream.isPlayable) || stream.providerEpisodeId.isEmpty() || taken.contains(stream.providerEpisodeId))
            continue;
        // The id is taken before the hidden test: if the first version with id 7 is hidden, a
        // later one with id 7 does not appear in its place. Versions skipped above as unplayable
        // take no id.
        taken.insert(stream.providerEpisodeId);
        CatalogV2EpisodeStreamSummary completed = stream;
        // Must come before the hidden test, so that a version without a category of its own is
        // hidden by its parent's. Values the version already has are kept.
        if (const auto parent = parentById.constFind(stream.parentStreamId); parent != parentById.cend()) {
            if (!completed.parentName)
                completed.parentName = parent->rawName;
            if (!completed.categoryId)
                completed.categoryId = parent->categoryId;
            if (!completed.categoryName)
                completed.categoryName = parent->categoryName;
        }
        if (!isHidden(completed, hiddenNames))
            visible.append(completed);
    }
    return visible;
}

QList<CatalogV2EpisodeStreamSummary> listedEpisodeStreams(const QList<CatalogV2EpisodeStreamSummary> &streams, const QSet<QString> &hidden,
                                                          const QList<CatalogV2StreamSummary> &parents)
{
    const QList<CatalogV2EpisodeStreamSummary> playable = visibleEpisodeStreams(streams, hidden, parents);
    // The second pass can still come back empty, when the hidden categories cover what is left.
    return playable.isEmpty() ? visibleEpisodeStreams(streams, hidden, parents, false) : playable;
}

std::optional<CatalogV2EpisodeStreamSummary> preferredEpisodeStream(const QList<CatalogV2EpisodeStreamSummary> &streams,
                                                                    const std::optional<QString> &preferredParentStreamId,
                                                                    const std::optional<QString> &providerEpisodeId)
{
    // An id that matches nothing falls through to the parent stream and then to the first version,
    // so none is returned only for an empty list.
    if (providerEpisodeId)
        for (const CatalogV2EpisodeStreamSummary &stream : streams)
            if (stream.providerEpisodeId == *providerEpisodeId)
                return stream;
    if (preferredParentStreamId)
        for (const CatalogV2EpisodeStreamSummary &stream : streams)
            if (stream.parentStreamId == *preferredParentStreamId)
                return stream;
    return streams.isEmpty() ? std::nullopt : std::optional<CatalogV2EpisodeStreamSummary>(streams.first());
}

} // namespace CatalogV2EpisodeVersions
