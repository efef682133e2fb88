/*
 * Checks the rules that name a download and read its state, on plain values without a database.
 * Movies, episodes and series each have an order of preference among their ids, and the candidate
 * lists hold the usable forms in that same order. The remaining tests cover the choice of a
 * movie's stream, the reading of status texts and the progress share.
 */
#include "features/downloads/domain/canonical_id.h"
#include "features/downloads/domain/download_item.h"

#include <gtest/gtest.h>

namespace {

// An id that is absent, as opposed to text(""), which is present but empty; both must lead to the
// next form.
const std::optional<QString> none;

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

} // namespace

TEST(CanonicalId, MovieFormsGoFromTmdbToSourceIdToAddress)
{
    // The single id is the head of the candidate list: with all three given, tmdb:603 is chosen
    // and the other two follow as fallbacks.
    EXPECT_EQ(CanonicalId::forMovie(text("603"), text("1234"), text("http://p/603.mkv")), "tmdb:603");
    EXPECT_EQ(CanonicalId::candidatesForMovie(text("603"), text("1234"), text("http://p/603.mkv")),
              QStringList({"tmdb:603", "xtream_movie:1234", "url:http://p/603.mkv"}));
    EXPECT_EQ(CanonicalId::forMovie(text(""), text(""), text("http://p/a.mkv")), "url:http://p/a.mkv");
    EXPECT_EQ(CanonicalId::candidatesForMovie(none, none, text("http://p/a.mkv")), QStringList({"url:http://p/a.mkv"}));
    EXPECT_EQ(CanonicalId::forMovie(none, text("77"), text("u")), "xtream_movie:77");
    EXPECT_EQ(CanonicalId::forMovie(none, none, text("http://tv.test/movie/alice/s3cret/881.mkv")), "url:http://tv.test/movie/881.mkv")
        << "an address identity keeps no portal login";
}

TEST(CanonicalId, EpisodeFormsCarryTheSeasonAndEpisodeWhereTheSeriesIdsAreUsed)
{
    const CanonicalId::Episode viaSeriesTmdb{.seasonNumber = 2, .episodeNumber = 5, .seriesTmdbId = text("1399"),
                                             .seriesXtreamId = text("77"), .streamUrl = text("http://p/e.mkv")};
    // Season and episode are written without padding, S2E5 and not S02E05. Stored ids are compared
    // as text, so the form must not change.
    EXPECT_EQ(CanonicalId::forEpisode(viaSeriesTmdb), "series_tmdb:1399:S2E5");
    EXPECT_EQ(CanonicalId::candidatesForEpisode(viaSeriesTmdb),
              QStringList({"series_tmdb:1399:S2E5", "series_xtream:77:S2E5", "url:http://p/e.mkv"}));

    CanonicalId::Episode viaXtream = viaSeriesTmdb;
    viaXtream.seriesTmdbId = none;
    viaXtream.seasonNumber = 10;
    viaXtream.episodeNumber = 12;
    EXPECT_EQ(CanonicalId::forEpisode(viaXtream), "series_xtream:77:S10E12");

    CanonicalId::Episode own = viaSeriesTmdb;
    // The episode's own TMDB id outranks the series' ids and needs no season or episode after it.
    own.episodeTmdbId = text("9001");
    EXPECT_EQ(CanonicalId::forEpisode(own), "episode_tmdb:9001");
    EXPECT_EQ(CanonicalId::candidatesForEpisode(CanonicalId::Episode{.streamUrl = text("u")}), QStringList({"url:u"}));
}

TEST(CanonicalId, SeriesKeysAndTheirNormalisation)
{
    // Names are trimmed, and a blank one gives a fixed key. Either series id goes before the name,
    // TMDB first.
    EXPECT_EQ(CanonicalId::forSeries(text("  Dark  ")), "series_name:Dark");
    EXPECT_EQ(CanonicalId::forSeries(text("   ")), "series_unknown");
    EXPECT_EQ(CanonicalId::forSeries(text("Dark"), text("1"), text("2")), "series_tmdb:1");
    EXPECT_EQ(CanonicalId::forSeries(text("Dark"), none, text("2")), "series_xtream:2");

    // The episode suffix is cut from TMDB and source keys only; a name key keeps its ":S1E2". An
    // address or a blank id gives way to the title, and with a blank title the trimmed address
    // stays.
    const struct {
        std::optional<QString> stored;
        std::optional<QString> title;
        std::optional<QString> key;
    } cases[] = {
        {text("series_tmdb:1399:S1E2"), none, text("series_tmdb:1399")},
        {text("series_xtream:77:S10E3"), none, text("series_xtream:77")},
        {text("series_name:Dark:S1E2"), none, text("series_name:Dark:S1E2")},
        {text("url:http://p/e.mkv"), text("Dark"), text("series_name:Dark")},
        {text(" url:http://p/e.mkv "), text("  "), text("url:http://p/e.mkv")},
        {text("  "), text("Dark"), text("series_name:Dark")},
        {none, text(" "), none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CanonicalId::normalizeSeriesCanonicalId(c.stored, c.title), c.key) << c.stored.value_or("null").toStdString();
}

TEST(MovieDownloadIdentity, ServerCatalogueMoviesDownloadOnlyCatalogueStreams)
{
    // A plain movie takes the requested address as it is, spaces included. Once the movie's own
    // stream is a catalog-v2 one, the request is trimmed and must be a catalog-v2 stream with
    // something after the last slash, or the call throws.
    EXPECT_EQ(MovieDownloadIdentity::resolve(text("http://p/m.mkv"), text("  http://p/m-4k.mkv ")), "  http://p/m-4k.mkv ");
    EXPECT_EQ(MovieDownloadIdentity::resolve(text("catalog-v2://stream/abc"), text(" catalog-v2://stream/def ")),
              "catalog-v2://stream/def");
    EXPECT_THROW(MovieDownloadIdentity::resolve(text("catalog-v2://stream/abc"), text("catalog-v2://stream/")),
                 NonOpaqueCatalogV2MovieVersion);
    EXPECT_THROW(MovieDownloadIdentity::resolve(text("catalog-v2://stream/abc"), text("http://p/m.mkv")),
                 NonOpaqueCatalogV2MovieVersion);
}

TEST(DownloadItem, StatusTextsAndProgress)
{
    // Matching is exact, case included: "Completed" is as unknown as "done", and unknown texts
    // read as queued.
    EXPECT_EQ(DownloadStatusText::fromString("canceled"), DownloadStatus::canceled);
    EXPECT_EQ(DownloadStatusText::fromString("Completed"), DownloadStatus::queued);
    EXPECT_EQ(DownloadStatusText::fromString("done"), DownloadStatus::queued);

    // An unknown or zero size gives 0 rather than a division; 50 of 200 gives 0.25, and 150 of 100
    // is held at 1.
    const struct {
        std::optional<qint64> size;
        qint64 bytes;
        double progress;
    } cases[] = {{std::nullopt, 50, 0.0}, {0, 50, 0.0}, {200, 50, 0.25}, {100, 150, 1.0}};
    for (const auto &c : cases) {
        DownloadItem item;
        item.fileSize = c.size;
        item.bytesDownloaded = c.bytes;
        EXPECT_DOUBLE_EQ(item.progress(), c.progress) << c.bytes;
    }
}
