// The episodes of a series' listing as a profile sees them: versions deduplicated, completed from their
// parent stream and hidden by category, the default version chosen, and codes in place of blank titles.
#include "features/catalog_v2/domain/catalog_v2_episode_versions.h"
#include "features/catalog_v2/domain/catalog_v2_season_views.h"

#include <gtest/gtest.h>

namespace {

// The source id is built from the parent's: parent "b" gives "source-b", which the season view
// test reads back. The parent's name is left unset, so a test can see it being filled in.
CatalogV2EpisodeStreamSummary version(const QString &provider, const QString &parent, bool playable = true,
                                      std::optional<QString> category = std::nullopt)
{
    CatalogV2EpisodeStreamSummary stream;
    stream.providerEpisodeId = provider;
    stream.parentStreamId = parent;
    stream.sourceId = QStringLiteral("source-") + parent;
    stream.isPlayable = playable;
    stream.categoryName = std::move(category);
    return stream;
}

CatalogV2StreamSummary parent(const QString &id, const QString &category)
{
    CatalogV2StreamSummary stream;
    stream.streamId = id;
    stream.rawName = QStringLiteral("Parent ") + id;
    // The id is padded with spaces, so the case that hides "cat-a" passes only if ids are trimmed
    // before they are compared.
    stream.categoryId = QStringLiteral(" cat-") + id + QStringLiteral(" ");
    stream.categoryName = category;
    return stream;
}

QStringList providers(const QList<CatalogV2EpisodeStreamSummary> &streams)
{
    QStringList ids;
    for (const CatalogV2EpisodeStreamSummary &stream : streams)
        ids.append(stream.providerEpisodeId);
    return ids;
}

} // namespace

TEST(CatalogV2EpisodeVersions, VisibleVersionsAreDeduplicatedCompletedAndFilteredByCategory)
{
    const QList<CatalogV2StreamSummary> parents{parent(QStringLiteral("a"), QStringLiteral("Adult")), parent(QStringLiteral("b"), QStringLiteral("Drama"))};
    // Six versions over four ids: "1" comes twice, the unplayable one first, and one version has
    // no id at all. Neither the repeat nor the empty id shows up in the expected lists. Version
    // "3" names its own category, Kids, although its parent is in Adult.
    const QList<CatalogV2EpisodeStreamSummary> versions{
        version(QStringLiteral("1"), QStringLiteral("b"), false), version(QStringLiteral("1"), QStringLiteral("b")),
        version(QStringLiteral("2"), QStringLiteral("a")), version(QStringLiteral("3"), QStringLiteral("a"), true, QStringLiteral("Kids")),
        version(QString(), QStringLiteral("b")), version(QStringLiteral("4"), QStringLiteral("b"))};
    struct Case {
        const char *name;
        QSet<QString> hidden;
        bool playableOnly;
        QStringList expected;
    };
    // Hiding " Adult " removes "2", which takes its category name from parent "a", but spares "3",
    // which has its own name. Hiding "cat-a" removes both, because an own name does not replace
    // the parent's category id.
    for (const Case &c : {Case{"nothing hidden", {}, true, {"1", "2", "3", "4"}},
                          Case{"the parent's name hides", {QStringLiteral(" Adult ")}, true, {"1", "3", "4"}},
                          Case{"the parent's id hides its own-named child too", {QStringLiteral("cat-a")}, true, {"1", "4"}},
                          Case{"the first of an id wins", {}, false, {"1", "2", "3", "4"}}}) {
        SCOPED_TRACE(c.name);
        // With playableOnly set, unplayable versions must go before ids are deduplicated. In the
        // other order the unplayable "1" would win over its playable twin and then be dropped, and
        // the id would be lost.
        const QList<CatalogV2EpisodeStreamSummary> visible = CatalogV2EpisodeVersions::visibleEpisodeStreams(versions, c.hidden, parents, c.playableOnly);
        EXPECT_EQ(providers(visible), c.expected);
        // Here the unplayable "1" is allowed and stands first, so it is the one kept of the two.
        if (!c.playableOnly)
            EXPECT_FALSE(visible.first().isPlayable);
    }
    const QList<CatalogV2EpisodeStreamSummary> completed = CatalogV2EpisodeVersions::visibleEpisodeStreams(versions, {}, parents);
    // Index 1 is version "2", whose parent name was unset. Index 2 is version "3", whose own
    // category must not be overwritten with Adult.
    EXPECT_EQ(completed.at(1).parentName, QStringLiteral("Parent a"));
    EXPECT_EQ(completed.at(2).categoryName, QStringLiteral("Kids"));

    // An episode whose single version cannot be played still has that version listed.
    const QList<CatalogV2EpisodeStreamSummary> unplayable{version(QStringLiteral("9"), QStringLiteral("b"), false)};
    EXPECT_EQ(providers(CatalogV2EpisodeVersions::listedEpisodeStreams(unplayable, {}, parents)), QStringList{QStringLiteral("9")});
}

