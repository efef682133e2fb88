#pragma once

// The state behind MovieDetailScreen: the film's detailed row (completed from its Xtream portal and, while
// TMDB is on, by TMDB; see detailedMovieProvider), with TMDB's title, plot and artwork for what the row lacks, its versions across the profile's sources (rows of the same TMDB id outside the hidden
// categories; the page's film, else the first, plays unless another is chosen), whether it is in "My list" and watched, and how far it was played. Play opens the chosen
// version in the player (which offers to resume); the favourite and watched switches write the
// stores and say what they did ("Added to my list", "Marked as watched"), and a failed write is said and
// the stored state read again.
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "core/database/tables/movies_table.h"
#include "core/models/tmdb_metadata.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "core/services/perf_trace.h"
#include "domain/movies/movie_item.h"
#include "features/movies/domain/movie_detail_actions.h"
#include "shared/widgets/sources/source_option.h"

#include <memory>
#include <optional>

class DownloadRequester;
class VisibleContentRules;
struct MovieVersion;

class MovieDetailModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_MOC_INCLUDE("features/downloads/presentation/download_requester.h")
    Q_PROPERTY(double movieId READ movieId WRITE setMovieId NOTIFY movieIdChanged)
    Q_PROPERTY(int status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString overview READ overview NOTIFY changed)
    Q_PROPERTY(QString posterUrl READ posterUrl NOTIFY changed)
    Q_PROPERTY(QString backdropUrl READ backdropUrl NOTIFY changed)
    // The TMDB title logo; empty without one.
    Q_PROPERTY(QString titleLogoUrl READ titleLogoUrl NOTIFY changed)
    Q_PROPERTY(QString ratingText READ ratingText NOTIFY changed)
    // The chips of the desktop page's metadata row, each empty when the row lacks it.
    Q_PROPERTY(double rating READ rating NOTIFY changed)
    Q_PROPERTY(QString yearText READ yearText NOTIFY changed)
    Q_PROPERTY(QString runningTimeText READ runningTimeText NOTIFY changed)
    // The film's length is being measured from its stream, the row having none.
    Q_PROPERTY(bool probingDuration READ probingDuration NOTIFY changed)
    Q_PROPERTY(QString resolution READ resolution NOTIFY changed)
    // The streaming services that carry the film, a JSON list of names.
    Q_PROPERTY(QString providers READ providers NOTIFY changed)
    // At least one chip: without one the row shows nothing, neither director nor providers.
    Q_PROPERTY(bool hasMetadataChips READ hasMetadataChips NOTIFY changed)
    Q_PROPERTY(QStringList genreNames READ genreNames NOTIFY changed)
    Q_PROPERTY(QString director READ director NOTIFY changed)
    // The stored cast, a JSON list of people (MovieCastModel decodes it); empty without one.
    Q_PROPERTY(QString castText READ castText NOTIFY changed)
    // As the row stores it; the page's similar titles are TMDB's recommendations for it.
    Q_PROPERTY(QString tmdbId READ tmdbId NOTIFY changed)
    // The versions to choose from, as the version picker takes them (maps of SourceOption): empty
    // unless another version than the page's own film can play.
    Q_PROPERTY(QVariantList versionOptions READ versionOptions NOTIFY changed)
    Q_PROPERTY(QVariantMap currentVersion READ currentVersion NOTIFY changed)
    Q_PROPERTY(QString currentVersionLabel READ currentVersionLabel NOTIFY changed)
    // More than one version: play asks which one.
    Q_PROPERTY(bool hasVersionChoice READ hasVersionChoice NOTIFY changed)
    // The versions are still being looked for: play waits for them to know whether to ask.
    Q_PROPERTY(bool versionsLoading READ versionsLoading NOTIFY changed)
    // The rows of the "More actions" sheet, in order: "download", "source" (with a version choice) and
    // "toggleWatched".
    Q_PROPERTY(QStringList moreActions READ moreActions NOTIFY changed)
    // Marked live rather than on demand: it plays live, resumes nowhere and has no trailer.
    Q_PROPERTY(bool live READ live NOTIFY changed)
    // The actions beside Play of the desktop and of the phone page, in order (see movie_detail_actions.h).
    Q_PROPERTY(QStringList desktopActions READ desktopActions NOTIFY changed)
    Q_PROPERTY(QStringList phoneActions READ phoneActions NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY marksChanged)
    Q_PROPERTY(bool watched READ watched NOTIFY marksChanged)
    // 0 to 1; 0 when nothing was played or the stored progress has no length.
    Q_PROPERTY(double progress READ progress NOTIFY marksChanged)
    // On demand, played past its start and not marked watched, whether or not its length is known.
    Q_PROPERTY(bool canResume READ canResume NOTIFY marksChanged)
    // How far a film on demand was played is not read yet: play waits for it to know whether it resumes.
    Q_PROPERTY(bool progressLoading READ progressLoading NOTIFY marksChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY marksChanged)
    // The ids a download of the film is found by.
    Q_PROPERTY(QStringList downloadCandidates READ downloadCandidates NOTIFY changed)

