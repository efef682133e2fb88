/*
 * Checks the step between a screen and the download manager: naming the file, finding the title's
 * existing row, asking before a replacement, and reporting the outcome to the view. The fixture
 * joins a real trigger to the test database, repository and manager, with a view that records what
 * it is shown and answers questions from a flag. Tests start a film, an episode or a season, then
 * look at the outcome, the view's messages, the stored row and the file. Rows are looked up by
 * canonical id, item type and profile, because a replacement gets a new row id.
 */
#include "features/downloads/data/download_trigger.h"

#include "features/catalog_v2/data/catalog_v2_playback_resolver.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/downloads/download_manager_fixture.h"
#include "features/media_tab/sensitive_titles.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Records the trigger's calls in place of a screen. With replace left false, each replace question
// is refused, so a test that expects a start also shows that no question stood in its way.
class RecordingView final : public DownloadTriggerView {
public:
    bool isMounted() const override { return mounted; }
    QCoro::Task<bool> confirmReplace(DownloadItem existing, std::optional<QString>) override
    {
        asked.append(existing.id);
        co_return replace;
    }
    void showDownloadAdded(const QString &title) override { messages << QStringLiteral("added:") + title; }
    void showUnableToStart() override { messages << QStringLiteral("unable"); }
    void showInsufficientStorage() override { messages << QStringLiteral("storage"); }

    bool mounted = true;
    bool replace = false;
    QList<qint64> asked;
    QStringList messages;
};

class DownloadTriggerTest : public DownloadManagerTest {
protected:
    // The manager is initialised before the test body runs, so each test can trigger a download at
    // once.
    DownloadTriggerTest() { ::waitFor(manager.init()); }

    // Reads the row afresh, so changes made with execute() beforehand are in it. The row must
    // exist, as the result is dereferenced directly.
    EpisodesData episodeRow(qint64 id)
    {
        auto job = [id](DbSession &s) { return *s.selectOne<EpisodesTable>(QStringLiteral("WHERE id = ?"), {id}); };
        return ::waitFor(db->read(std::move(job)));
    }
    SeriesData seriesRow(qint64 id)
    {
        auto job = [id](DbSession &s) { return *s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {id}); };
        return ::waitFor(db->read(std::move(job)));
    }
    // A film of the clip server with TMDB id 603, stored as "tmdb:603".
    Channel dune() const
    {
        Channel film;
        film.name = QStringLiteral("Dune");
        film.itemType = QStringLiteral("MOVIE");
        film.streamUrl = clip.url().toString();
        film.tmdbId = QStringLiteral("603");
        return film;
    }

    RecordingView view;
    // No playback API is given: the tests that use this trigger download straight from the clip
    // server's addresses. The profile id is read through this at each call.
    DownloadTrigger trigger{DownloadTrigger::Services{.database = *db,
                                                      .repository = repository,
                                                      .manager = manager,
                                                      .activeProfileId = [this] { return profileId; },
                                                      .backendProfileId = [] { return std::optional<QString>(); },
                                                      .userAgent = [] { return QStringLiteral("OrvikAgent"); }}};
};

} // namespace

