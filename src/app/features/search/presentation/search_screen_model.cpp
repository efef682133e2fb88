/*
 * Connects search state, history, voice input and title maps to the properties, signals and three
 * rail models that QML uses. attach has to run first, as it creates the watches; until then the
 * getters fall back to empty or default values. A change of search state goes through
 * onStateChanged, which copies it into m_shown, brings the rails in line, announces the view and
 * may ask for a further page. Card callbacks read m_shown when a row is first needed, so m_shown
 * and the rails must change together.
 */
#include "features/search/presentation/search_screen_model.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/search/search_policy.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"
#include "features/search/presentation/search_results_view_rules.h"
#include "features/search/providers/search_environment.h"
#include "features/search/providers/search_providers.h"
#include "shared/utils/image_address_rules.h"

#include <QDebug>
#include <QPointer>

namespace {

// Looked up on every call and null when no environment is registered, so each caller has to check
// the result.
SearchEnvironment *environment()
{
    ServiceLocator &locator = serviceLocator();
    return locator.isRegistered<SearchEnvironment>() ? &locator.get<SearchEnvironment>() : nullptr;
}

// Compares only the first `count` ids. A list shorter than that gives false, which keeps the
// indexing in range.
template<typename Item>
bool sameIds(const QList<Item> &a, const QList<Item> &b, qsizetype count)
{
    if (a.size() < count || b.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (a[i].id != b[i].id)
            return false;
    }
    return true;
}

// How a rail follows a change of its list: untouched, grown at its end, or replaced.
template<typename Item>
void follow(SearchResultListModel &model, const QList<Item> &previous, const QList<Item> &next, bool sameSearch,
            SearchResultListModel::CardOf cardOf)
{
    // The same ids in the same order leave the model alone, together with its cached cards and its
    // card callback.
    if (previous.size() == next.size() && sameIds(previous, next, next.size()))
        return;
    // Going from ids 1, 2 to 1, 2, 3 within one search inserts only row 2, so a view keeps the
    // rows it has. A different search, a shorter list or a changed order resets the rail.
    if (sameSearch && next.size() > previous.size() && sameIds(previous, next, previous.size()))
        model.grow(int(next.size()), std::move(cardOf));
    else
        model.reset(int(next.size()), std::move(cardOf));
}

// Gives no title both when the map is absent and when it has no entry for the id; the card is then
// named from group and name alone.
std::optional<QString> titleOf(const SearchTitleMap *map, qint64 id)
{
    if (!map)
        return std::nullopt;
    const auto it = map->titles().constFind(id);
    return it == map->titles().cend() ? std::nullopt : std::optional<QString>(*it);
}

} // namespace

SearchScreenModel::SearchScreenModel(QObject *parent)
    : QObject(parent)
{
}

SearchScreenModel::~SearchScreenModel() = default;

