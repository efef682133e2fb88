/*
 * Builds the category list of one tab and builds it again whenever a holder it depends on changes.
 * Each recompute starts a new coroutine under a higher generation number. An overtaken run still
 * goes on to its end, but only the newest one may store the value, emit changed() or touch the
 * selected category. The names come from the published catalogue joined with the M3U sources' or,
 * without a catalogue answer, from the local store; then the hidden ones go and the saved order is
 * applied.
 */
#include "features/media_tab/media_tab_groups.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "core/services/diagnostics_service.h"
#include "domain/movies/movie_category_rules.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/media_tab/media_tab_kind.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/providers/playlist_rows_follower.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace {

// A null or non-numeric value converts to 0, which the callers here take as no profile.
qint64 activeProfileId(ProviderContainer &container)
{
    return container.read(activeProfileIdIntProvider)->value().toLongLong();
}

// The catalogue's categories then those of the M3U sources; none when the catalogue is not published,
// does not answer or fails (the local categories are shown then).
QCoro::Task<std::optional<QStringList>> catalogueGroups(ProviderContainer &container, const MediaTabKind &kind, PlaylistRepository *playlists)
{
    // The container is read only ahead of the first co_await, so the backend id and the profile id
    // belong to the same moment.
    const std::optional<QString> backendId = publishedCatalogueBackendId(container);
    const MediaTabCatalogue catalogue = kind.catalogue();
    // Calling an empty std::function throws, and this stands outside the try, so both functions
    // are checked before either is used.
    if (!catalogue.isAvailable || !catalogue.listGroups || !backendId)
        co_return std::nullopt;
    const qint64 profileId = activeProfileId(container);
    QStringList groups;
    try {
        if (!co_await catalogue.isAvailable())
            co_return std::nullopt;
        groups = co_await catalogue.listGroups(*backendId);
    } catch (...) {
        diagnostics().warning(kind.logCategory,
                              QStringLiteral("Catalog V2 %1 groups failed: ").arg(kind.logNoun) + redactedErrorText(std::current_exception()));
        co_return std::nullopt;
    }
    // Also outside the try: an error of the M3U query leaves this coroutine and ends in the catch
    // of compute(), which empties the list, rather than giving none and so the local categories.
    // The catalogue's order comes first and only new names are added: [A, B] joined with [B, C]
    // gives [A, B, C].
    if (profileId > 0 && playlists)
        for (const QString &group : co_await kind.m3uGroups(*playlists, profileId))
            if (!groups.contains(group))
                groups.append(group);
    co_return groups;
}

} // namespace

