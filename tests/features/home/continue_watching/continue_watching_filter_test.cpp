/*
 * Runs one mixed list through the three filters of the continue watching rail and compares the
 * names that come back, so both the choice and the kept order are checked.
 */
#include "features/home/continue_watching/continue_watching_filter.h"

#include <gtest/gtest.h>

namespace {

// A duration of -1 marks the entries that must drop out of each filter: "Replay" and "Dark 1x3"
// are missing from the expected lists though their types would fit.
HistoryItem entry(const QString &name, const QString &type, qint64 duration = 100)
{
    HistoryItem item;
    item.channel.name = name;
    item.channel.itemType = type;
    item.channel.duration = duration;
    return item;
}

QStringList names(const QList<HistoryItem> &entries)
{
    QStringList list;
    for (const HistoryItem &item : entries)
        list.append(item.channel.name);
    return list;
}

} // namespace

TEST(ContinueWatchingFilterTest, LiveChannelsNeverShowAndMoviesAreEverythingButEpisodes)
{
    const QList<HistoryItem> entries{entry("Heat", "MOVIE"),           entry("Dark 1x2", "EPISODE"), entry("France 2", "CHANNEL"),
                                     entry("Replay", "MOVIE", -1),      entry("Odd", "VOD"),          entry("Dark 1x3", "EPISODE", -1),
                                     entry("Untyped", QString())};
    EXPECT_EQ(names(applyContinueWatchingFilter(entries, ContinueWatchingFilter::all)),
              (QStringList{"Heat", "Dark 1x2", "Odd", "Untyped"}));
    // A type of "VOD" and a null type both count as movies here.
    EXPECT_EQ(names(applyContinueWatchingFilter(entries, ContinueWatchingFilter::movies)), (QStringList{"Heat", "Odd", "Untyped"}));
    EXPECT_EQ(names(applyContinueWatchingFilter(entries, ContinueWatchingFilter::series)), QStringList{"Dark 1x2"});
}