void SearchScreenModel::attach()
{
    // A repeated call does nothing, so the watches and the environment connection are made once.
    if (m_search)
        return;
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_search = std::make_unique<ProviderWatch<SearchNotifier>>(container, searchStateProvider, &SearchNotifier::stateChanged,
                                                               [this] { onStateChanged(); });
    m_history = std::make_unique<ProviderWatch<SearchHistoryNotifier>>(container, searchHistoryProvider,
                                                                       &SearchHistoryNotifier::entriesChanged,
                                                                       [this] { emit historyChanged(); });
    m_voice = std::make_unique<ProviderWatch<VoiceSearchStateNotifier>>(container, voiceSearchStateProvider,
                                                                        &VoiceSearchStateNotifier::stateChanged, [this] {
                                                                            const VoiceSearchState next = (*m_voice)->state();
                                                                            // Only the step into unavailable raises the extra
                                                                            // signal; a repeated unavailable just emits
                                                                            // voiceStateChanged. The new state is stored before
                                                                            // the signals because voiceState() reads
                                                                            // m_lastVoiceState.
                                                                            const bool becameUnavailable = next == VoiceSearchState::unavailable
                                                                                && m_lastVoiceState != next;
                                                                            m_lastVoiceState = next;
                                                                            emit voiceStateChanged();
                                                                            if (becameUnavailable)
                                                                                emit voiceSearchUnavailable();
                                                                        });
    // Takes the starting state silently, so a voice search that is unavailable from the outset is
    // not announced as a change.
    m_lastVoiceState = (*m_voice)->state();
    m_transcript = std::make_unique<ProviderWatch<ValueHolder>>(container, voiceTranscriptProvider, &ValueHolder::valueChanged,
                                                                [this] { emit voiceTranscriptChanged(); });
    m_movieTitles = std::make_unique<ProviderWatch<SearchTitleMap>>(container, searchMovieTitleMapProvider, &SearchTitleMap::titlesChanged,
                                                                    [this] { refreshMovieCards(); });
    m_seriesTitles = std::make_unique<ProviderWatch<SearchTitleMap>>(container, searchSeriesTitleMapProvider,
                                                                     &SearchTitleMap::titlesChanged, [this] { refreshSeriesCards(); });
    if (SearchEnvironment *env = environment())
        connect(env, &SearchEnvironment::backgroundLoadingChanged, this, &SearchScreenModel::backgroundLoadingChanged);
    // Set before the first onStateChanged, because viewKind judges the state against m_query when
    // viewChanged is handled.
    m_query = TextSpaces::trimmed(lastQueryText());
    onStateChanged();
    emit historyChanged();
    emit backgroundLoadingChanged();
}

SearchNotifier *SearchScreenModel::notifier() const
{
    return m_search ? m_search->holder() : nullptr;
}

const SearchState *SearchScreenModel::state() const
{
    // Null until attach has run; viewKind then uses a default state in its place.
    return m_search ? &m_shown : nullptr;
}

void SearchScreenModel::setQuery(const QString &query)
{
    // Compared after trimming, so a typed trailing space does not announce a new view. This sets
    // only the text that chooses the view; the search itself is driven by textEdited.
    const QString trimmed = TextSpaces::trimmed(query);
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    emit viewChanged();
}

int SearchScreenModel::viewKind() const
{
    const SearchState empty;
    switch (SearchResultsViewRules::choose(m_query, state() ? *state() : empty)) {
    case SearchResultsViewKind::landing: return Landing;
    case SearchResultsViewKind::loading: return Loading;
    case SearchResultsViewKind::empty: return Empty;
    case SearchResultsViewKind::failure: return Failure;
    case SearchResultsViewKind::results: return Results;
    }
    return Landing;
}

bool SearchScreenModel::isLoading() const
{
    return m_shown.isLoading;
}

int SearchScreenModel::failureKind() const
{
    // -1 stands for no failure, and other values are the failure enum's own numbers.
    return m_shown.failure ? int(*m_shown.failure) : -1;
}

QStringList SearchScreenModel::history() const
{
    return m_history ? (*m_history)->entries() : QStringList();
}

bool SearchScreenModel::backgroundLoading() const
{
    const SearchEnvironment *env = environment();
    return env && env->isBackgroundLoading();
}

int SearchScreenModel::voiceState() const
{
    return int(m_lastVoiceState);
}

QString SearchScreenModel::voiceTranscript() const
{
    return m_transcript ? (*m_transcript)->value().toString() : QString();
}

QString SearchScreenModel::lastQueryText() const
{
    const SearchNotifier *search = notifier();
    return search ? search->queryText() : QString();
}

void SearchScreenModel::textEdited(const QString &text)
{
    // The text is passed on as typed, without trimming, and is dropped when attach has not run.
    if (SearchNotifier *search = notifier())
        search->updateQuery(text);
}

void SearchScreenModel::submitted(const QString &text)
{
    // The search gets the text as typed, the history the trimmed form: " dune " is added as "dune"
    // if the policy finds it meaningful.
    textEdited(text);
    const QString trimmed = TextSpaces::trimmed(text);
    if (SearchPolicy::isMeaningful(trimmed) && m_history)
        (*m_history)->addSearch(trimmed);
}

QString SearchScreenModel::sectionTitle(const QString &section, int count, bool tvMode) const
{
    return SearchResultsViewRules::sectionTitle(section, count, tvMode);
}

