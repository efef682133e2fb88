/*
 * Shows the favourites of the chosen filter as cards and carries out what is done to a card. The
 * filter lives in a provider outside the model; attach() watches it, and each change swaps the
 * watched list and rebuilds the cards through updateList(). Opening and removing take a row number
 * that is looked up in m_rows. A removal does not edit the rows itself: it invalidates the
 * favourites providers and lets the list watch bring the new state.
 */
#include "features/home/favorites/favorites_screen_model.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/string_cleaner.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/presentation/favorite_labels.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/home/providers/home_movie_detail_channel_provider.h"
#include "features/player/presentation/route/player_route.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

// Kept for the whole process, so the chosen filter outlives the screen model and is found again by
// the next one.
const Provider<ValueHolder> favoritesFilterProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(int(FavoritesScreenModel::All)); },
                                                    ProviderLifetime::keepForProcess);

namespace {

const Provider<ChannelListState> &listOf(int filter)
{
    switch (filter) {
    case FavoritesScreenModel::Live:
        return favoriteChannelsOnlyProvider;
    case FavoritesScreenModel::Movies:
        return favoriteMoviesOnlyProvider;
    case FavoritesScreenModel::Series:
        return favoriteSeriesOnlyProvider;
    default:
        return favoritesProvider;
    }
}

// Live channels are told apart because their names are cleaned by other rules than film and series
// titles. A row with id -15 is such a placeholder and shows the "not in sources" text in place of
// its group.
MediaCardListModel::Card cardOf(const Channel &row)
{
    const bool live = FavoriteLabels::itemKindOf(row) == Channel::kChannelItemType();
    // A placeholder (negated favourite id) stands for what no source or catalogue resolves any more.
    return {.title = StringCleaner::resolveTitle(row.group, row.name, {.isChannel = live}),
            .subtitle = row.id < 0 ? AppTexts::instance().table().favoriteChannelNotInSources() : FavoriteLabels::favoriteGroupLabel(row.group),
            .imageUrl = row.logo,
            .live = live};
}

} // namespace

FavoritesScreenModel::FavoritesScreenModel(QObject *parent)
    : QObject(parent)
{
}

FavoritesScreenModel::~FavoritesScreenModel() = default;

void FavoritesScreenModel::attach()
{
    // A container set beforehand is kept; otherwise the shared one is taken and remembered for
    // later calls.
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    m_filter = std::make_unique<ProviderWatch<ValueHolder>>(container, favoritesFilterProvider, &ValueHolder::valueChanged, [this] {
        watchFilteredList();
        emit filterChanged();
    });
    // This has to follow the creation of m_filter: filter() answers All while there is no filter
    // watch, and the wrong list would be watched.
    watchFilteredList();
}

int FavoritesScreenModel::filter() const
{
    return m_filter ? m_filter->holder()->value().toInt() : All;
}

void FavoritesScreenModel::setFilter(int filter)
{
    // Values outside All to Series are ignored. The new value is only written to the provider; the
    // watch made in attach() then switches the list and emits filterChanged.
    if (m_filter && filter >= All && filter <= Series)
        m_filter->holder()->setValue(filter);
}

void FavoritesScreenModel::watchFilteredList()
{
    // Replacing the watch drops the one on the previous filter's list, so only the current list
    // can trigger updateList().
    m_list = std::make_unique<ProviderWatch<ChannelListState>>(*m_container, listOf(filter()), &ChannelListState::changed,
                                                                [this] { updateList(); });
    // Called directly because the new list may already be loaded and have no change left to
    // report.
    updateList();
}

void FavoritesScreenModel::updateList()
{
    const ChannelListState *list = m_list ? m_list->holder() : nullptr;
    if (!list || list->isLoading()) {
        // A reload keeps the cards in sight until the new list is in.
        if (m_rows.isEmpty())
            m_status = Loading;
        emit listChanged();
        return;
    }
    // After a failure the rows are emptied together with the cards, so no card stays that open()
    // or remove() could act on.
    m_rows = list->hasFailed() ? QList<Channel>() : list->channels();
    std::vector<MediaCardListModel::Card> cards;
    for (const Channel &row : m_rows)
        cards.push_back(cardOf(row));
    // Cards and m_rows are replaced in the same call and share their order: row 3 on screen has to
    // be m_rows[3].
    m_cards.reset(std::move(cards));
    m_status = list->hasFailed() ? Failed : (m_rows.isEmpty() ? Empty : Items);
    emit listChanged();
}

