/*
 * Feeds the two tabs of the watched screen from providers and carries out what the user does with
 * a row. attach sets up the watches, whose signals lead to updateMovies and updateSeries; these
 * filter the titles, build the cards and set the status. Films take a longer way through the
 * coroutine showMovies, because judging their titles may need the database, and a generation
 * counter discards overtaken runs. The stored rows and the cards share one order, so a row number
 * from QML indexes both.
 */
#include "features/categories/providers/visible_content_rules.h"
#include "features/history/presentation/watched_screen_model.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/utils/integer_text.h"
#include "core/utils/string_cleaner.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/utils/image_address_rules.h"

#include <QPointer>

namespace {

// A missing value counts as loading, and `empty` matters only once the value is neither loading
// nor failed.
template <typename Value> int statusOf(const AsyncValue<Value> *value, bool empty)
{
    if (!value || value->isLoading())
        return WatchedScreenModel::Loading;
    if (value->hasFailed())
        return WatchedScreenModel::Failed;
    return empty ? WatchedScreenModel::Empty : WatchedScreenModel::Items;
}

} // namespace

WatchedScreenModel::WatchedScreenModel(QObject *parent)
    : QObject(parent)
{
}

WatchedScreenModel::~WatchedScreenModel() = default;

void WatchedScreenModel::attach()
{
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    // Remembered for the later reads, invalidations and the lock check, which all go through
    // m_container.
    m_container = &container;
    m_watchedMovies = std::make_unique<ProviderWatch<AsyncValue<QList<Channel>>>>(container, watchedMoviesProvider,
                                                                                   &AsyncValueBase::changed, [this] { updateMovies(); });
    m_watchedSeries = std::make_unique<ProviderWatch<AsyncValue<QList<SeriesData>>>>(container, watchedSeriesProvider,
                                                                                      &AsyncValueBase::changed, [this] { updateSeries(); });
    // A change of the content rules can change what may be listed though the watched lists stay
    // the same, so both tabs are filtered again.
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(container, visibleContentRulesProvider, &VisibleContentRules::changed,
                                                                   [this] {
                                                              updateMovies();
                                                              updateSeries();
                                                          });
    // Shows what the providers hold now, without waiting for their next signal. The watches must
    // exist by this point, as both methods read through them.
    updateMovies();
    updateSeries();
}

QString WatchedScreenModel::profileId() const
{
    return m_container ? m_container->read(activeProfileIdProvider)->value().toString() : QString();
}

bool WatchedScreenModel::sensitiveLocked() const
{
    return m_container && sensitiveContentLocked(*m_container);
}

void WatchedScreenModel::updateMovies()
{
    const AsyncValue<QList<Channel>> *watched = m_watchedMovies ? m_watchedMovies->holder() : nullptr;
    QList<Channel> films = watched && watched->value() ? *watched->value() : QList<Channel>();
    const int status = statusOf(watched, films.isEmpty());
    // Each call raises the generation, which marks an earlier showMovies that is still waiting as
    // out of date. The status is worked out before filtering and may be corrected there.
    showMovies(++m_moviesGeneration, std::move(films), status);
}

// Without a lock, a database or any films, nothing is awaited and the cards are in place before
// the caller goes on. Otherwise the run may pause, and the model may be destroyed or get a newer
// list meanwhile.
QCoro::Task<> WatchedScreenModel::showMovies(quint64 generation, QList<Channel> films, int status)
{
    const QPointer<WatchedScreenModel> self(this);
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    if (sensitiveLocked() && db && !films.isEmpty()) {
        QSet<int> sensitive;
        try {
            sensitive = co_await sensitiveTitleIndexes(*db, readIntegerText(profileId()).value_or(0), films);
        } catch (...) {
            // Nothing is listed that could not be judged.
            for (int index = 0; index < films.size(); ++index)
                sensitive.insert(index);
        }
        // `self` has to be tested first, since reading m_moviesGeneration goes through `this`,
        // which may be gone after the wait.
        if (!self || generation != m_moviesGeneration)
            co_return;
        // The indexes refer to the unfiltered list: of three films with index 1 sensitive, those
        // at 0 and 2 stay, in their order.
        QList<Channel> kept;
        for (int index = 0; index < films.size(); ++index)
            if (!sensitive.contains(index))
                kept.append(films.at(index));
        films = std::move(kept);
        // Filtering can remove the last film, which turns Items into Empty; Loading and Failed
        // describe the read itself and stay.
        if (status != Loading && status != Failed)
            status = films.isEmpty() ? Empty : Items;
    }
    std::vector<MediaCardListModel::Card> cards;
    for (const Channel &film : films)
        cards.push_back({.title = StringCleaner::resolveTitle(film.group, film.name), .imageUrl = film.logo, .watched = true});
    // Moved only after the cards were built from it. Both lists are replaced without a wait in
    // between, so openMovie and removeMovie find the film that the card shows.
    m_films = std::move(films);
    m_movieCards.reset(std::move(cards));
    // A failed read that still has earlier films goes on showing them; the error state is left for
    // a list with nothing to show.
    m_moviesStatus = status == Failed && !m_films.isEmpty() ? Items : status;
    emit moviesChanged();
}