void SearchScreenModel::onStateChanged()
{
    const SearchNotifier *search = notifier();
    if (!search)
        return;
    // The old state is kept as a value because both the rails and the prefetch rules compare old
    // with new. m_shown is replaced before updateRails, so cards requested while a model changes
    // are built from the new lists.
    const SearchState previous = std::exchange(m_shown, search->state());
    updateRails(previous, m_shown);
    emit viewChanged();
    // Comes last, so a page request starts only after the rails and the view match the new state.
    // It also has to follow updateRails, which may have replaced the prefetch object of an empty
    // rail.
    prefetchIf(m_moviePrefetch.stateChanged(pageOf(previous, Movies), pageOf(m_shown, Movies)), Movies);
    prefetchIf(m_seriesPrefetch.stateChanged(pageOf(previous, Series), pageOf(m_shown, Series)), Series);
}

void SearchScreenModel::updateRails(const SearchState &previous, const SearchState &next)
{
    // Stands in for missing results as three empty lists; being static, it outlives the references
    // taken to it.
    static const SearchResults none;
    const SearchResults &before = previous.results ? *previous.results : none;
    const SearchResults &after = next.results ? *next.results : none;
    // Both must match before a rail may grow. A new generation of the same query therefore resets
    // a rail whose list has changed, even if the old rows are a prefix of the new ones.
    const bool sameSearch = previous.generation == next.generation && previous.query == next.query;
    follow(m_channels, before.channels, after.channels, sameSearch, channelCard());
    follow(m_movies, before.movies, after.movies, sameSearch, movieCard());
    follow(m_series, before.series, after.series, sameSearch, seriesCard());
    // A rail exists only while its category has results; its prefetch memory goes with it.
    if (after.movies.isEmpty())
        m_moviePrefetch = RelevancePrefetch();
    if (after.series.isEmpty())
        m_seriesPrefetch = RelevancePrefetch();
}

void SearchScreenModel::refreshMovieCards()
{
    // Cached cards contain the resolved title, so a changed title map means making them again. The
    // number of rows stays the same.
    m_movies.refreshCards(movieCard());
}

void SearchScreenModel::refreshSeriesCards()
{
    m_series.refreshCards(seriesCard());
}

SearchResultListModel::CardOf SearchScreenModel::channelCard() const
{
    // Captures only `this`, so it reads whatever m_shown holds when a card is made. Results are
    // used without a check: the model asks only for rows below its count, and updateRails takes
    // that count from the same list.
    return [this](int row) {
        const Channel &channel = m_shown.results->channels.at(row);
        return SearchResultListModel::Card{StringCleaner::resolveTitle(channel.group, channel.name, {.isChannel = true}), channel.logo,
                                           0};
    };
}

SearchResultListModel::CardOf SearchScreenModel::movieCard() const
{
    return [this](int row) {
        const MovieItem &movie = m_shown.results->movies.at(row);
        ResolveTitleOptions options;
        // Looked up when the card is made, not when the callback is, so cards remade by
        // refreshMovieCards pick up the current titles.
        options.tmdbTitle = titleOf(m_movieTitles ? m_movieTitles->holder() : nullptr, movie.id);
        return SearchResultListModel::Card{StringCleaner::resolveTitle(movie.group, movie.name, options),
                                           movie.preferredPoster().value_or(QString()), movie.rating.value_or(0)};
    };
}

SearchResultListModel::CardOf SearchScreenModel::seriesCard() const
{
    return [this](int row) {
        const SeriesData &series = m_shown.results->series.at(row);
        ResolveTitleOptions options;
        options.tmdbTitle = titleOf(m_seriesTitles ? m_seriesTitles->holder() : nullptr, series.id);
        // A series without usable artwork gets an empty address, and its rating is fixed at 0.
        return SearchResultListModel::Card{StringCleaner::resolveTitle(series.groupTitle, series.name, options),
                                           resolvePosterImage(series.posterPath, series.logo, series.backdropPath).value_or(QString()),
                                           0};
    };
}

