/*
 * Works out how the sources of a series are labelled, listed and chosen, and builds the player's
 * channel. seriesSourceLabels gives a map by row id that seriesSourceOptions takes as input. The
 * choice of a playable source stands apart and needs only ids and episode counts.
 */
#include "features/series/domain/series_sources.h"

#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"

#include <QSet>

namespace {

const QString kUncategorized = QStringLiteral("Uncategorized");

QString baseLabel(const SeriesData &source, qsizetype position)
{
    const QString resolution = TextSpaces::trimmed(source.resolution.value_or(QString()));
    if (!resolution.isEmpty())
        return resolution;
    const QString category = StringCleaner::cleanCategoryName(source.groupTitle);
    // "Uncategorized" would say nothing about the source, so it gives way to the position.
    if (!category.isEmpty() && category != kUncategorized)
        return category;
    return QStringLiteral("Source %1").arg(position);
}

QString firstNonEmpty(std::initializer_list<std::optional<QString>> texts)
{
    for (const std::optional<QString> &text : texts) {
        // Only a text of no length is skipped; one made of spaces is taken.
        if (text && !text->isEmpty())
            return *text;
    }
    return {};
}

} // namespace

QHash<qint64, QString> seriesSourceLabels(const std::vector<SeriesData> &sources, const QHash<qint64, QString> &sourceNames)
{
    // Two passes are needed: whether a label is shared is known only once every source has its
    // base label. This pass records the labels by position and gathers, per label, the names of
    // the sources that carry it.
    QList<QString> bases;
    QHash<QString, QStringList> namesOfBase;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        bases.append(baseLabel(sources[i], qsizetype(i) + 1));
        namesOfBase[bases.back()].append(TextSpaces::trimmed(sourceNames.value(sources[i].playlistId)));
    }
    // A shared label is told apart by the sources' names when each has its own.
    const auto namedApart = [](const QStringList &names) {
        // A missing or blank name is an empty string here and rules the names out for the whole
        // group, as does a repeated one. Two "HD" sources named "A" and "B" are labelled "A" and
        // "B"; if both are named "A", they become "HD 1" and "HD 2".
        return !names.contains(QString()) && QSet<QString>(names.begin(), names.end()).size() == names.size();
    };
    // Counts separately for each base label, so numbering starts at 1 in every group.
    QHash<QString, int> numbered;
    QHash<qint64, QString> labels;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const QString &base = bases[qsizetype(i)];
        const QStringList &names = namesOfBase[base];
        if (names.size() == 1)
            labels.insert(sources[i].id, base);
        else if (namedApart(names))
            labels.insert(sources[i].id, TextSpaces::trimmed(sourceNames.value(sources[i].playlistId)));
        else
            labels.insert(sources[i].id, QStringLiteral("%1 %2").arg(base).arg(++numbered[base]));
    }
    return labels;
}

std::vector<SourceOption> seriesSourceOptions(const std::vector<SeriesData> &sources, const QHash<qint64, QString> &labels)
{
    std::vector<SourceOption> options;
    options.reserve(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const SeriesData &source = sources[i];
        SourceOption option;
        // The fallback uses the place in this list, counted from 1, for a source whose id has no
        // label.
        option.sourceLabel = labels.value(source.id, QStringLiteral("Source %1").arg(i + 1));
        option.title = source.name;
        option.category = StringCleaner::cleanCategoryName(source.groupTitle);
        option.resolution = source.resolution;
        option.itemId = source.id;
        options.push_back(std::move(option));
    }
    return options;
}

qint64 resolvePlayableSeriesVariantId(qint64 currentSeriesId, const std::vector<SeriesVariantEpisodeAvailability> &sources)
{
    const SeriesVariantEpisodeAvailability *best = nullptr;
    for (const SeriesVariantEpisodeAvailability &source : sources) {
        // Wins wherever it stands in the list, even if an earlier source has more episodes, so the
        // user is not moved off a source that works.
        if (source.seriesId == currentSeriesId && source.episodeCount > 0)
            return currentSeriesId;
        // The strict comparison keeps the earlier source on a tie: with the current one at 0 and
        // two others at 10 each, the first of the two is returned.
        if (source.episodeCount > 0 && (!best || source.episodeCount > best->episodeCount))
            best = &source;
    }
    return best ? best->seriesId : currentSeriesId;
}

Channel seriesEpisodeChannel(const SeriesData &opened, const SeriesData &source, const EpisodesData &episode, qint64 seasonNumber)
{
    Channel channel;
    channel.id = 0;
    // The playlist and, below, the series id follow the source being played, while the title and
    // artwork come from the opened row, so switching source does not change how the episode is
    // presented.
    channel.playlistId = source.playlistId;
    channel.name = QStringLiteral("%1 - S%2E%3").arg(opened.name).arg(seasonNumber).arg(episode.episodeNumber);
    channel.streamUrl = episode.streamUrl;
    channel.group = QStringLiteral("Series");
    channel.logo = firstNonEmpty({opened.posterPath, opened.logo, episode.cover});
    channel.duration = episode.duration;
    channel.isFavorite = false;
    channel.itemType = QStringLiteral("EPISODE");
    channel.episodeId = episode.id;
    channel.seriesId = source.id;
    return channel;
}
