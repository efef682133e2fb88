#include "features/categories/providers/visible_content_rules.h"
#include "features/history/presentation/watched_screen_model.h"

#include "core/services/diagnostics_service.h"
#include "core/utils/string_cleaner.h"
#include "di/service_locator.h"
#include "features/history/data/history_repository.h"
#include "features/history/data/watched_page_resolver.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/screen/player_screen_fields.h"
#include "features/playlist/data/playlist_repository.h"
#include "core/database/app_database.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/media_tab/sensitive_category_lock.h"
#include "shared/media_tab/sensitive_titles.h"
#include "shared/utils/image_address_rules.h"
#include "shared/utils/integer_text.h"

#include <QPointer>

namespace {

void openInPlayer(const Channel &channel)
{
    PlayerRouteInputs inputs;
    inputs.channel = channel;
    PlayerNavigator::instance().open(inputs);
}

double progressOf(const PlaybackProgressData &row)
{
    if (!row.duration || *row.duration <= 0)
        return 0;
    return std::clamp(double(row.position) / double(*row.duration), 0.0, 1.0);
}

// A history row of a film as the title it stands for: its address, a TMDB id or a local id.
Channel titleOfHistoryRow(const PlaybackProgressData &row)
{
    Channel title;
    title.itemType = QStringLiteral("MOVIE");
    title.name = row.itemName;
    const QString id = row.itemId.trimmed();
    if (id.startsWith(u"tmdb:"))
        title.tmdbId = id.mid(5).trimmed();
    else if (const std::optional<qint64> local = readIntegerText(id))
        title.id = *local;
    else
        title.streamUrl = id;
    return title;
}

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
    m_container = &container;
    m_started = std::make_unique<ProviderWatch<ContinueWatchingList>>(container, continueWatchingProvider, &ContinueWatchingList::changed,
                                                                      [this] { updateMovies(); });
    m_watchedMovies = std::make_unique<ProviderWatch<AsyncValue<QList<Channel>>>>(container, watchedMoviesProvider,
                                                                                   &AsyncValueBase::changed, [this] { updateMovies(); });
    m_watchedSeries = std::make_unique<ProviderWatch<AsyncValue<QList<SeriesData>>>>(container, watchedSeriesProvider,
                                                                                      &AsyncValueBase::changed, [this] { updateSeries(); });
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(container, visibleContentRulesProvider, &VisibleContentRules::changed,
                                                                   [this] {
                                                              updateMovies();
                                                              updateSeries();
                                                          });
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
    const ContinueWatchingList *started = m_started ? m_started->holder() : nullptr;
    const AsyncValue<QList<Channel>> *watched = m_watchedMovies ? m_watchedMovies->holder() : nullptr;
    std::vector<MovieEntry> entries;
    if (started && started->loaded())
        for (const PlaybackProgressData &row : started->rows())
            if (row.itemType == u"MOVIE")
                entries.push_back({row, std::nullopt});
    if (watched && watched->value())
        for (const Channel &channel : *watched->value())
            entries.push_back({std::nullopt, channel});
    const int status = started && !started->loaded() ? Loading : statusOf(watched, entries.empty());
    showMovies(++m_moviesGeneration, std::move(entries), status);
}