std::optional<RelevancePrefetch::Page> SearchScreenModel::pageOf(const SearchState &state, Category category) const
{
    const std::optional<SearchCategoryPage> &page = category == Movies ? state.moviePage : state.seriesPage;
    // Without a page the prefetch rules have nothing to ask for, and stateChanged forgets the
    // rail's focus and earlier request.
    if (!page)
        return std::nullopt;
    // Counts the rows really in the list, since the focus rule measures the distance from the
    // focused index to the last loaded row.
    const int loaded = !state.results ? 0 : int(category == Movies ? state.results->movies.size() : state.results->series.size());
    return RelevancePrefetch::Page{page->hasMorePages(), page->isLoadingMore, page->nextCursor, page->loadMoreError, loaded,
                                   state.generation};
}

void SearchScreenModel::prefetchIf(bool ask, Category category)
{
    SearchNotifier *search = notifier();
    // Callers work out `ask` first, so the rule has already updated its memory when this runs.
    if (!ask || !search)
        return;
    if (category == Movies)
        search->loadMoreMovies();
    else
        search->loadMoreSeries();
}

void SearchScreenModel::railItemFocused(int category, int index)
{
    // Anything other than Movies is treated as Series, here and in pageOf, so channel rails must
    // not call this.
    RelevancePrefetch &prefetch = category == Movies ? m_moviePrefetch : m_seriesPrefetch;
    prefetchIf(prefetch.itemFocused(index, pageOf(m_shown, Category(category))), Category(category));
}

void SearchScreenModel::railScrolled(int category, double extentAfter, double itemExtent)
{
    RelevancePrefetch &prefetch = category == Movies ? m_moviePrefetch : m_seriesPrefetch;
    prefetchIf(prefetch.scrolled(extentAfter, itemExtent, pageOf(m_shown, Category(category))), Category(category));
}

void SearchScreenModel::openChannel(int row)
{
    // The row comes from the view, so it is checked against the current list; one outside it opens
    // nothing.
    if (!m_shown.results || row < 0 || row >= m_shown.results->channels.size())
        return;
    const Channel &channel = m_shown.results->channels.at(row);
    const SearchEnvironment *env = environment();
    // Ids travel as double, the number type of QML's JavaScript, which holds whole numbers exactly
    // up to 2^53. Without an environment, grouping is reported as off.
    emit openChannelRequested(double(channel.id), StringCleaner::resolveTitle(channel.group, channel.name, {.isChannel = true}),
                              env && env->smartGroupingEnabled());
}

void SearchScreenModel::openMovie(int row)
{
    if (!m_shown.results || row < 0 || row >= m_shown.results->movies.size())
        return;
    resolveMovie(m_shown.results->movies.at(row));
}

void SearchScreenModel::openSeries(int row)
{
    if (!m_shown.results || row < 0 || row >= m_shown.results->series.size())
        return;
    const SeriesData &series = m_shown.results->series.at(row);
    // Passes the stored name, unlike openChannel, which passes the resolved display title.
    emit openSeriesRequested(double(series.id), series.name);
}

// The movie is taken by value because the coroutine can suspend at co_await, and a new search
// state may replace the list it came from in the meantime.
QCoro::Task<> SearchScreenModel::resolveMovie(MovieItem movie)
{
    // Turns null if the model is destroyed during the wait, so it is tested after resuming and
    // before each signal.
    QPointer<SearchScreenModel> self(this);
    // openMovie does not keep the returned task, so errors are handled here: each is logged and,
    // while the model still exists, reported through movieOpenFailed.
    try {
        SearchCatalogMirror *mirror = searchServerCatalog().mirror;
        const MovieItem target = co_await searchMovieDetailTarget(std::move(movie), mirror);
        if (!self)
            co_return;
        emit self->openMovieRequested(double(target.id), target.name);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[SearchScreen] Movie detail mirror failed:" << error.what();
        if (self)
            emit self->movieOpenFailed();
    } catch (...) {
        qWarning().noquote() << "[SearchScreen] Movie detail mirror failed";
        if (self)
            emit self->movieOpenFailed();
    }
}