TEST(CatalogV2EpisodeVersions, TheDefaultVersionIsTheNamedOneThenThePreferredParentsThenTheFirst)
{
    const QList<CatalogV2EpisodeStreamSummary> versions{version(QStringLiteral("1"), QStringLiteral("a")), version(QStringLiteral("2"), QStringLiteral("b"))};
    using CatalogV2EpisodeVersions::preferredEpisodeStream;
    // The id asked for wins even though it belongs to "b" and the preferred parent is "a".
    EXPECT_EQ(preferredEpisodeStream(versions, QStringLiteral("a"), QStringLiteral("2"))->providerEpisodeId, QStringLiteral("2"));
    // No version has the id "7", so the choice falls back to the preferred parent "b", which holds
    // version "2".
    EXPECT_EQ(preferredEpisodeStream(versions, QStringLiteral("b"), QStringLiteral("7"))->providerEpisodeId, QStringLiteral("2"));
    EXPECT_EQ(preferredEpisodeStream(versions, std::nullopt)->providerEpisodeId, QStringLiteral("1"));
    // With no versions there is no default, so callers must check the result before they
    // dereference it.
    EXPECT_FALSE(preferredEpisodeStream({}, QStringLiteral("a")));
}

TEST(CatalogV2SeasonViews, HiddenEpisodesLeaveTheirSeasonAndBlankTitlesBecomeCodes)
{
    CatalogV2SeriesView series;
    series.catalogProfileId = QStringLiteral("p1");
    series.catalogItemId = QStringLiteral("series:7");
    series.streams = {parent(QStringLiteral("a"), QStringLiteral("Adult")), parent(QStringLiteral("b"), QStringLiteral("Drama"))};
    CatalogV2Episode first;
    first.episodeId = QStringLiteral(" e5 ");
    first.seasonNumber = 1;
    first.episodeNumber = 5;
    // A title of spaces only counts as blank, so the view shows the code S01E05 instead.
    first.title = QStringLiteral("  ");
    first.streams = {version(QStringLiteral("1"), QStringLiteral("a")), version(QStringLiteral("2"), QStringLiteral("b"))};
    // The copy keeps season 1, episode 5 and the blank title. What matters is its only version,
    // which sits under the Adult parent, so hiding that category leaves it with nothing.
    CatalogV2Episode hidden = first;
    hidden.episodeId = QStringLiteral("e6");
    hidden.streams = {version(QStringLiteral("3"), QStringLiteral("a"))};
    // This episode never had a version. It stays in its season with an empty stream list, unlike
    // one whose versions were all hidden, which is removed.
    CatalogV2Episode late;
    late.episodeId = QStringLiteral("e123");
    late.seasonNumber = 10;
    late.episodeNumber = 123;
    CatalogV2SeriesEpisodesPage page;
    // Season 10 is placed before season 2, and the views are read back in that same order, so
    // seasons are not sorted again. Season 2 loses its only episode and still remains, empty.
    page.seasons = {CatalogV2SeasonEpisodes{1, {first, hidden}}, CatalogV2SeasonEpisodes{10, {late}}, CatalogV2SeasonEpisodes{2, {hidden}}};

    // The last argument names parent "a", whose category is hidden, so the default has to come
    // from what is left: version "2" of "source-b".
    const QList<CatalogV2SeasonView> seasons = catalogV2SeasonViews(page, series, {QStringLiteral("Adult")}, QStringLiteral("a"));
    ASSERT_EQ(seasons.size(), 3);
    ASSERT_EQ(seasons.at(0).episodes.size(), 1);
    const CatalogV2EpisodeView &view = seasons.at(0).episodes.first();
    EXPECT_EQ(view.title, QStringLiteral("S01E05"));
    EXPECT_EQ(view.catalogEpisodeId, QStringLiteral("e5"));
    EXPECT_EQ(view.providerEpisodeId, QStringLiteral("2"));
    EXPECT_EQ(view.sourceId, QStringLiteral("source-b"));
    EXPECT_EQ(view.seriesItemId, QStringLiteral("series:7"));
    // The episode is identified by text only, yet its view must carry a positive number as id.
    EXPECT_GT(view.id, 0);
    // Numbers are padded to two digits but not cut: 1 becomes "01", 10 stays "10" and 123 stays
    // "123".
    EXPECT_EQ(seasons.at(1).episodes.first().title, QStringLiteral("S10E123"));
    EXPECT_TRUE(seasons.at(1).episodes.first().streams.isEmpty());
    EXPECT_TRUE(seasons.at(2).episodes.isEmpty());
}
