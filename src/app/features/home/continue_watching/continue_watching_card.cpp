/*
 * Makes the card of a continue-watching entry from its channel record and the home's title maps.
 * The title lookup is shared by the card and by callers that need the title alone, so both show
 * the same name.
 */
#include "features/home/continue_watching/continue_watching_card.h"

#include "core/utils/string_cleaner.h"

#include <algorithm>

namespace {

std::optional<QString> tmdbTitleOf(const Channel &channel, const HomeTitleMap &movieTitles, const HomeTitleMap &seriesTitles)
{
    const bool episodeOfSeries = channel.itemType == u"EPISODE" && channel.seriesId;
    const HomeTitleMap &titles = episodeOfSeries ? seriesTitles : movieTitles;
    // An episode with series id 7 is looked up under 7 in `seriesTitles`, a film with id 12 under
    // 12 in `movieTitles`. A missing entry gives no title, which differs from an empty one.
    const auto found = titles.constFind(episodeOfSeries ? *channel.seriesId : channel.id);
    return found == titles.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

} // namespace

QString continueWatchingTitle(const HistoryItem &entry, const HomeTitleMap &movieTitles, const HomeTitleMap &seriesTitles)
{
    return StringCleaner::resolveTitle(entry.channel.group, entry.channel.name,
                                       {.tmdbTitle = tmdbTitleOf(entry.channel, movieTitles, seriesTitles)});
}

MediaCardListModel::Card continueWatchingCard(const HistoryItem &entry, const HomeTitleMap &movieTitles, const HomeTitleMap &seriesTitles)
{
    const QString &group = entry.channel.group;
    // Progress is held within 0 to 1, so 1.2 fills the bar exactly.
    return {.title = continueWatchingTitle(entry, movieTitles, seriesTitles),
            .subtitle = group.trimmed().isEmpty() ? QString() : group,
            .imageUrl = entry.channel.logo,
            .progress = std::clamp(entry.progress, 0.0, 1.0)};
}
