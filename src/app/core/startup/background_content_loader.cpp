/*
 * Loads the categories that playlists with credentials still miss, one playlist at a time, and
 * reports state and progress through the changed signal. startLoading guards against a second run
 * and turns exceptions into the error state; run picks the playlists, reads hidden categories,
 * counts the totals and then lets loadRemaining fetch. Cancelling only sets a flag that run looks
 * at between steps. A shared alive flag tells a resumed coroutine that the loader was destroyed
 * while it waited. The catalog is held by reference and must outlive the task.
 */
#include "core/startup/background_content_loader.h"

#include "core/services/perf_trace.h"

#include <QtDebug>

#include <algorithm>

namespace {

void console(const QString &line)
{
    qInfo().noquote() << line;
}

QString label(BackgroundContentType type)
{
    return type == BackgroundContentType::movies ? QStringLiteral("Movies") : QStringLiteral("Series");
}

QString what(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Both the user name and the password must be present and not empty.
bool hasCredentials(const PlaylistRecord &playlist)
{
    return playlist.username && !playlist.username->isEmpty() && playlist.password && !playlist.password->isEmpty();
}

// Categories are hidden by name, not by id, so all categories that share a hidden name drop out of
// the count.
int visibleCount(const QList<CategoryInfo> &categories, const QSet<QString> &hidden)
{
    return static_cast<int>(std::count_if(categories.begin(), categories.end(),
                                          [&](const CategoryInfo &category) { return !hidden.contains(category.name); }));
}

} // namespace

QString backgroundLoaderStateName(BackgroundLoaderState state)
{
    switch (state) {
    case BackgroundLoaderState::idle: return QStringLiteral("idle");
    case BackgroundLoaderState::loading: return QStringLiteral("loading");
    case BackgroundLoaderState::completed: return QStringLiteral("completed");
    case BackgroundLoaderState::error: return QStringLiteral("error");
    }
    // Reached only by a value outside the enumeration.
    return QStringLiteral("idle");
}

BackgroundContentLoader::BackgroundContentLoader(std::function<bool()> isOffline, std::function<void()> onCompleted, QObject *parent)
    : QObject(parent)
    , m_isOffline(std::move(isOffline))
    , m_onCompleted(std::move(onCompleted))
{
}

// Suspended coroutines hold their own pointer to this flag, so they can still read it after the
// loader is gone.
BackgroundContentLoader::~BackgroundContentLoader()
{
    *m_alive = false;
}

double BackgroundContentLoader::progress() const
{
    const int total = m_totalMovies + m_totalSeries;
    // Until run has counted the totals there is nothing to divide by, and progress stays at 0.
    if (total < 1)
        return 0.0;
    // A playlist whose count failed is missing from the total but may still load: 12 loaded out of
    // a counted 10 gives 1.0, not 1.2.
    return std::clamp(double(m_loadedMovies + m_loadedSeries) / total, 0.0, 1.0);
}

void BackgroundContentLoader::cancelLoading()
{
    if (m_state != BackgroundLoaderState::loading)
        return;
    console(QStringLiteral("[BackgroundLoader] Cancelling"));
    // The state stays "loading" until run reaches its next check, so a new start is refused until
    // then.
    m_cancelRequested = true;
    notify();
}

QCoro::Task<> BackgroundContentLoader::startLoading(BackgroundContentCatalog &catalog, std::optional<qint64> profileId,
                                                    bool serverCatalogue)
{
    // Offline, only the search index is taken care of; state and counts stay untouched. An
    // exception from here goes to the caller, as the try block below is not entered.
    if (m_isOffline && m_isOffline()) {
        co_await finalizeFts(catalog);
        co_return;
    }
    if (m_state == BackgroundLoaderState::loading) {
        console(QStringLiteral("[BackgroundLoader] Already running"));
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    // Taken before the state changes, so that the trace holds how the previous run ended.
    PerfSpan span = PerfTrace::start(QStringLiteral("BACKGROUND_LOADER"), QStringLiteral("startLoading"),
                                     {{QStringLiteral("profileId"), profileId.value_or(-1)},
                                      {QStringLiteral("playlistId"), -1},
                                      {QStringLiteral("previousState"), stateName()}});
    console(QStringLiteral("[BackgroundLoader] Starting"));
    // No suspension lies between the check above and this line, so a second call cannot slip in
    // between.
    m_state = BackgroundLoaderState::loading;
    m_cancelRequested = false;
    m_loadedMovies = m_totalMovies = m_loadedSeries = m_totalSeries = 0;
    // Must be emptied for each run: run skips a profile already present here and would otherwise
    // use the hidden names of the last run.
    m_hiddenMovies.clear();
    m_hiddenSeries.clear();
    notify();
    try {
        // On a normal return run has set the final state itself: completed, or idle after a
        // cancel.
        co_await run(catalog, profileId, serverCatalogue);
        if (!*alive)
            co_return;
        span.end({{QStringLiteral("state"), stateName()}});
    } catch (const std::exception &error) {
        if (!*alive)
            co_return;
        // Errors of a single category list or sync are caught further down; what arrives here
        // ended the whole run.
        m_state = BackgroundLoaderState::error;
        console(QStringLiteral("[BackgroundLoader] Error: ") + what(error));
        span.fail(std::current_exception(), {{QStringLiteral("state"), stateName()}, {QStringLiteral("playlistId"), -1}});
    }
    notify();
}

QCoro::Task<> BackgroundContentLoader::run(BackgroundContentCatalog &catalog, std::optional<qint64> profileId,
                                           bool serverCatalogue)
{
    const std::shared_ptr<bool> alive = m_alive;
    // Must stay a named local: a coroutine lambda reads its captures through the lambda object,
    // which has to live until the task is done. The task gives true when run should stop.
    const auto cancelled = [this, &catalog, alive]() -> QCoro::Task<bool> {
        if (!m_cancelRequested)
            co_return false;
        // A cancelled run still finalizes the index, because categories may already have been
        // stored before the stop.
        co_await finalizeFts(catalog);
        if (*alive) {
            m_state = BackgroundLoaderState::idle;
            console(QStringLiteral("[BackgroundLoader] Cancelled after FTS rebuild"));
        }
        co_return true;
    };

    std::vector<PlaylistRecord> candidates;
    std::vector<PlaylistRecord> all = co_await catalog.xtreamPlaylists(profileId);
    // Playlists with a recorded load error or without credentials are left out.
    for (PlaylistRecord &playlist : all)
        if ((!playlist.loadError || playlist.loadError->isEmpty()) && hasCredentials(playlist))
            candidates.push_back(std::move(playlist));
    // The loader may have been destroyed during the wait; members must not be touched then.
    if (!*alive)
        co_return;
    if (candidates.empty()) {
        console(QStringLiteral("[BackgroundLoader] No Xtream playlists found"));
        co_await finalizeFts(catalog);
        m_state = BackgroundLoaderState::completed;
        co_return;
    }

    std::vector<PlaylistRecord> refresh;
    for (const PlaylistRecord &playlist : candidates) {
        if (m_cancelRequested)
            break;
        if (co_await catalog.shouldRefreshLoadedCategories(playlist.id, serverCatalogue))
            refresh.push_back(playlist);
        else
            console(QStringLiteral("[BackgroundLoader] Skip fresh playlist %1 (%2)").arg(playlist.id).arg(playlist.name));
        if (!*alive)
            co_return;
    }
    if (co_await cancelled())
        co_return;
    if (refresh.empty()) {
        console(QStringLiteral("[BackgroundLoader] All playlists are fresh, skipping"));
        co_await finalizeFts(catalog);
        m_state = BackgroundLoaderState::completed;
        co_return;
    }

    for (const PlaylistRecord &playlist : refresh) {
        if (m_cancelRequested)
            break;
        // Hidden categories belong to the profile: three playlists of one profile need a single
        // pair of queries.
        if (m_hiddenMovies.contains(playlist.profileId))
            continue;
        try {
            const QSet<QString> hiddenMovies = co_await catalog.hiddenCategories(BackgroundContentType::movies, playlist.profileId);
            const QSet<QString> hiddenSeries = co_await catalog.hiddenCategories(BackgroundContentType::series, playlist.profileId);
            m_hiddenMovies.insert(playlist.profileId, hiddenMovies);
            m_hiddenSeries.insert(playlist.profileId, hiddenSeries);
        } catch (const std::exception &error) {
            console(QStringLiteral("[BackgroundLoader] Failed to load hidden categories for profile %1: %2").arg(playlist.profileId).arg(what(error)));
            // After a failure nothing counts as hidden for this profile, even if the movie names
            // had been read. The entries also stop its other playlists from asking again.
            m_hiddenMovies.insert(playlist.profileId, {});
            m_hiddenSeries.insert(playlist.profileId, {});
        }
        if (!*alive)
            co_return;
    }
    if (co_await cancelled())
        co_return;

    // The totals are counted once, before any loading, so that they do not move while categories load.
    int movies = 0;
    int series = 0;
    for (const PlaylistRecord &playlist : refresh) {
        for (const BackgroundContentType type : {BackgroundContentType::movies, BackgroundContentType::series}) {
            // Leaves only the inner loop; the remaining playlists pass through without a query,
            // and the check after the loops ends the run.
            if (m_cancelRequested)
                break;
            try {
                const QList<CategoryInfo> categories = co_await catalog.categories(playlist, type);
                (type == BackgroundContentType::movies ? movies : series) += visibleCount(categories, hiddenOf(type, playlist.profileId));
            } catch (const std::exception &error) {
                // A failed count adds nothing to the total and does not stop the run.
                console(QStringLiteral("[BackgroundLoader] Error computing %1 total for %2: %3")
                            .arg(type == BackgroundContentType::movies ? QStringLiteral("movie") : QStringLiteral("series"), playlist.name, what(error)));
            }
            if (!*alive)
                co_return;
        }
    }
    // Published together, so that listeners never see a total that covers only some of the
    // playlists.
    m_totalMovies = movies;
    m_totalSeries = series;
    notify();
    if (co_await cancelled())
        co_return;

    for (const PlaylistRecord &playlist : refresh) {
        if (m_cancelRequested)
            break;
        co_await loadRemaining(catalog, playlist, BackgroundContentType::movies);
        co_await loadRemaining(catalog, playlist, BackgroundContentType::series);
        if (!*alive)
            co_return;
        // A playlist during which a cancel arrived is not marked as synced.
        if (!m_cancelRequested)
            co_await catalog.markCategoriesSynced(playlist.id);
    }
    if (co_await cancelled())
        co_return;

    co_await finalizeFts(catalog);
    if (!*alive)
        co_return;
    m_state = BackgroundLoaderState::completed;
    console(QStringLiteral("[BackgroundLoader] Completed: %1/%2 categories loaded")
                .arg(m_loadedMovies + m_loadedSeries)
                .arg(m_totalMovies + m_totalSeries));
    // Called only after a run that went through the loading loop, not when there was no playlist
    // or all were fresh, though these end as completed too. An exception thrown by the callback
    // would turn the state into error.
    if (m_onCompleted)
        m_onCompleted();
}

QCoro::Task<> BackgroundContentLoader::loadRemaining(BackgroundContentCatalog &catalog, const PlaylistRecord &playlist,
                                                     BackgroundContentType type)
{
    const std::shared_ptr<bool> alive = m_alive;
    // Refers to a member of the loader, so it may be used after a wait only once the alive flag
    // has been checked.
    int &loaded = type == BackgroundContentType::movies ? m_loadedMovies : m_loadedSeries;
    const int &total = type == BackgroundContentType::movies ? m_totalMovies : m_totalSeries;
    try {
        const QList<CategoryInfo> categories = co_await catalog.categories(playlist, type);
        const QSet<qint64> loadedIds = co_await catalog.loadedCategoryIds(playlist.id, type);
        if (!*alive)
            co_return;
        const QSet<QString> hidden = hiddenOf(type, playlist.profileId);
        int visible = 0;
        int already = 0;
        // Hidden categories count on neither side. With 12 categories, 2 of them hidden and 4
        // visible ones loaded, visible is 10 and already is 4: the count rises by 4 now and by 6
        // after the sync, which matches the 10 that visibleCount gave.
        for (const CategoryInfo &category : categories) {
            if (hidden.contains(category.name))
                continue;
            ++visible;
            already += loadedIds.contains(category.id) ? 1 : 0;
        }
        console(QStringLiteral("[BackgroundLoader] %1 (%2): %3/%4 already loaded (hidden: %5)")
                    .arg(label(type), playlist.name)
                    .arg(already)
                    .arg(visible)
                    .arg(hidden.size()));
        loaded += already;
        notify();
        // Also ends here when no category is visible, as 0 >= 0.
        if (m_cancelRequested || already >= visible)
            co_return;
        // Fetches all visible categories in one call; a cancel during it takes effect only after
        // it returns.
        co_await catalog.syncVisibleCatalog(playlist, type, hidden);
        if (!*alive)
            co_return;
        // Not reached when the sync throws, so a failed pass leaves the count at what was loaded
        // before.
        loaded += visible - already;
        console(QStringLiteral("[BackgroundLoader] %1 (%2) full sync loaded %3 categories in one pass (%4/%5)")
                    .arg(label(type), playlist.name)
                    .arg(visible - already)
                    .arg(loaded)
                    .arg(total));
        notify();
    } catch (const std::exception &error) {
        // The error stays with this type: the caller goes on with the next type or playlist.
        console(QStringLiteral("[BackgroundLoader] Error loading %1: %2")
                    .arg(type == BackgroundContentType::movies ? QStringLiteral("movies") : QStringLiteral("series"), what(error)));
    }
}

// Uses only the catalog and no member. With all triggers in place the costly rebuild is skipped.
QCoro::Task<> BackgroundContentLoader::finalizeFts(BackgroundContentCatalog &catalog)
{
    if (co_await catalog.hasAllFtsSyncTriggers()) {
        console(QStringLiteral("[BackgroundLoader] FTS triggers already active, skipping rebuild"));
        co_return;
    }
    console(QStringLiteral("[BackgroundLoader] FTS triggers missing, rebuilding FTS indexes"));
    co_await catalog.rebuildFtsIndexes();
}

// A profile without an entry gives an empty set, so nothing is hidden for it.
QSet<QString> BackgroundContentLoader::hiddenOf(BackgroundContentType type, qint64 profileId) const
{
    return (type == BackgroundContentType::movies ? m_hiddenMovies : m_hiddenSeries).value(profileId);
}

void BackgroundContentLoader::notify()
{
    if (*m_alive)
        emit changed();
}
