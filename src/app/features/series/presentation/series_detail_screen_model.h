#pragma once

// The state behind SeriesDetailScreen, the page of a series row (of the user's own sources or mirrored
// from the server catalogue): its header (title, plot in the UI language, artwork, year, rating,
// genres; while TMDB is on, TMDB's title, plot and backdrop where the row shown lacks them), its sources, its seasons (named in the UI language) and the episodes of the chosen one with
// their progress, the episode the primary button plays (the one to resume, else the first), and whether
// the series is in "My list" (for a catalogue series, as the catalogue marks it). A catalogue series
// shows the catalogue's own facts: its status, networks and whether TheTVDB is credited, TMDB's trailer
// and cast where the catalogue has none, and plays in the version chosen among the catalogue's.
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/tmdb_metadata.h"
#include "core/providers/provider_watch.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "features/series/presentation/series_episode_list_model.h"
#include "features/series/presentation/series_watched_mark.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

struct CatalogV2SeriesTmdbExtras;
struct SeriesCastMember;
class DownloadRequester;
class VisibleContentRules;
class TmdbDetailsLoader;
class SeriesDetailState;
class SeriesDetailCatalog;
class SeriesLookups;
template <typename T> class AsyncValue;

class SeriesDetailScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_MOC_INCLUDE("features/downloads/presentation/download_requester.h")
    Q_PROPERTY(double seriesId READ seriesId WRITE setSeriesId NOTIFY seriesIdChanged)
    // The season the page opens at (news of that season); below 0 the page chooses.
    Q_PROPERTY(int initialSeasonNumber READ initialSeasonNumber WRITE setInitialSeasonNumber)
    // The immersive layout keeps the opened row's title, plot, artwork and facts in its hero whichever
    // source is shown; the phone page shows those of the source shown.
    Q_PROPERTY(bool heroFromOpenedRow READ heroFromOpenedRow WRITE setHeroFromOpenedRow NOTIFY changed)
    Q_PROPERTY(int status READ status NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString plot READ plot NOTIFY changed)
    Q_PROPERTY(QString backdropUrl READ backdropUrl NOTIFY changed)
    Q_PROPERTY(QString posterUrl READ posterUrl NOTIFY changed)
    Q_PROPERTY(QString titleLogoUrl READ titleLogoUrl NOTIFY changed)
    // Year, rating and genres, each when known.
    Q_PROPERTY(QStringList facts READ facts NOTIFY changed)
    // The genres, also the last of the facts when there are some.
    Q_PROPERTY(QString genres READ genres NOTIFY changed)
    // The immersive hero's facts: maps of `kind` ("rating", "year", "seasons", "resolution", "provider",
    // "status") and `text`, in their order.
    Q_PROPERTY(QVariantList heroMetadata READ heroMetadata NOTIFY changed)
    Q_PROPERTY(QStringList genreNames READ genreNames NOTIFY changed)
    // The creator, status and season count of the series' info row: maps of `kind`, `label` and `value`.
    Q_PROPERTY(QVariantList infoItems READ infoItems NOTIFY changed)
    // A catalogue series' first three networks: maps of `name` and `logoUrl`.
    Q_PROPERTY(QVariantList networks READ networks NOTIFY changed)
    Q_PROPERTY(bool creditsTheTvdb READ creditsTheTvdb NOTIFY changed)
    // A catalogue series' category, over its title; empty for any other series.
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY changed)
    // Records of `name`, `character` and `photoUrl`, in billing order. A catalogue series lists the
    // catalogue's people, else its row's, else TMDB's.
    Q_PROPERTY(QVariantList cast READ cast NOTIFY changed)
    // Records of `id`, `name`, `airDate` (day/month/year, empty when unknown) and `release`.
    Q_PROPERTY(QVariantList seasons READ seasons NOTIFY changed)
    Q_PROPERTY(int seasonIndex READ seasonIndex NOTIFY changed)
    Q_PROPERTY(SeriesEpisodeListModel *episodes READ episodes CONSTANT)
    Q_PROPERTY(int episodeIndex READ episodeIndex NOTIFY changed)
    // The episode chosen is the one to resume.
    Q_PROPERTY(bool resuming READ resuming NOTIFY changed)
    // "S1 E2" of the episode chosen.
    Q_PROPERTY(QString episodeCode READ episodeCode NOTIFY changed)
    // Records of `id` and `label`; a single source lists none.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
    Q_PROPERTY(int sourceIndex READ sourceIndex NOTIFY changed)
    // The same sources as the version picker takes them (maps of SourceOption), and the one shown.
    Q_PROPERTY(QVariantList sourceOptions READ sourceOptions NOTIFY changed)
    Q_PROPERTY(QVariantMap currentSourceOption READ currentSourceOption NOTIFY changed)
    // The source picker's heading: the opened row's TMDB title, else its name.
    Q_PROPERTY(QString sourcePickerTitle READ sourcePickerTitle NOTIFY changed)
    // The opened row mirrors a series of the server catalogue.
    Q_PROPERTY(bool catalogueSeries READ catalogueSeries NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)
    // The series' details are being completed from TMDB, for at most 3 s.
    Q_PROPERTY(bool warmingUp READ warmingUp NOTIFY warmingUpChanged)
    // The opened row's watched mark.
    Q_PROPERTY(SeriesWatchedMark *watchedMark READ watchedMark CONSTANT)
    // A catalogue series' versions (maps of SourceOption) when it has several, the one it plays in, and
    // whether that is another than its primary one.
    Q_PROPERTY(QVariantList versionOptions READ versionOptions NOTIFY changed)
    Q_PROPERTY(QVariantMap currentVersionOption READ currentVersionOption NOTIFY changed)
    Q_PROPERTY(bool alternateVersionActive READ alternateVersionActive NOTIFY changed)
    // The opened row's trailer key, trimmed; TMDB may give it once the page shows. A catalogue series'
    // is the catalogue's, else its row's, else TMDB's.
    Q_PROPERTY(QString trailerKey READ trailerKey NOTIFY changed)
    // The opened row's; the page's similar titles are TMDB's recommendations for it.
    Q_PROPERTY(QString tmdbId READ tmdbId NOTIFY changed)

