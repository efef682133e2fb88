#pragma once

// The one entry through which a view starts a download: works out the identity of the item, asks
// before replacing an earlier download of it, chooses folder and file name, resolves the address to
// transfer, hands the request to the manager and tells the user what happened.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/download_source_resolver.h"

#include <functional>

enum class DownloadTriggerOutcome { started, notStarted, insufficientStorage, failed };

// What the trigger needs of the view that asked: whether it is still shown, its replace question and
// its messages.
class DownloadTriggerView {
public:
    virtual ~DownloadTriggerView() = default;
    virtual bool isMounted() const = 0;
    // True only when the user chose to replace.
    virtual QCoro::Task<bool> confirmReplace(DownloadItem existing, std::optional<QString> newLabel) = 0;
    virtual void showDownloadAdded(const QString &title) = 0;
    virtual void showUnableToStart() = 0;
    virtual void showInsufficientStorage() = 0;
};

// A version of a movie the user may choose instead of its own stream.
struct MovieVersion {
    QString streamUrl;
    std::optional<QString> resolution;
    qint64 localItemId = 0;
    std::optional<QString> sourceItemId;
    // The backend profile a server-catalogue version was listed for: its play address is asked under it.
    std::optional<QString> catalogProfileId;
};

class DownloadTrigger {
public:
    struct Services {
        AppDatabase &database;
        DownloadsRepository &repository;
        DownloadManager &manager;
        // Null where no server catalogue is set up.
        CatalogV2PlaybackApi *playback = nullptr;
        std::function<qint64()> activeProfileId;
        std::function<std::optional<QString>()> backendProfileId;
        std::function<QString()> userAgent;
    };

    explicit DownloadTrigger(Services services);

    QCoro::Task<DownloadTriggerOutcome> triggerMovieDownload(Channel movie, DownloadTriggerView &view,
                                                             std::optional<MovieVersion> version = std::nullopt);
    QCoro::Task<DownloadTriggerOutcome> triggerEpisodeDownload(DownloadTriggerView &view, EpisodesData episode,
                                                               qint64 seasonNumber, std::optional<SeriesData> series);
    // One episode after the other; stops after a refusal for lack of space.
    QCoro::Task<QList<DownloadTriggerOutcome>> triggerSeasonDownload(DownloadTriggerView &view,
                                                                     QList<EpisodesData> episodes, qint64 seasonNumber,
                                                                     std::optional<SeriesData> series);
    QCoro::Task<DownloadTriggerOutcome> retryFailedDownload(DownloadTriggerView &view, DownloadItem item);
    // A completed download whose file is no longer on disk, downloaded again in its place.
    QCoro::Task<DownloadTriggerOutcome> downloadMissingFileAgain(DownloadTriggerView &view, DownloadItem item);

    // The last path segment's extension of at most 5 characters, case kept; else "mkv".
    static QString extensionFor(const QString &transferUrl);
    static QString movieFileBase(const QString &name, const std::optional<QString> &variantLabel);
    static QString episodeFileBase(qint64 seasonNumber, qint64 episodeNumber, const QString &episodeTitle);
    // The stored name without its extension and without the row id the manager added to it.
    static QString retryFileBase(const DownloadItem &item);

private:
    struct Submission {
        DownloadRequest request;
        QString fileBase;
        std::optional<QString> providerEpisodeId;
        std::optional<QString> resolvedPlaybackUrl;
        // The backend profile to ask the play address under; else the active one. A retry has none, as
        // the stored download does not keep it.
        std::optional<QString> backendProfileId;
        // A retry reads the provider episode id of a server-catalogue episode again when it runs.
        bool retry = false;
    };

    // The stored download submitted again under its identity, folder and file name; it replaces itself.
    QCoro::Task<DownloadTriggerOutcome> downloadAgain(DownloadTriggerView &view, DownloadItem item);
    // The user is asked before an earlier download is replaced, unless it is a completed one whose file
    // is gone: nothing is left to keep.
    bool asksBeforeReplacing(const std::optional<DownloadItem> &existing) const;
    QCoro::Task<DownloadTriggerOutcome> runEnqueue(DownloadTriggerView &view, Submission submission);
    QCoro::Task<std::optional<DownloadItem>> submit(Submission submission);
    QCoro::Task<std::optional<QString>> movieSourceItemId(const Channel &movie, qint64 profileId,
                                                          const QString &downloadUrl,
                                                          const std::optional<MovieVersion> &version);
    QCoro::Task<std::optional<QString>> providerEpisodeIdForRetry(const DownloadItem &item);

    Services m_services;
};
