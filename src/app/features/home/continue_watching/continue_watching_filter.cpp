/*
 * Narrows the continue-watching entries to the chosen filter and provides the holder that
 * remembers the choice. The input list is left as it is.
 */
#include "features/home/continue_watching/continue_watching_filter.h"

namespace {

bool isEpisode(const Channel &channel)
{
    return channel.itemType == u"EPISODE";
}

bool kept(const Channel &channel, ContinueWatchingFilter filter)
{
    // Tested before the filter, so that `all` leaves live entries out too.
    if (channel.itemType == Channel::kChannelItemType() || channel.isLive())
        return false;
    switch (filter) {
    case ContinueWatchingFilter::all:
        return true;
    case ContinueWatchingFilter::movies:
        return !isEpisode(channel);
    case ContinueWatchingFilter::series:
        return isEpisode(channel);
    }
    // Reached only by a number cast to the enum that matches no enumerator; such a filter keeps
    // nothing.
    return false;
}

} // namespace

QList<HistoryItem> applyContinueWatchingFilter(const QList<HistoryItem> &entries, ContinueWatchingFilter filter)
{
    QList<HistoryItem> shown;
    for (const HistoryItem &entry : entries)
        if (kept(entry.channel, filter))
            shown.append(entry);
    return shown;
}

const Provider<ValueHolder> continueWatchingFilterProvider(
    [](ProviderRef &) { return std::make_unique<ValueHolder>(static_cast<int>(ContinueWatchingFilter::all)); },
    ProviderLifetime::keepForProcess);