public:
    // Locked: a film of a locked category whose PIN was not given; the page shows nothing of it.
    enum Status { Loading, Loaded, NotFound, Locked };
    Q_ENUM(Status)

    explicit MovieDetailModel(QObject *parent = nullptr);
    ~MovieDetailModel() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void classBegin() override {}
    void componentComplete() override;

    double movieId() const { return double(m_movieId); }
    void setMovieId(double id);
    int status() const { return m_status; }
    QString title() const;
    QString overview() const;
    QString posterUrl() const;
    QString backdropUrl() const;
    QString titleLogoUrl() const { return m_item.logoPath.value_or(QString()).trimmed(); }
    QString ratingText() const;
    QStringList genreNames() const;
    double rating() const { return m_status == Loaded ? std::max(0.0, m_item.rating.value_or(0)) : 0; }
    QString yearText() const;
    QString runningTimeText() const;
    QString resolution() const;
    QString providers() const;
    bool hasMetadataChips() const;
    bool probingDuration() const { return !m_probingUrl.isEmpty(); }
    QString director() const;
    QString castText() const { return m_item.cast.value_or(QString()).trimmed(); }
    QString tmdbId() const { return m_item.tmdbId.value_or(QString()); }
    QVariantList versionOptions() const;
    QVariantMap currentVersion() const;
    QString currentVersionLabel() const;
    bool hasVersionChoice() const { return m_versions.size() > 1; }
    bool versionsLoading() const { return m_versionLoads > 0; }
    QStringList moreActions() const;
    bool live() const { return m_status == Loaded && m_item.duration == Channel::kLiveDuration; }
    QStringList desktopActions() const;
    QStringList phoneActions() const;
    // The row id of the version that plays, the page's own film when no other was chosen or found.
    qint64 playingId() const { return playing().id; }
    bool favorite() const { return m_favorite; }
    bool watched() const { return m_watched; }
    double progress() const { return m_progress; }
    bool canResume() const { return !live() && m_playedSeconds > 0 && !m_watched; }
    bool progressLoading() const { return m_status == Loaded && !live() && !m_marksRead; }
    bool busy() const { return m_busy; }
    QStringList downloadCandidates() const;
    const MovieItem &item() const { return m_item; }

    Q_INVOKABLE void play();
    // The trailer plays on `trailerAllowed`, once the film's locks let it.
    Q_INVOKABLE void requestTrailer();
    // The version of that option id plays from now on; an unknown id changes nothing.
    Q_INVOKABLE void chooseVersion(double itemId);
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void toggleWatched();
    // Downloads the film: with several versions the one of that row id (the page asks which first),
    // else the version that plays.
    Q_INVOKABLE void download(DownloadRequester *requester, double versionItemId);
    // The version a download of that row id takes; none: the film's own stream.
    std::optional<MovieVersion> downloadVersion(qint64 versionItemId) const;
    // After the player closed: how far it was played may have moved.
    Q_INVOKABLE void reloadMarks();

signals:
    void movieIdChanged();
    void statusChanged();
    void changed();
    void marksChanged();
    // `kind` is "error", "success" or "info".
    void noticeRequested(const QString &kind, const QString &text);
    void trailerAllowed();
    // The film stays behind its lock: the page closes.
    void lockedOut();

private:
    // Opens the page on `item` once its locks let it; else the page is locked out.
    QCoro::Task<> admit(MovieItem item, quint64 generation);
    // A lock turned on while the page shows a film it now hides closes the page.
    QCoro::Task<> judgeAgain(quint64 generation);
    QCoro::Task<> runTrailerRequest();
    // Follows the film's detailed row (detailedMovieProvider).
    void follow();
    void detailedChanged();
    QCoro::Task<> readMarks(quint64 generation);
    QCoro::Task<> probeDuration();
    QCoro::Task<> writeFavorite();
    QCoro::Task<> writeWatched();
    // Looks for the versions without holding the page's load; a failure leaves the page's own film.
    QCoro::Task<> loadVersionsInBackground(quint64 generation);
    QCoro::Task<> loadVersions(quint64 generation);
    QCoro::Task<> loadCatalogueVersions(quint64 generation);
    // The position of the version whose option has that id (a row id, or a catalogue stream's index).
    std::optional<qsizetype> versionIndexOf(qint64 optionId) const;
    QStringList actionsOf(MovieDetailForm form) const;
    const MovieItem &playing() const;
    QString historyItemId() const;
    void setStatus(int status);
    QString profileText() const;
    qint64 profileId() const;
    QSet<QString> hiddenGroups() const;
    // Follows the page's TMDB record in the UI language of now.
    void watchEnriched();
    const TmdbMetadata *enriched() const;

    ProviderContainer *m_container = nullptr;
    qint64 m_movieId = 0;
    bool m_complete = false;
    quint64 m_generation = 0;
    // The stream being measured, empty while none is.
    QString m_probingUrl;
    int m_status = Loading;
    MovieItem m_item;
    // The film passed its locks for this page; a first read waits until it has.
    bool m_admitted = false;
    bool m_admitting = false;
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    QList<MovieItem> m_versions;
    QList<SourceOption> m_options;
    std::optional<qint64> m_selectedId;
    // The backend profile the catalogue listed the versions for; its play addresses are asked under it.
    std::optional<QString> m_versionsProfileId;
    bool m_marksRead = false;
    int m_versionLoads = 0;
    bool m_favorite = false;
    bool m_watched = false;
    double m_progress = 0;
    qint64 m_playedSeconds = 0;
    bool m_busy = false;
    std::unique_ptr<ProviderWatch<AsyncValue<std::optional<Movie>>>> m_detailed;
    std::optional<PerfSpan> m_opening;
    std::pair<qint64, QString> m_enrichedKey;
    std::unique_ptr<ProviderWatch<AsyncValue<std::optional<TmdbMetadata>>>> m_enriched;
};
