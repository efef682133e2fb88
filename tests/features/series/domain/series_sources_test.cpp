/*
 * Checks how several rows of the same series are told apart and which one is played. Labels come
 * from the resolution, then the category, then the position; shared labels are replaced by
 * playlist names or numbered. The picker entries take those labels by row id and carry the id
 * back, so a pick leads to its row. The choice of a playable row depends on episode counts alone
 * and not on labels.
 */
#include "features/series/domain/series_sources.h"

#include "core/utils/string_cleaner.h"

#include <gtest/gtest.h>

namespace {

// playlistId is left at its default here; the test of playlist names sets it on the finished rows.
SeriesData source(qint64 id, const QString &group, const std::optional<QString> &resolution = {})
{
    SeriesData row;
    row.id = id;
    row.groupTitle = group;
    row.resolution = resolution;
    return row;
}

} // namespace

TEST(SeriesSources, LabelsByResolutionThenCategoryNumberingSharedOnes)
{
    // Rows 1 and 3 share "HD" and are numbered among themselves in list order, so row 3 is "HD 2".
    // Row 2 has neither a resolution nor a usable category and takes its position in the list.
    const QHash<qint64, QString> labels = seriesSourceLabels({source(1, QStringLiteral("FR | Séries"), QStringLiteral("HD")),
                                                              source(2, QStringLiteral("Uncategorized")),
                                                              source(3, QStringLiteral("Kids"), QStringLiteral("HD")),
                                                              source(4, QStringLiteral("Kids"))});
    EXPECT_EQ(labels.value(1), "HD 1");
    EXPECT_EQ(labels.value(2), "Source 2");
    EXPECT_EQ(labels.value(3), "HD 2");
    // The exact text is left open because it comes from cleaning the category name; it must just
    // not fall back to the position.
    EXPECT_FALSE(labels.value(4).isEmpty());
    EXPECT_NE(labels.value(4), "Source 4");
}

TEST(SeriesSources, SourcesThatShareALabelAreNamedByTheirSourcesWhereTheNamesTellThemApart)
{
    std::vector<SeriesData> rows{source(1, QStringLiteral("Demo Series")), source(2, QStringLiteral("Demo Series")),
                                 source(3, QStringLiteral("Kids"), QStringLiteral("HD")), source(4, QStringLiteral("Kids"), QStringLiteral("HD"))};
    // Rows 1 and 2 come from different playlists, so the names separate them. Rows 3 and 4 share
    // playlist 12, whose name would leave them alike, so they keep the resolution and get numbers.
    rows[0].playlistId = 10;
    rows[1].playlistId = 11;
    rows[2].playlistId = 12;
    rows[3].playlistId = 12;
    const QHash<qint64, QString> labels = seriesSourceLabels(rows, {{10, QStringLiteral("Demo")}, {11, QStringLiteral(" Demo portal ")}, {12, QStringLiteral("Kids TV")}});
    EXPECT_EQ(labels.value(1), "Demo");
    EXPECT_EQ(labels.value(2), "Demo portal");
    EXPECT_EQ(labels.value(3), "HD 1") << "one source's two rows are numbered";
    EXPECT_EQ(labels.value(4), "HD 2");
}

TEST(SeriesSources, PrefersTheCurrentSourceThenTheFirstWithMostEpisodes)
{
    struct Case {
        qint64 current;
        std::vector<SeriesVariantEpisodeAvailability> sources;
        qint64 chosen;
    };
    // A current source with at least one episode is kept even if another has more, as with 1
    // against 9. Without episodes it gives way to the largest count, the first one winning a tie
    // of 5 and 5. When no source has episodes the current one stays.
    const Case cases[] = {
        {1, {{1, 0}, {2, 12}}, 2},
        {1, {{1, 0}, {2, 5}, {3, 5}}, 2},
        {1, {{1, 0}, {2, 0}}, 1},
        {2, {{1, 9}, {2, 1}}, 2},
        {3, {{1, 2}, {2, 7}, {3, 0}}, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolvePlayableSeriesVariantId(c.current, c.sources), c.chosen) << c.current;
}

TEST(SeriesSources, PickerEntriesCarryLabelNameCategoryAndRowId)
{
    SeriesData hd = source(7, QStringLiteral("FR | Séries"), QStringLiteral("1080p"));
    hd.name = QStringLiteral("Dark");
    SeriesData unlabelled = source(9, QStringLiteral("Uncategorized"));
    unlabelled.name = QStringLiteral("Dark (VO)");
    // The label map leaves out row 9 on purpose, to reach the fallback for a row without a label.
    const std::vector<SourceOption> options = seriesSourceOptions({hd, unlabelled}, {{7, QStringLiteral("1080p")}});
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].sourceLabel, "1080p");
    EXPECT_EQ(options[0].title, "Dark");
    EXPECT_EQ(options[0].category, StringCleaner::cleanCategoryName(QStringLiteral("FR | Séries")));
    EXPECT_EQ(options[0].resolution, "1080p");
    EXPECT_EQ(options[0].itemId, 7);
    // No address is given: the entry stands for a whole series, and itemId says which.
    EXPECT_TRUE(options[0].streamUrl.isEmpty());
    // Without a label of its own: its position in the list.
    EXPECT_EQ(options[1].sourceLabel, "Source 2");
    EXPECT_EQ(options[1].itemId, 9);
    EXPECT_FALSE(options[1].resolution.has_value());
}