public:
    // Locked: a series of a locked category whose PIN was not given; the page shows nothing of it.
    enum Status { Loading, Ready, NoSeasons, Failed, Locked };
    Q_ENUM(Status)

    explicit SeriesDetailScreenModel(QObject *parent = nullptr);
    ~SeriesDetailScreenModel() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void classBegin() override {}
    void componentComplete() override
    {
        m_complete = true;
        reload();
    }

    double seriesId() const { return double(m_seriesId); }
    void setSeriesId(double id);
    int initialSeasonNumber() const { return m_initialSeasonNumber; }
    void setInitialSeasonNumber(int season) { m_initialSeasonNumber = season; }
    bool heroFromOpenedRow() const { return m_heroFromOpenedRow; }
    void setHeroFromOpenedRow(bool opened);
    int status() const { return m_status; }
    QString title() const;
    QString plot() const;
    QString backdropUrl() const;
    QString posterUrl() const;
    QString titleLogoUrl() const;
    QStringList facts() const;
    QString genres() const;
    QVariantList heroMetadata() const;
    QStringList genreNames() const;
    QVariantList infoItems() const;
    QVariantList networks() const;
    bool creditsTheTvdb() const;
    QString categoryName() const { return m_catalogView ? m_catalogView->groupTitle.trimmed() : QString(); }
    QVariantList cast() const;
    QVariantList seasons() const;
    int seasonIndex() const;
    SeriesEpisodeListModel *episodes() { return &m_episodes; }
    int episodeIndex() const;
    bool resuming() const;
    QString episodeCode() const;
    QVariantList sources() const;
    int sourceIndex() const;
    QVariantList sourceOptions() const;
    QVariantMap currentSourceOption() const;
    QString sourcePickerTitle() const;
    bool catalogueSeries() const;
    bool favorite() const { return m_favorite; }
    bool warmingUp() const { return m_warmingUp; }
    SeriesWatchedMark *watchedMark() { return &m_watchedMark; }
    QString trailerKey() const;
    QVariantList versionOptions() const;
    QVariantMap currentVersionOption() const;
    bool alternateVersionActive() const;
    QString tmdbId() const { return m_opened ? m_opened->tmdbId.value_or(QString()) : QString(); }

    // Reads the series again: after playback the episode to resume and the progress have moved on.
    Q_INVOKABLE void reload();
    // The trailer plays on `trailerAllowed`, once the series' locks let it.
    Q_INVOKABLE void requestTrailer();
    Q_INVOKABLE void selectSeason(int index);
    Q_INVOKABLE void selectEpisode(int index);
    // Plays the episode of that row, or with -1 the one chosen.
    Q_INVOKABLE void play(int index);
    // The play request of an episode card or the primary button (row -1): with several sources (looked
    // for again while there is one) asks which one plays it through sourceChoiceRequested, else plays.
    // A request while another one looks for the sources or switches to one does nothing.
    Q_INVOKABLE void requestPlay(int index);
    // The source button: that source becomes the one shown, at the season the page opens a source at.
    Q_INVOKABLE void selectSource(int index);
    // Plays the episode of that row (-1: the one chosen) from the source of that series row id: the
    // source shown becomes that one first; a source that lacks the episode is said and nothing plays.
    Q_INVOKABLE void playFromSource(double seriesId, int index);
    Q_INVOKABLE void toggleFavorite();
    // The series plays in the version at that index of versionOptions from now on.
    Q_INVOKABLE void chooseSeriesVersion(int versionIndex);
    // Plays the episode of that row from the stream at that index of the episode's versions, as
    // episodeVersionChoiceRequested offered them; that stream's version becomes the series'.
    Q_INVOKABLE void playEpisodeVersion(int index, int streamIndex);
    // Downloads the episode of that row, or every episode of the season shown, of the source shown.
    Q_INVOKABLE void downloadEpisode(DownloadRequester *requester, int index);
    // The canonical ids the episode's download may be stored under, strongest first.
    Q_INVOKABLE QStringList episodeDownloadCandidates(int index) const;
    // The question asked before the season shown is downloaded whole: its name, then how many episodes
    // and how long they last together, when their lengths are known.
    Q_INVOKABLE QString seasonDownloadTitle() const;
    Q_INVOKABLE QString seasonDownloadText() const;
    Q_INVOKABLE void downloadSeason(DownloadRequester *requester);
    // "E2 · Title" of that row, the heading of its actions.
    Q_INVOKABLE QString episodeHeading(int index) const;
    // Marks the episode of that row watched, or not watched when it is; says so.
    Q_INVOKABLE void toggleEpisodeWatched(int index);

