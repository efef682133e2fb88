#pragma once

// After the home opened, loads the movie and series categories of Xtream sources that the catalogue
// has not loaded yet (start-up and the views load them per category, on demand), so that search and
// the catalogue views find everything. One run at a time; cancelling stops between steps. Every run
// that completes or is cancelled ends with the full-text indexes complete.
#include "core/database/tables/playlists_table.h"
#include "core/models/category_info.h"
#include "core/providers/provider.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

enum class BackgroundLoaderState { idle, loading, completed, error };
QString backgroundLoaderStateName(BackgroundLoaderState state);

enum class BackgroundContentType { movies, series };

// The catalogue operations the loader runs.
class BackgroundContentCatalog {
public:
    virtual ~BackgroundContentCatalog() = default;
    // All profiles when none.
    virtual QCoro::Task<std::vector<PlaylistRecord>> xtreamPlaylists(std::optional<qint64> profileId) = 0;
    // Without network audits.
    virtual QCoro::Task<bool> shouldRefreshLoadedCategories(qint64 playlistId, bool serverCatalogue) = 0;
    virtual QCoro::Task<QSet<QString>> hiddenCategories(BackgroundContentType type, qint64 profileId) = 0;
    virtual QCoro::Task<QList<CategoryInfo>> categories(const PlaylistRecord &playlist, BackgroundContentType type) = 0;
    virtual QCoro::Task<QSet<qint64>> loadedCategoryIds(qint64 playlistId, BackgroundContentType type) = 0;
    // Loads every visible category of the type in one pass.
    virtual QCoro::Task<> syncVisibleCatalog(const PlaylistRecord &playlist, BackgroundContentType type,
                                             const QSet<QString> &hidden) = 0;
    virtual QCoro::Task<> markCategoriesSynced(qint64 playlistId) = 0;
    virtual QCoro::Task<bool> hasAllFtsSyncTriggers() = 0;
    virtual QCoro::Task<> rebuildFtsIndexes() = 0;
};

class BackgroundContentLoader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString state READ stateName NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)

public:
    // `isOffline` is the process-wide offline flag; `onCompleted` runs after a run that loaded the
    // remaining categories.
    explicit BackgroundContentLoader(std::function<bool()> isOffline = {}, std::function<void()> onCompleted = {}, QObject *parent = nullptr);
    ~BackgroundContentLoader() override;

    BackgroundLoaderState state() const { return m_state; }
    QString stateName() const { return backgroundLoaderStateName(m_state); }
    int loadedMovieCategories() const { return m_loadedMovies; }
    int totalMovieCategories() const { return m_totalMovies; }
    int loadedSeriesCategories() const { return m_loadedSeries; }
    int totalSeriesCategories() const { return m_totalSeries; }
    bool cancelRequested() const { return m_cancelRequested; }
    double progress() const;

    // Completes once the run has ended; its failures set the error state instead of being thrown.
    QCoro::Task<> startLoading(BackgroundContentCatalog &catalog, std::optional<qint64> profileId, bool serverCatalogue);
    void cancelLoading();

signals:
    void changed();

private:
    QCoro::Task<> run(BackgroundContentCatalog &catalog, std::optional<qint64> profileId, bool serverCatalogue);
    QCoro::Task<> loadRemaining(BackgroundContentCatalog &catalog, const PlaylistRecord &playlist, BackgroundContentType type);
    QCoro::Task<> finalizeFts(BackgroundContentCatalog &catalog);
    QSet<QString> hiddenOf(BackgroundContentType type, qint64 profileId) const;
    void notify();

    std::function<bool()> m_isOffline;
    std::function<void()> m_onCompleted;
    BackgroundLoaderState m_state = BackgroundLoaderState::idle;
    int m_loadedMovies = 0;
    int m_totalMovies = 0;
    int m_loadedSeries = 0;
    int m_totalSeries = 0;
    bool m_cancelRequested = false;
    QHash<qint64, QSet<QString>> m_hiddenMovies;
    QHash<qint64, QSet<QString>> m_hiddenSeries;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// One loader for the whole process; the running program's start-up defines it.
extern const Provider<BackgroundContentLoader> backgroundContentLoaderProvider;