QCoro::Task<> WatchedScreenModel::showMovies(quint64 generation, std::vector<MovieEntry> entries, int status)
{
    const QPointer<WatchedScreenModel> self(this);
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    if (sensitiveLocked() && db && !entries.empty()) {
        QList<Channel> titles;
        for (const MovieEntry &entry : entries)
            titles.append(entry.watched ? *entry.watched : titleOfHistoryRow(*entry.started));
        QSet<int> sensitive;
        try {
            sensitive = co_await sensitiveTitleIndexes(*db, readIntegerText(profileId()).value_or(0), std::move(titles));
        } catch (...) {
            // Nothing is listed that could not be judged.
            for (int index = 0; index < int(entries.size()); ++index)
                sensitive.insert(index);
        }
        if (!self || generation != m_moviesGeneration)
            co_return;
        std::vector<MovieEntry> kept;
        for (int index = 0; index < int(entries.size()); ++index)
            if (!sensitive.contains(index))
                kept.push_back(std::move(entries[size_t(index)]));
        entries = std::move(kept);
        if (status != Loading && status != Failed)
            status = entries.empty() ? Empty : Items;
    }
    std::vector<MediaCardListModel::Card> cards;
    for (const MovieEntry &entry : entries) {
        if (entry.started)
            cards.push_back({.title = entry.started->itemName, .imageUrl = entry.started->imageUrl.value_or(QString()),
                             .progress = progressOf(*entry.started)});
        else
            cards.push_back({.title = StringCleaner::resolveTitle(entry.watched->group, entry.watched->name), .imageUrl = entry.watched->logo,
                             .watched = true});
    }
    m_movieEntries = std::move(entries);
    m_movieCards.reset(std::move(cards));
    m_moviesStatus = status == Failed && !m_movieEntries.empty() ? Items : status;
    emit moviesChanged();
}

void WatchedScreenModel::updateSeries()
{
    const AsyncValue<QList<SeriesData>> *watched = m_watchedSeries ? m_watchedSeries->holder() : nullptr;
    m_seriesRows = withoutSensitiveGroups(sensitiveLocked(), watched && watched->value() ? *watched->value() : QList<SeriesData>(),
                                          [](const SeriesData &row) { return row.groupTitle; });
    std::vector<MediaCardListModel::Card> cards;
    for (const SeriesData &one : m_seriesRows)
        cards.push_back({.title = StringCleaner::resolveTitle(one.groupTitle, one.name, {.tmdbTitle = one.tmdbTitle}),
                         .imageUrl = resolvePosterImage(one.posterPath, one.logo, one.backdropPath).value_or(QString()),
                         .watched = true});
    m_seriesCards.reset(std::move(cards));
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
    if (row < 0 || size_t(row) >= m_movieEntries.size())
        return;
    const MovieEntry &entry = m_movieEntries[size_t(row)];
    if (entry.watched)
        openInPlayer(*entry.watched);
    else
        playStarted(*entry.started);
}

QCoro::Task<> WatchedScreenModel::playStarted(PlaybackProgressData row)
{
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    const std::optional<qint64> profile = readIntegerText(profileId());
    if (!playlists || !profile)
        co_return;
    try {
        std::vector<PlaybackProgressData> rows{std::move(row)};
        const QList<MovieItem> found = co_await WatchedPageResolver::resolveMovies(std::move(rows), *playlists, *profile);
        if (!found.isEmpty())
            openInPlayer(found.front().toLegacyChannel());
    } catch (...) {
        diagnostics().warning(QStringLiteral("History"), QStringLiteral("[History] watched film not found"), QString(), std::current_exception());
    }
}

void WatchedScreenModel::openSeries(int row)
{
    if (row >= 0 && row < m_seriesRows.size())
        emit openSeriesRequested(double(m_seriesRows[row].id), m_seriesRows[row].name);
}

void WatchedScreenModel::removeMovie(int row)
{
    if (row >= 0 && size_t(row) < m_movieEntries.size())
        remove(m_movieEntries[size_t(row)]);
}

QCoro::Task<> WatchedScreenModel::remove(MovieEntry entry)
{
    const QPointer<WatchedScreenModel> self(this);
    HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
    if (!history)
        co_return;
    const QString itemId = entry.started ? entry.started->itemId : QString::number(entry.watched->id);
    try {
        co_await history->removeFromHistory(itemId, QStringLiteral("MOVIE"), profileId());
    } catch (const std::exception &error) {
        if (self)
            emit removalFailed(QString::fromUtf8(error.what()));
        co_return;
    }
    if (!self)
        co_return;
    invalidateWatchedProviders(*m_container);
    invalidateContinueWatching(*m_container);
    emit removed();
}

void WatchedScreenModel::retryMovies()
{
    m_container->invalidate(watchedMovieItemsProvider);
    m_container->invalidate(watchedMoviesProvider);
}

void WatchedScreenModel::retrySeries()
{
    m_container->invalidate(watchedSeriesProvider);
}