signals:
    void seriesIdChanged();
    void changed();
    void favoriteChanged();
    void warmingUpChanged();
    // kind: "success", "warning" or "error".
    void noticeRequested(const QString &kind, const QString &text);
    // The series has several sources: the page asks which one plays the episode of that row.
    void sourceChoiceRequested(int index);
    void trailerAllowed();
    // The series stays behind its lock: the page closes.
    void lockedOut();
    // A catalogue episode offered by several streams: the page asks which one plays the episode of that row.
    void episodeVersionChoiceRequested(int index, const QVariantList &options, const QString &title, const QVariantMap &current);

private:
    QCoro::Task<> load(quint64 generation);
    // Whether the page may show `opened`: asked once per series shown, the parental PIN for a locked one.
    QCoro::Task<bool> admit(SeriesData opened);
    // A lock turned on while the page shows a series it now hides closes the page.
    QCoro::Task<> judgeAgain(quint64 generation);
    QCoro::Task<> runTrailerRequest();
    void lockOut();
    // The state being loaded becomes the page's at its first step.
    void installLoadedState();
    QCoro::Task<> readFavorite();
    QCoro::Task<> readCatalogItem(quint64 generation);
    // Fills what the opened row and its episodes lack from TMDB, while TMDB is on, then reads them again;
    // warmingUp holds until then, at most a few seconds.
    void warmUpFromTmdb(quint64 generation);
    QCoro::Task<> warmUpDetails(quint64 generation, TmdbDetailsLoader &tmdb, qint64 id);
    void setWarmingUp(bool warming);
    // The source button shows the source at the season it opens at; playing from it keeps the episode.
    enum class SourceSwitch { toBrowse, toPlay };
    QCoro::Task<bool> switchSource(qint64 seriesId, SourceSwitch purpose);
    QCoro::Task<> switchAndPlay(qint64 seriesId);
    QCoro::Task<> playOrAskSource(int index);
    QCoro::Task<> writeFavorite();
    QCoro::Task<> writeEpisodeWatched(qint64 episodeId, bool watched);
    // A catalogue season is downloaded under the series' row as mirrored from the catalogue now; a
    // failing mirror is said and nothing is asked.
    QCoro::Task<> downloadCatalogueSeason(QPointer<DownloadRequester> requester, QList<EpisodesData> episodes, qint64 seasonNumber,
                                          QString seasonName, CatalogV2SeriesView series);
    // A catalogue series' seasons as the catalogue lists them, with every version of each episode.
    QCoro::Task<> readCatalogueVersions(quint64 generation);
    QList<CatalogV2EpisodeStreamSummary> seriesVersions() const;
    // The version chosen on the page, else the series' primary stream.
    std::optional<QString> seriesVersion() const;
    // The catalogue's episode of that row, in the series' version when it is offered there.
    std::optional<CatalogV2EpisodeView> catalogueEpisode(int index) const;
    // Whether the episode of that row has several versions to ask between.
    bool askEpisodeVersion(int index);
    void playCatalogueEpisode(int index);
    QCoro::Task<> mirrorListedEpisodes(quint64 generation);
    QCoro::Task<> playMirrored(int index, CatalogV2EpisodeView episode);
    void followProgress();
    // Follows the TMDB record of the row shown, while TMDB is on.
    void followEnriched();
    // Follows TMDB's trailer and cast of a catalogue series that the catalogue and its row lack.
    void followTmdbExtras();
    const CatalogV2SeriesTmdbExtras *tmdbExtras() const;
    // A catalogue series' cast and trailer as the catalogue, else the row, gives them.
    QList<SeriesCastMember> catalogueCast() const;
    QString catalogueTrailerKey() const;
    const TmdbMetadata *enriched() const;
    void updateEpisodes(bool sameSeason);
    const SeriesData *shown() const;
    const SeriesData *heroRow() const;
    qint64 shownSeasonNumber() const;
    // The selected season's name in the UI language; empty without one.
    QString shownSeasonName() const;
    qint64 profileId() const;
    QString languageCode() const;

    ProviderContainer *m_container = nullptr;
    qint64 m_seriesId = 0;
    quint64 m_generation = 0;
    bool m_complete = false;
    int m_status = Loading;
    std::optional<SeriesData> m_opened;
    // The series that passed its locks for this page.
    std::optional<qint64> m_admittedId;
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    // The catalogue's copy of the opened series, else the view its mirrored row gives; none for a
    // series of the user's own sources.
    std::optional<CatalogV2SeriesView> m_catalogView;
    std::optional<QList<CatalogV2SeasonView>> m_catalogSeasons;
    // The parent stream id of the version picked on this page.
    std::optional<QString> m_seriesVersion;
    std::optional<CatalogV2EpisodeView> m_versionAsked;
    // The catalogue's listing was mirrored for a series row without seasons.
    bool m_listingMirrored = false;
    std::unique_ptr<SeriesLookups> m_lookups;
    std::unique_ptr<SeriesDetailCatalog> m_catalog;
    std::unique_ptr<SeriesDetailState> m_state;
    // Read again, the page keeps showing the old state until the new one shows its source.
    std::unique_ptr<SeriesDetailState> m_loadingState;
    std::unique_ptr<ProviderWatch<AsyncValue<QHash<qint64, EpisodeWatchProgressData>>>> m_progress;
    std::optional<qint64> m_progressSeason;
    std::unique_ptr<ProviderWatch<AsyncValue<std::optional<TmdbMetadata>>>> m_enriched;
    // Whether the catalogue's copy of the series was asked for (given or not).
    bool m_catalogItemRead = false;
    std::unique_ptr<ProviderWatch<AsyncValue<std::optional<CatalogV2SeriesTmdbExtras>>>> m_tmdbExtras;
    qint64 m_tmdbExtrasId = 0;
    qint64 m_enrichedId = 0;
    int m_initialSeasonNumber = -1;
    bool m_heroFromOpenedRow = false;
    bool m_favorite = false;
    bool m_warmingUp = false;
    bool m_favoriteWriting = false;
    // A play request is looking for the series' sources or switching to one.
    bool m_playStarting = false;
    SeriesEpisodeListModel m_episodes;
    SeriesWatchedMark m_watchedMark;
};