void WatchedScreenModel::updateSeries()
{
    const AsyncValue<QList<SeriesData>> *watched = m_watchedSeries ? m_watchedSeries->holder() : nullptr;
    // The series are judged by their group title without a wait, so no generation is needed here.
    // A missing value is treated as an empty list.
    m_seriesRows = withoutSensitiveGroups(sensitiveLocked(), watched && watched->value() ? *watched->value() : QList<SeriesData>(),
                                          [](const SeriesData &row) { return row.groupTitle; });
    std::vector<MediaCardListModel::Card> cards;
    for (const SeriesData &one : m_seriesRows)
        cards.push_back({.title = StringCleaner::resolveTitle(one.groupTitle, one.name, {.tmdbTitle = one.tmdbTitle}),
                         .imageUrl = resolvePosterImage(one.posterPath, one.logo, one.backdropPath).value_or(QString()),
                         .watched = true});
    m_seriesCards.reset(std::move(cards));
    // Uses the filtered rows, so a tab whose series are all locked reads as Empty.
    m_seriesStatus = statusOf(watched, m_seriesRows.isEmpty());
    emit seriesChanged();
}

QString WatchedScreenModel::moviesError() const
{
    const AsyncValue<QList<Channel>> *watched = m_watchedMovies ? m_watchedMovies->holder() : nullptr;
    return watched ? watched->errorMessage() : QString();
}

QString WatchedScreenModel::seriesError() const
{
    const AsyncValue<QList<SeriesData>> *watched = m_watchedSeries ? m_watchedSeries->holder() : nullptr;
    return watched ? watched->errorMessage() : QString();
}

void WatchedScreenModel::openMovie(int row)
{
    // A row that no longer exists, after a reload for instance, is ignored. The id goes out as a
    // double, the number type of QML, which is exact for whole numbers up to 2^53.
    if (row >= 0 && row < m_films.size())
        emit openMovieRequested(double(m_films.at(row).id), m_films.at(row).name);
}

void WatchedScreenModel::openSeries(int row)
{
    if (row >= 0 && row < m_seriesRows.size())
        emit openSeriesRequested(double(m_seriesRows[row].id), m_seriesRows[row].name);
}

void WatchedScreenModel::removeMovie(int row)
{
    if (row >= 0 && row < m_films.size())
        remove(m_films.at(row));
}

// The film is taken by value because the coroutine outlives the call, and a reload during the wait
// may replace m_films.
QCoro::Task<> WatchedScreenModel::remove(Channel film)
{
    const QPointer<WatchedScreenModel> self(this);
    HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
    if (!history)
        co_return;
    const QString itemId = QString::number(film.id);
    try {
        co_await history->removeFromHistory(itemId, QStringLiteral("MOVIE"), profileId());
    } catch (const std::exception &error) {
        // On failure the providers are not invalidated, so the film stays listed and the message
        // is the one thing that changes.
        if (self)
            emit removalFailed(QString::fromUtf8(error.what()));
        co_return;
    }
    // The removal is done even if the screen has closed, but m_container can be reached only while
    // the model lives.
    if (!self)
        co_return;
    // The watched lists and the continue-watching lists both draw on the history, so both are made
    // to read again before removed() is announced.
    invalidateWatchedProviders(*m_container);
    invalidateContinueWatching(*m_container);
    emit removed();
}

void WatchedScreenModel::retryMovies()
{
    // Needs a container, so attach or setContainer must have come first.
    m_container->invalidate(watchedMovieItemsProvider);
    m_container->invalidate(watchedMoviesProvider);
}

void WatchedScreenModel::retrySeries()
{
    m_container->invalidate(watchedSeriesProvider);
}