TEST(DownloadTriggerNames, ExtensionsAndFileBases)
{
    // The query is cut off before the extension is looked for, so "12.mp4?token=a.b" gives "mp4"
    // and not "b". An unknown, empty or absent extension becomes "mkv", and a known one keeps its
    // case, as "MKV" shows.
    const struct {
        const char *url;
        const char *extension;
    } cases[] = {
        {"http://p/movie/u/p/12.mp4?token=a.b", "mp4"}, {"http://p/live/stream.m3u8", "m3u8"},
        {"http://p/a.webmxx", "mkv"},                  {"http://p/a.", "mkv"},
        {"http://p/noext", "mkv"},                     {"http://p/Film.MKV", "MKV"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DownloadTrigger::extensionFor(QString::fromLatin1(c.url)), QString::fromLatin1(c.extension)) << c.url;

    EXPECT_EQ(DownloadTrigger::movieFileBase(QStringLiteral("Dune"), QStringLiteral("4K")), QStringLiteral("Dune_4K"));
    EXPECT_EQ(DownloadTrigger::movieFileBase(QStringLiteral("Dune"), QStringLiteral("")), QStringLiteral("Dune"));
    EXPECT_EQ(DownloadTrigger::episodeFileBase(1, 3, QStringLiteral("Pilot")), QStringLiteral("S1E3_Pilot"));
    DownloadItem failed;
    failed.id = 12;
    failed.filename = QStringLiteral("S1E3_Pilot-12.mp4");
    // Takes off both the extension and the "-12" that is the row's own id. Otherwise a retry,
    // which adds its new id, would pile up suffixes such as "S1E3_Pilot-12-13".
    EXPECT_EQ(DownloadTrigger::retryFileBase(failed), QStringLiteral("S1E3_Pilot"));
}

TEST_F(DownloadTriggerTest, AnEpisodeDownloadsIntoItsSeriesFolderWithTheConfiguredAgent)
{
    const qint64 series = addSeries(QStringLiteral("Dark"), QStringLiteral("1399"));
    const qint64 season = addSeason(series, 1);
    const qint64 episode = addEpisode(series, season, 3, clip.url().toString());
    // Done before episodeRow() reads the episode, so the trigger sees "Pilot" for both the message
    // and the file name.
    execute(QStringLiteral("UPDATE episodes SET name = 'Pilot' WHERE id = ?"), {episode});

    EXPECT_EQ(::waitFor(trigger.triggerEpisodeDownload(view, episodeRow(episode), 1, seriesRow(series))),
              DownloadTriggerOutcome::started);
    EXPECT_EQ(view.messages, QStringList({"added:Pilot"}));
    // The identity is built from the series' TMDB id 1399, the season number 1 passed to the
    // trigger and the episode number 3.
    const std::optional<DownloadItem> item = ::waitFor(repository.findByCanonical(
        QStringLiteral("series_tmdb:1399:S1E3"), QStringLiteral("EPISODE"), profileId));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->relativeDirectory, QStringLiteral("downloads/profile_%1/series/Dark").arg(profileId));
    // The row's id is part of the file name, so the expected name can only be built once the row
    // has been read.
    EXPECT_EQ(item->filename, QStringLiteral("S1E3_Pilot-%1.mkv").arg(item->id));
    EXPECT_EQ(item->seriesCanonicalId, QStringLiteral("series_tmdb:1399"));
    ASSERT_TRUE(waitForStatus(item->id, DownloadStatus::completed));
    EXPECT_EQ(clip.server().requestsTo(ClipServer::kPath).front().header("User-Agent"), "OrvikAgent");

    // The episode is already complete, so the trigger asks about its row; the view refuses, and
    // the stored file must stay as it was.
    EXPECT_EQ(::waitFor(trigger.triggerEpisodeDownload(view, episodeRow(episode), 1, seriesRow(series))),
              DownloadTriggerOutcome::notStarted);
    EXPECT_EQ(view.asked, QList<qint64>({item->id}));
    EXPECT_EQ(fileOf(*row(item->id)), clip.body());
}

