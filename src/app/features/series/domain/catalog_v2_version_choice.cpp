/*
 * Turns stream summaries into picker choices. Both selectors go through choiceOf and differ in the
 * member they hand it to compare: the episode picker finds its current entry by provider episode,
 * the series picker by parent stream. catalogV2SeriesVersions reduces whole seasons to a list of
 * the type selectSeriesVersion takes. The list behind a choice must keep its order while the
 * choice is in use, because each option's itemId is a position in it.
 */
#include "features/series/domain/catalog_v2_version_choice.h"

#include "features/catalog_v2/domain/catalog_v2_season_views.h"

#include <QSet>

namespace {

const QString kOptionAddressPrefix = QStringLiteral("catalog-v2://episode/providerEpisode:");

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

// The entries of the summaries, the first whose `key` is `current` marked current (else the first).
CatalogV2VersionChoice choiceOf(const QList<CatalogV2EpisodeStreamSummary> &streams, QString title, const std::optional<QString> &current,
                                QString CatalogV2EpisodeStreamSummary::*key)
{
    CatalogV2VersionChoice choice;
    choice.title = std::move(title);
    bool found = false;
    for (int i = 0; i < streams.size(); ++i) {
        choice.options.append(catalogV2VersionOption(streams[i], i));
        // The key can repeat within the list, so the search stops comparing after its first match.
        // With no current key, or one that matches nothing, the current index stays at its default
        // 0.
        if (!found && current && streams[i].*key == *current) {
            choice.current = i;
            found = true;
        }
    }
    return choice;
}

} // namespace

SourceOption catalogV2VersionOption(const CatalogV2EpisodeStreamSummary &stream, int index)
{
    QStringList detail;
    // Missing or blank parts are left out, so no stray separator appears: "Drama", no language and
    // "mkv" give "Drama · MKV".
    for (const std::optional<QString> &part : {stream.categoryName, stream.language})
        if (nonEmpty(part))
            detail << *part;
    if (nonEmpty(stream.containerExt))
        detail << stream.containerExt->toUpper();
    SourceOption option;
    option.sourceLabel = stream.sourceName;
    option.title = stream.parentName ? *stream.parentName : stream.rawTitle;
    option.category = detail.join(QStringLiteral(" · "));
    option.resolution = stream.quality;
    option.streamUrl = kOptionAddressPrefix + stream.providerEpisodeId;
    option.itemId = index;
    return option;
}

std::optional<CatalogV2VersionChoice> selectEpisodeSource(const CatalogV2EpisodeView &episode, const QString &seriesTitle)
{
    if (episode.streams.size() < 2)
        return std::nullopt;
    return choiceOf(episode.streams, seriesTitle + QStringLiteral(" — ") + catalogV2EpisodeCode(episode.seasonNumber, episode.episodeNumber),
                    episode.providerEpisodeId, &CatalogV2EpisodeStreamSummary::providerEpisodeId);
}

std::optional<CatalogV2VersionChoice> selectSeriesVersion(const std::optional<QString> &currentParentStreamId, const QString &title,
                                                          const QList<CatalogV2EpisodeStreamSummary> &versions)
{
    if (versions.size() < 2)
        return std::nullopt;
    return choiceOf(versions, title, currentParentStreamId, &CatalogV2EpisodeStreamSummary::parentStreamId);
}

QList<CatalogV2EpisodeStreamSummary> catalogV2SeriesVersions(const QList<CatalogV2SeasonView> &seasons)
{
    QList<CatalogV2EpisodeStreamSummary> versions;
    // The set only answers whether a parent was met; the list keeps the order, which a QSet does
    // not. The summary kept for a parent is that of its first stream, so its quality and language
    // describe that one episode.
    QSet<QString> seen;
    for (const CatalogV2SeasonView &season : seasons)
        for (const CatalogV2EpisodeView &episode : season.episodes)
            for (const CatalogV2EpisodeStreamSummary &stream : episode.streams)
                if (!seen.contains(stream.parentStreamId)) {
                    seen.insert(stream.parentStreamId);
                    versions.append(stream);
                }
    return versions;
}