// A null, invalid or blank id gives none before the readiness state is asked. The trimming serves
// that check only; the id is returned as it is held.
std::optional<QString> publishedCatalogueBackendId(ProviderContainer &container)
{
    const QVariant value = container.read(activeProfileBackendIdProvider)->value();
    if (value.isNull() || !value.isValid() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    const QString backendId = value.toString();
    if (!container.read(providerIngestReadinessProvider)->canUsePublishedXtreamCatalog(backendId))
        return std::nullopt;
    return backendId;
}

// Only a null or invalid value means no selection; an empty text held there is still returned as
// one.
std::optional<QString> selectedMediaTabGroup(ProviderContainer &container, const MediaTabKind &kind)
{
    const QVariant value = container.read(kind.selectedGroup)->value();
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

// No group is written as an invalid QVariant, which selectedMediaTabGroup() reads back as none.
void setSelectedMediaTabGroup(ProviderContainer &container, const MediaTabKind &kind, const std::optional<QString> &group)
{
    container.read(kind.selectedGroup)->setValue(group ? QVariant(*group) : QVariant());
}

MediaTabGroups::MediaTabGroups(ProviderContainer &container, const MediaTabKind &kind)
    : m_container(container)
    , m_kind(kind)
{
    const auto again = [this] { recompute(); };
    // Follows the user's own hiding only, the same set that compute() filters by.
    m_watches.push_back(std::make_shared<ProviderWatch<ActiveHiddenCategories>>(container, kind.hiddenCategories,
                                                                                &ActiveHiddenCategories::hiddenByUserChanged, again));
    m_watches.push_back(std::make_shared<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(std::make_shared<ProviderWatch<ValueHolder>>(container, activeProfileBackendIdProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(std::make_shared<ProviderWatch<ProviderIngestReadinessState>>(container, providerIngestReadinessProvider,
                                                                                      &ProviderIngestReadinessState::changed, again));
    m_watches.push_back(std::make_shared<ProviderWatch<CategoryOrdersView>>(container, activeCategoryOrdersProvider, kind.contentType,
                                                                            &CategoryOrdersView::changed, again));
    // A source refreshed in the background (a category shown again, a sync) may bring categories or take some.
    m_watches.push_back(std::make_shared<PlaylistRowsFollower>(container.clock(), again));
    // Runs last, so that a change arriving while the first run is suspended already finds its
    // watch in place.
    recompute();
}

MediaTabGroups::~MediaTabGroups() = default;

void MediaTabGroups::recompute()
{
    // Raising the generation makes the run in flight stale. If run 1 still waits for the catalogue
    // when a category is hidden, run 2 starts, and the late answer of run 1 reaches those awaiting
    // its task but is not published.
    m_current = SharedTask<QStringList>::start(compute(++m_generation));
}

QCoro::Task<QStringList> MediaTabGroups::compute(quint64 generation)
{
    // The holder may be gone once an await returns: only locals are used after one, behind `alive`.
    const QPointer<MediaTabGroups> alive(this);
    ProviderContainer &container = m_container;
    const MediaTabKind &kind = m_kind;
    // Stricter than `alive`: an overtaken run may go on computing, but whatever changes shared
    // state asks this first. The null check has to come before the generation is read.
    const auto current = [&alive, generation] { return alive && generation == alive->m_generation; };
    QStringList groups;
    try {
        PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
        const qint64 profileId = activeProfileId(container);
        const std::optional<qint64> profile = profileId > 0 ? std::optional<qint64>(profileId) : std::nullopt;
        // Read beside the categories, so that one turn of the event loop brings them all.
        CategoryOrdersRepository *orders = profile ? serviceLocator().tryGet<CategoryOrdersRepository>() : nullptr;
        // Started here and awaited further down. Without a profile or a repository the task stays
        // invalid, and the ordering step is then skipped.
        const SharedTask<CategoryOrderMap> savedOrder =
            orders ? SharedTask<CategoryOrderMap>::start(orders->getCategoryOrders(kind.contentType, profileId)) : SharedTask<CategoryOrderMap>();
        // Invalid without a playlist repository; the branch that awaits it checks `playlists`
        // first.
        const SharedTask<bool> anyXtream = playlists ? SharedTask<bool>::start(playlists->hasXtreamPlaylists()) : SharedTask<bool>();
        const std::optional<QStringList> published = co_await catalogueGroups(container, kind, playlists);
        if (!alive)
            co_return groups;
        // A published list that is empty is kept as the answer; only none leads to the local
        // store.
        if (published)
            groups = *published;
        else if (playlists)
            groups = co_await kind.localGroups(*playlists, profile);
        if (!alive)
            co_return groups;
        // The locked categories stay listed: the sidebar shows them as one locked entry.
        const QSet<QString> hidden = co_await loadedHiddenByUser(container, kind.hiddenCategories);
        if (!alive)
            co_return groups;
        // Removed before anything picks from the list, so that groups.front() below cannot be a
        // hidden category.
        groups.removeIf([&hidden](const QString &group) { return hidden.contains(group); });
        if (savedOrder.isValid()) {
            const CategoryOrderMap saved = co_await savedOrder;
            groups = CategoryOrdersRepository::applyCustomOrder(groups, saved);
        }
        // A source whose categories load on demand opens on a category that can load.
        if (!published && playlists && !groups.isEmpty() && current() && !selectedMediaTabGroup(container, kind)) {
            // Without any Xtream source, items are taken as present and the store is not asked.
            // With one, an empty store and groups [A, B], A becomes the selection.
            const bool anyItem = !co_await anyXtream || co_await kind.hasAnyItems(*playlists, profile);
            // Asked again because the user may have picked a category, or a newer run started,
            // during the two awaits.
            if (!anyItem && current() && !selectedMediaTabGroup(container, kind))
                setSelectedMediaTabGroup(container, kind, groups.front());
        }
        // An overtaken run must not judge the selection: its list may lack a category that the
        // newer one holds.
        if (current() && MovieCategoryRules::shouldClearSelection(groups, selectedMediaTabGroup(container, kind)))
            setSelectedMediaTabGroup(container, kind, std::nullopt);
    } catch (...) {
        diagnostics().warning(kind.logCategory,
                              QStringLiteral("Error fetching %1 groups: ").arg(kind.logNoun) + redactedErrorText(std::current_exception()));
        // Goes on to the publishing step, so after an error hasValue() is true with an empty list,
        // and those awaiting the task get that list instead of an exception.
        groups.clear();
    }
    if (current()) {
        // Stored before the signal, so that whoever reads value() on changed() gets the new list.
        m_value = groups;
        emit changed();
    }
    co_return groups;
}