TEST_F(DownloadTriggerTest, ASeasonStopsAtTheFirstRefusalForLackOfSpace)
{
    const qint64 series = addSeries(QStringLiteral("Dark"));
    const qint64 season = addSeason(series, 1);
    QList<EpisodesData> episodes;
    // The added query gives each episode an address of its own on the same clip.
    for (int number = 1; number <= 3; ++number)
        episodes << episodeRow(addEpisode(series, season, number, clip.url().toString() + QStringLiteral("?e=%1").arg(number)));
    // Leaves 1024 bytes free, too little for the first episode already.
    probe.space = DownloadVolumeSpace{1024};

    const QList<DownloadTriggerOutcome> outcomes =
        ::waitFor(trigger.triggerSeasonDownload(view, episodes, 1, seriesRow(series)));
    // One outcome for three episodes: the loop ended at the first refusal instead of trying the
    // others, so the view shows one message. The refusal also leaves no row behind.
    EXPECT_EQ(outcomes, QList<DownloadTriggerOutcome>({DownloadTriggerOutcome::insufficientStorage}));
    EXPECT_EQ(view.messages, QStringList({"storage"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM downloads")), 0);
}

TEST_F(DownloadTriggerTest, ARetryReplacesTheFailedRowUnderTheSameIdentityAndFolder)
{
    // The clip server breaks the transfer off, which gives the test the failed row that a retry
    // needs.
    clip.cutAfter(10, 100);
    const Channel film = dune();
    EXPECT_EQ(::waitFor(trigger.triggerMovieDownload(film, view)), DownloadTriggerOutcome::started);
    const DownloadItem first = *::waitFor(repository.findByCanonical(QStringLiteral("tmdb:603"), QStringLiteral("MOVIE"), profileId));
    ASSERT_TRUE(waitForStatus(first.id, DownloadStatus::failed));

    // Lifted before the retry, or the new transfer would be cut in the same way.
    clip.cutAfter(0, 0);
    EXPECT_EQ(::waitFor(trigger.retryFailedDownload(view, *row(first.id))), DownloadTriggerOutcome::started);
    const DownloadItem retried = *::waitFor(repository.findByCanonical(QStringLiteral("tmdb:603"), QStringLiteral("MOVIE"), profileId));
    // A retry does not reuse the row: the new one has its own id, and the file name
    // "Dune-<id>.mkv" carries that id and not the old one as well.
    EXPECT_NE(retried.id, first.id);
    EXPECT_EQ(retried.relativeDirectory, first.relativeDirectory);
    EXPECT_EQ(retried.filename, QStringLiteral("Dune-%1.mkv").arg(retried.id));
    ASSERT_TRUE(waitForStatus(retried.id, DownloadStatus::completed));
    // Only the state of the row differs from the retry above: a completed download is not started
    // again by this path.
    EXPECT_EQ(::waitFor(trigger.retryFailedDownload(view, *row(retried.id))), DownloadTriggerOutcome::notStarted);
}

TEST_F(DownloadTriggerTest, ACatalogueVersionIsFetchedFromThePlayAddressOfTheProfileItWasListedFor)
{
    // The path names the profile and stream of the version chosen below. The trigger's own backend
    // profile is "active-profile", so using that one would miss this handler.
    const std::string listedPath = "/api/catalog/v2/listed-profile/streams/s7/play-url";
    // Plays the catalogue's backend: it answers with the clip's address, so the download comes
    // back to the same server, and with a Referer that must be sent along with the download
    // request.
    clip.server().on("POST", listedPath, [this](const httplib::Request &, httplib::Response &response) {
        const QJsonObject answer{{"playUrl", clip.url().toString()}, {"headers", QJsonObject{{"Referer", "http://portal.test/"}}}};
        response.set_content(QJsonDocument(answer).toJson().toStdString(), "application/json");
    });
    HttpClientOptions options;
    options.baseUrl = clip.server().url(QStringLiteral("/api")).toString();
    // Client, repository, playback API and trigger each build on the one before, so they are
    // declared in this order and destroyed in reverse.
    HttpClient client(std::make_shared<HttpTransport>(), options);
    CatalogV2Repository catalogue(client, clock);
    CatalogV2RepositoryPlaybackApi playUrls(catalogue);
    DownloadTrigger catalogueTrigger{DownloadTrigger::Services{.database = *db,
                                                               .repository = repository,
                                                               .manager = manager,
                                                               .playback = &playUrls,
                                                               .activeProfileId = [this] { return profileId; },
                                                               .backendProfileId = [] { return std::optional<QString>(QStringLiteral("active-profile")); },
                                                               .userAgent = [] { return QStringLiteral("OrvikAgent"); }}};
    Channel film;
    film.name = QStringLiteral("Orvik Nights");
    film.itemType = QStringLiteral("MOVIE");
    film.streamUrl = QStringLiteral("catalog-v2://stream/s1");
    film.tmdbId = QStringLiteral("603");
    // The version differs from the film in its stream, s7 against s1, so the request shows which
    // was used. The spaces around the profile id have to be trimmed for the path to match.
    const MovieVersion version{.streamUrl = QStringLiteral("catalog-v2://stream/s7"),
                               .resolution = QStringLiteral("4K"),
                               .catalogProfileId = QStringLiteral(" listed-profile ")};

    EXPECT_EQ(::waitFor(catalogueTrigger.triggerMovieDownload(film, view, version)), DownloadTriggerOutcome::started);
    const DownloadItem item = *::waitFor(repository.findByCanonical(QStringLiteral("tmdb:603"), QStringLiteral("MOVIE"), profileId));
    // The row keeps the catalogue address and not the play address it was resolved to.
    EXPECT_EQ(item.remoteUrl, QStringLiteral("catalog-v2://stream/s7"));
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed));
    // The whole download asks for the play address once.
    EXPECT_EQ(clip.server().requestsTo(listedPath).size(), 1u);
    EXPECT_EQ(clip.server().requestsTo(ClipServer::kPath).front().header("Referer"), "http://portal.test/");
    EXPECT_EQ(fileOf(item), clip.body());
}

// A completed download whose file went behind the player's back has nothing left to keep: it is
// downloaded again in its place without the replace question, from the film page or from the notice
// that says the file is missing; one whose file is there is not.
TEST_F(DownloadTriggerTest, ADownloadWhoseFileIsGoneIsDownloadedAgainWithoutAskingToReplaceIt)
{
    const Channel film = dune();
    ASSERT_EQ(::waitFor(trigger.triggerMovieDownload(film, view)), DownloadTriggerOutcome::started);
    // Looks the row up by its identity each time, since every replacement changes its id.
    const auto stored = [&] { return *::waitFor(repository.findByCanonical(QStringLiteral("tmdb:603"), QStringLiteral("MOVIE"), profileId)); };
    const DownloadItem first = stored();
    ASSERT_TRUE(waitForStatus(first.id, DownloadStatus::completed));
    EXPECT_EQ(::waitFor(trigger.downloadMissingFileAgain(view, *row(first.id))), DownloadTriggerOutcome::notStarted)
        << "its file is there";

    // Removes the file alone; the row still says completed, so the trigger has to look at the disk
    // to notice.
    ASSERT_TRUE(QFile::remove(*manager.resolveFullPath(*row(first.id))));
    EXPECT_EQ(::waitFor(trigger.downloadMissingFileAgain(view, *row(first.id))), DownloadTriggerOutcome::started);
    const DownloadItem again = stored();
    EXPECT_NE(again.id, first.id);
    ASSERT_TRUE(waitForStatus(again.id, DownloadStatus::completed));
    EXPECT_EQ(fileOf(*row(again.id)), clip.body());

    ASSERT_TRUE(QFile::remove(*manager.resolveFullPath(*row(again.id))));
    EXPECT_EQ(::waitFor(trigger.triggerMovieDownload(film, view)), DownloadTriggerOutcome::started);
    // The film page's own path must not ask either. The view would have refused, so a question
    // would also have prevented the start.
    EXPECT_TRUE(view.asked.isEmpty()) << "nothing was left to replace";
    ASSERT_TRUE(waitForStatus(stored().id, DownloadStatus::completed));
    // Three downloads of the film leave one row, as each new one took the place of the one before.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM downloads")), 1);
}

// A download outlives its row (a source removed, or a film that left its list): it keeps the category of
// its film or series, so the locks still leave it out and ask for the PIN before it plays.
TEST_F(DownloadTriggerTest, ADownloadKeepsItsTitlesCategoryForTheLocksOnceItsRowIsGone)
{
    Channel film = dune();
    // The film's category comes from the Channel handed to the trigger, while the episode's comes
    // from its series row, which is why that one is set in the database before seriesRow() reads
    // it.
    film.group = QStringLiteral("Adultes +18");
    ASSERT_EQ(::waitFor(trigger.triggerMovieDownload(film, view)), DownloadTriggerOutcome::started);
    const qint64 series = addSeries(QStringLiteral("Velvet Room"));
    execute(QStringLiteral("UPDATE series SET group_title = 'XXX' WHERE id = ?"), {series});
    const qint64 episode = addEpisode(series, addSeason(series, 1), 1, clip.url().toString() + QStringLiteral("?e=1"));
    ASSERT_EQ(::waitFor(trigger.triggerEpisodeDownload(view, episodeRow(episode), 1, seriesRow(series))), DownloadTriggerOutcome::started);
    // Only the series has to go: dune() builds the film in memory and this test never stores it in
    // a list.
    execute(QStringLiteral("DELETE FROM series"));

    auto read = [](DbSession &s) { return s.select<DownloadsTable>(QStringLiteral("ORDER BY id")); };
    const std::vector<DownloadRow> rows = ::waitFor(db->read(std::move(read)));
    ASSERT_EQ(rows.size(), 2u);
    // The rows are ordered by id, so index 0 is the film and index 1 the episode. The titles are
    // built from the download rows alone.
    const QList<Channel> titles{DownloadItem::fromRow(rows.at(0)).channelTitle(), DownloadItem::fromRow(rows.at(1)).channelTitle()};
    // Both indexes must come back, so each category was found on the download itself.
    EXPECT_EQ(::waitFor(sensitiveTitleIndexes(*db, profileId, titles)), QSet<int>({0, 1}));
}