QString FavoritesScreenModel::errorMessage() const
{
    const ChannelListState *list = m_list ? m_list->holder() : nullptr;
    return list && list->hasFailed() ? AppTexts::instance().table().favoritesLoadError() : QString();
}

QString FavoritesScreenModel::profileId() const
{
    return m_container ? m_container->read(activeProfileIdProvider)->value().toString() : QString();
}

void FavoritesScreenModel::open(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const Channel &chosen = m_rows[row];
    const QString kind = FavoriteLabels::itemKindOf(chosen);
    if (kind == u"SERIES") {
        // A placeholder of a series no source provides any more has nothing to open.
        if (chosen.id > 0)
            emit openSeriesRequested(double(chosen.id), chosen.name);
        return;
    }
    if (kind == u"MOVIE") {
        openMovie(chosen);
        return;
    }
    // Neither series nor movie, so it is played directly. A row with a blank address has nothing
    // to play and is ignored.
    if (chosen.streamUrl.trimmed().isEmpty())
        return;
    PlayerRouteInputs inputs;
    inputs.channel = chosen;
    PlayerNavigator::instance().open(inputs);
}

// The movie is taken by value: the coroutine needs its own copy, as m_rows may be replaced while
// it waits.
QCoro::Task<> FavoritesScreenModel::openMovie(Channel movie)
{
    const QPointer<FavoritesScreenModel> self(this);
    // The title is worked out before the movie is moved into the lookup below, which may leave its
    // texts empty.
    const QString title = StringCleaner::resolveTitle(movie.group, movie.name);
    const qint64 profile = m_container->read(activeProfileIdIntProvider)->value().toLongLong();
    const Channel detail = co_await homeMovieDetailChannel(*m_container, profile, std::move(movie));
    // The model may have been destroyed during the wait, hence the guarded pointer. A detail
    // without a positive id opens nothing.
    if (self && detail.id > 0)
        emit openMovieRequested(double(detail.id), title);
}

void FavoritesScreenModel::remove(int row)
{
    if (row >= 0 && row < m_rows.size())
        removeRow(m_rows[row]);
}

// Takes its own copy of the row, since a reload during the removal may replace m_rows. The outcome
// is reported by one signal, removed or removalFailed, provided the model still exists.
QCoro::Task<> FavoritesScreenModel::removeRow(Channel row)
{
    const QPointer<FavoritesScreenModel> self(this);
    ProviderContainer *container = m_container;
    FavoritesRepository *favorites = serviceLocator().tryGet<FavoritesRepository>();
    const AppLocalizations &texts = AppTexts::instance().table();
    if (!favorites) {
        emit removalFailed(texts.errorRemovingFromFavorites());
        co_return;
    }
    try {
        co_await favorites->removeFavorite(QString::number(row.id), FavoriteLabels::itemKindOf(row), profileId());
    } catch (...) {
        // Logged even when the model is gone; the signal below needs a living model.
        diagnostics().warning(QStringLiteral("Favorites"), QStringLiteral("[Favorites] favourite not removed"),
                              QStringLiteral("itemId=%1").arg(row.id), std::current_exception());
        // A removal that failed half-way may still have reached the store: the views read what it holds.
        if (self) {
            invalidateAllFavoritesProviders(*container);
            emit removalFailed(texts.errorRemovingFromFavorites());
        }
        co_return;
    }
    if (!self)
        co_return;
    invalidateAllFavoritesProviders(*container);
    // The title comes from the copied row, as the list may no longer hold it.
    emit removed(texts.favoriteRemoved(StringCleaner::resolveTitle(row.group, row.name)));
}

void FavoritesScreenModel::retry()
{
    // Needs attach() to have run, which sets the container. The reload reaches the screen through
    // the list watch.
    invalidateAllFavoritesProviders(*m_container);
}
