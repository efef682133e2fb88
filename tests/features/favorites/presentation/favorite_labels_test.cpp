/*
 * Checks the texts shown for a favourite: the kind a channel row stands for, and the label its
 * group gets in general and for live channels.
 */
#include "features/favorites/presentation/favorite_labels.h"

#include "core/l10n/app_texts.h"

#include <gtest/gtest.h>

namespace {

struct KindCase {
    const char *itemType;
    qint64 duration;
    const char *kind;
};

Channel rowOf(const KindCase &entry)
{
    Channel row;
    row.itemType = QString::fromLatin1(entry.itemType);
    row.duration = entry.duration;
    return row;
}

} // namespace

TEST(FavoriteLabels, TheKindIsTheRowsOwnTypeElseItsDuration)
{
    // A known type wins whatever its case, so CHANNEL with -2 stays a channel. An empty or unknown
    // type falls back to the duration: -1 gives a channel, -2 a series, and 0 or more a movie, as
    // with EPISODE and 5400.
    const KindCase cases[] = {
        {"movie", -1, "MOVIE"},   {"Series", 0, "SERIES"}, {"CHANNEL", -2, "CHANNEL"},
        {"", -2, "SERIES"},       {"VOD", -1, "CHANNEL"},  {"", 0, "MOVIE"},
        {"EPISODE", 5400, "MOVIE"},
    };
    for (const KindCase &entry : cases)
        EXPECT_EQ(FavoriteLabels::itemKindOf(rowOf(entry)), QString::fromLatin1(entry.kind))
            << entry.itemType << " " << entry.duration;
}

TEST(FavoriteLabels, VirtualGroupsReadAsWordsAndOthersStayAsTheyAre)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    EXPECT_EQ(FavoriteLabels::favoriteGroupLabel(QStringLiteral("__favorite_virtual_my_list__")), texts.myList());
    EXPECT_EQ(FavoriteLabels::favoriteGroupLabel(QStringLiteral("__favorite_virtual_series__")), texts.navSeriesLabel());
    EXPECT_EQ(FavoriteLabels::favoriteGroupLabel(QStringLiteral("FR | Sport")), QStringLiteral("FR | Sport"));
}

TEST(FavoriteLabels, LiveGroupsSayWhenNoSourceHasTheChannelAndAreShownCleaned)
{
    // The same marker reads as "my list" in the general label, but here it means that no source
    // has the channel.
    EXPECT_EQ(FavoriteLabels::liveChannelGroupLabel(QStringLiteral("__favorite_virtual_my_list__")),
              AppTexts::instance().table().favoriteChannelNotInSources());
    // A leading country tag is cut in both spellings. "|FR|" stays whole because cutting it would
    // leave an empty label.
    const struct {
        const char *group;
        const char *label;
    } cases[] = {{"FR| Sport", "Sport"}, {"|FR| News", "News"}, {"|FR|", "|FR|"}, {"Cinema", "Cinema"}};
    for (const auto &entry : cases)
        EXPECT_EQ(FavoriteLabels::liveChannelGroupLabel(QString::fromLatin1(entry.group)), QString::fromLatin1(entry.label))
            << entry.group;
}
