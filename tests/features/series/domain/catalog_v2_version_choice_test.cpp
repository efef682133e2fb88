/*
 * Checks how the streams of an episode or a series become entries of a version picker, and when a
 * picker is offered at all. An entry carries its index in the list, which is how a pick finds its
 * stream again. A choice exists from two streams up and marks the one in use, falling back to the
 * first. The versions of a series are gathered from the streams of its episodes across seasons,
 * one for each parent stream, and then go through the same kind of choice.
 */
#include "features/series/domain/catalog_v2_version_choice.h"

#include <gtest/gtest.h>

namespace {

// The source name and raw title are derived from the two ids, so an expected label such as "Portal
// p1" tells which stream it came from.
CatalogV2EpisodeStreamSummary stream(const QString &providerEpisodeId, const QString &parent)
{
    CatalogV2EpisodeStreamSummary summary;
    summary.providerEpisodeId = providerEpisodeId;
    summary.parentStreamId = parent;
    summary.sourceName = QStringLiteral("Portal ") + parent;
    summary.rawTitle = QStringLiteral("raw ") + providerEpisodeId;
    return summary;
}

// The season and episode numbers are fixed at 1 and 4, which the title test reads back as S01E04.
// An empty current stands for an episode that names no stream of its own.
CatalogV2EpisodeView episodeWith(QList<CatalogV2EpisodeStreamSummary> streams, std::optional<QString> current)
{
    CatalogV2EpisodeView episode;
    episode.seasonNumber = 1;
    episode.episodeNumber = 4;
    episode.streams = std::move(streams);
    episode.providerEpisodeId = std::move(current);
    return episode;
}

} // namespace

TEST(CatalogV2VersionChoiceTest, AnEntryNamesItsStreamAndMapsBackByItsIndex)
{
    CatalogV2EpisodeStreamSummary full = stream(QStringLiteral("e1"), QStringLiteral("p1"));
    full.parentName = QStringLiteral("Dark FHD");
    full.categoryName = QStringLiteral("Séries");
    full.language = QStringLiteral("fr");
    full.containerExt = QStringLiteral("mkv");
    full.quality = QStringLiteral("1080p");
    // The index 3 is not a position in any list here; it just has to come back unchanged as
    // itemId.
    const SourceOption named = catalogV2VersionOption(full, 3);
    EXPECT_EQ(named.sourceLabel, QStringLiteral("Portal p1"));
    EXPECT_EQ(named.title, QStringLiteral("Dark FHD"));
    // Category, language and container are joined in this order, with the container in capitals.
    // The quality stays out of this text because it has its own field, resolution.
    EXPECT_EQ(named.category, QStringLiteral("Séries · fr · MKV"));
    EXPECT_EQ(named.resolution, QStringLiteral("1080p"));
    EXPECT_EQ(named.streamUrl, QStringLiteral("catalog-v2://episode/providerEpisode:e1"));
    EXPECT_EQ(named.itemId, 3);

    CatalogV2EpisodeStreamSummary bare = stream(QStringLiteral("e2"), QStringLiteral("p2"));
    // The category is present but empty, which must count as missing. With no language or
    // container either, the joined text is empty and has no stray separator.
    bare.categoryName = QStringLiteral("");
    const SourceOption plain = catalogV2VersionOption(bare, 0);
    // Without a parent name the title falls back to the raw title of the stream.
    EXPECT_EQ(plain.title, QStringLiteral("raw e2"));
    EXPECT_EQ(plain.category, QString());
}

TEST(CatalogV2VersionChoiceTest, AnEpisodeAsksOnlyBetweenSeveralStreamsFromTheOneItPlays)
{
    // A single stream leaves nothing to choose, so no choice comes back and the caller can play
    // directly.
    EXPECT_FALSE(selectEpisodeSource(episodeWith({stream(QStringLiteral("e1"), QStringLiteral("p1"))}, QStringLiteral("e1")), QStringLiteral("Dark")));

    const QList<CatalogV2EpisodeStreamSummary> two{stream(QStringLiteral("e1"), QStringLiteral("p1")), stream(QStringLiteral("e2"), QStringLiteral("p2"))};
    const std::optional<CatalogV2VersionChoice> choice = selectEpisodeSource(episodeWith(two, QStringLiteral("e2")), QStringLiteral("Dark"));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->title, QStringLiteral("Dark — S01E04"));
    ASSERT_EQ(choice->options.size(), 2);
    // current is an index into options, not an id: e2 is the second stream, hence 1.
    EXPECT_EQ(choice->current, 1);
    // A current stream the episode does not list marks the first.
    EXPECT_EQ(selectEpisodeSource(episodeWith(two, QStringLiteral("gone")), QStringLiteral("Dark"))->current, 0);
}

TEST(CatalogV2VersionChoiceTest, TheSeriesVersionsAreItsDistinctParentStreamsFirstSeen)
{
    // Across both seasons the parents read p1, p2, p3, p1. The last is already known, so a2 is
    // left out and a1, the first stream seen of p1, stands for that version.
    CatalogV2SeasonView first{1, {episodeWith({stream(QStringLiteral("a1"), QStringLiteral("p1")), stream(QStringLiteral("b1"), QStringLiteral("p2"))}, {})}};
    CatalogV2SeasonView second{2, {episodeWith({stream(QStringLiteral("c1"), QStringLiteral("p3")), stream(QStringLiteral("a2"), QStringLiteral("p1"))}, {})}};
    const QList<CatalogV2EpisodeStreamSummary> versions = catalogV2SeriesVersions({first, second});
    ASSERT_EQ(versions.size(), 3);
    EXPECT_EQ(versions[0].providerEpisodeId, QStringLiteral("a1"));
    EXPECT_EQ(versions[2].parentStreamId, QStringLiteral("p3"));

    // mid(0, 1) keeps just the first version, and one version offers no choice even though it is
    // the current one.
    EXPECT_FALSE(selectSeriesVersion(QStringLiteral("p1"), QStringLiteral("Dark"), versions.mid(0, 1)));
    EXPECT_EQ(selectSeriesVersion(QStringLiteral("p3"), QStringLiteral("Dark"), versions)->current, 2);
    // A series that names no stream marks the first version, as an unlisted current stream does
    // for an episode.
    EXPECT_EQ(selectSeriesVersion(std::nullopt, QStringLiteral("Dark"), versions)->current, 0);
}
