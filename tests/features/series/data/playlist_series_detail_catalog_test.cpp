// The series page's state over the real playlist layer: an Xtream series stored without its seasons
// gets them from its portal when its page opens, without doubling them later; a series of a playlist
// file asks nobody.
#include "features/series/data/playlist_series_detail_catalog.h"

#include "features/series/data/series_lookups.h"

#include "features/playlist/data/queries/catalog_fixture.h"

#include <atomic>

namespace {

// One season with two episodes, enough to show rows being doubled if a second opening stored them
// again.
constexpr const char *kSeriesInfo = R"({"info":{"name":"Lost","plot":"Survivors.","cover":"http://img/lost.png"},
    "seasons":[{"season_number":1,"name":"Season 1"}],
    "episodes":{"1":[{"id":"9001","episode_num":1,"title":"Pilot","container_extension":"mkv"},
                     {"id":"9002","episode_num":2,"title":"Tabula Rasa","container_extension":"mkv"}]}})";

// Stores series of either source type and opens their page state, while a scripted portal counts
// how often it is asked for the series' details.
class SeriesOnDemandTest : public CatalogTest {
protected:
    SeriesOnDemandTest()
    {
        provider.on("GET", "/player_api.php", [this](const httplib::Request &request, httplib::Response &response) {
            // Only the details of series 701 are answered and counted; any other call to the
            // portal gets an empty list, so it cannot supply seasons by accident.
            if (request.get_param_value("action") == "get_series_info" && request.get_param_value("series_id") == "701") {
                ++infoCalls;
                response.set_content(kSeriesInfo, "application/json");
                return;
            }
            response.set_content("[]", "application/json");
        });
    }
    // Writes the playlist and its series in one job, since the series row needs the playlist's new
    // id. Only an XTREAM source gets a user name and password.
    qint64 storedSeries(const QString &type, const QString &name, std::optional<QString> xtreamId)
    {
        auto job = [=, this](DbSession &s) {
            PlaylistsCompanion source = PlaylistsCompanion::insert(profileId, QStringLiteral("Source"), provider.url(QStringLiteral("/")).toString(), type);
            if (type == QLatin1String("XTREAM")) {
                source.username = std::optional<QString>(QStringLiteral("u"));
                source.password = std::optional<QString>(QStringLiteral("p"));
            }
            SeriesCompanion values = SeriesCompanion::insert(profileId, s.insert(source), name);
            values.xtreamId = xtreamId;
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }
    // The id must belong to a stored series, as the row is dereferenced unchecked. Loading is
    // awaited before the state is handed back, so its seasons and episodes can be read at once.
    std::unique_ptr<SeriesDetailState> open(qint64 seriesId)
    {
        const std::optional<SeriesData> row = ::waitFor(lookups.getSeriesById(seriesId));
        auto state = std::make_unique<SeriesDetailState>(lookups, catalog, SeriesDetailRequest{*row, profileId});
        ::waitFor(state->load());
        return state;
    }

    SeriesLookups lookups{*db};
    PlaylistSeriesDetailCatalog catalog{*repository};
    // Atomic because the server's handler raises it while the test reads it.
    std::atomic<int> infoCalls = 0;
};

} // namespace

TEST_F(SeriesOnDemandTest, AnXtreamSeriesWithoutEpisodesGetsItsSeasonsFromThePortal)
{
    const qint64 lost = storedSeries(QStringLiteral("XTREAM"), QStringLiteral("Lost"), QStringLiteral("701"));
    const std::unique_ptr<SeriesDetailState> state = open(lost);
    // The series was stored without seasons, so whatever shows here came from the portal during
    // the load.
    ASSERT_EQ(state->seasons().size(), 1u);
    EXPECT_EQ(state->seasons().front().seasonNumber, 1);
    ASSERT_EQ(state->episodes().size(), 2u);
    EXPECT_EQ(state->episodes()[0].name, QStringLiteral("Pilot"));
    EXPECT_EQ(infoCalls.load(), 1);

    // Stored now: opening the page again keeps one row per episode.
    const std::unique_ptr<SeriesDetailState> again = open(lost);
    // Row counts are compared, not portal calls: the rule is that stored episodes are never
    // doubled, whether or not the portal is asked again.
    EXPECT_EQ(again->seasons().size(), 1u);
    EXPECT_EQ(again->episodes().size(), 2u);
}

TEST_F(SeriesOnDemandTest, ASeriesOfAPlaylistFileAsksNobody)
{
    // It carries the same id 701 that the portal would answer for, so only the source type can
    // keep the page from asking.
    const qint64 file = storedSeries(QStringLiteral("M3U"), QStringLiteral("Lost"), QStringLiteral("701"));
    EXPECT_TRUE(open(file)->seasons().empty());
    EXPECT_EQ(infoCalls.load(), 0);
    // Stricter than the counter, which sees detail requests for 701 only: no call of any kind may
    // reach the portal.
    EXPECT_EQ(provider.requestsTo("/player_api.php").size(), 0u);
}
