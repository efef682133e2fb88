/*
 * Drives the screen that hides and shows categories, one tab at a time. A load reads the tab's
 * names into m_names, while the hidden state is read afresh from the tab's holder whenever rows
 * are built, so a stored change shows without a reload. Changes run as tracked coroutines, and
 * leave() waits for them before it purges content, warms up the catalogue and asks to close. The
 * coroutines may outlive the controller: they carry copies of what they need and check a QPointer
 * before touching members after a wait. The container must outlive them all.
 */
#include "features/settings/presentation/categories_management_controller.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/startup/startup_content_invalidation.h"
#include "core/utils/string_cleaner.h"
#include "features/auth/data/auth_repository.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/categories/domain/hidden_category_names.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/providers/source_list_providers.h"

#include <QPointer>

#include <utility>

namespace {

const QString kCategory = QStringLiteral("SETTINGS");

// Indexed by tab number, like kOrderOfTab below: both arrays must keep the order Live TV, movies,
// series.
const Provider<ActiveHiddenCategories> *const kHiddenOfTab[] = {&hiddenLiveTvCategoriesProvider, &hiddenMoviesCategoriesProvider,
                                                                  &hiddenSeriesCategoriesProvider};
const char *const kOrderOfTab[] = {"CHANNEL", "MOVIE", "SERIES"};

// Only the shown title is repaired; the raw name stays the identity used for hiding. A name that
// repairs to nothing is shown raw, so that no row is blank.
QString displayName(const QString &name)
{
    const QString repaired = StringCleaner::fixEncoding(name).trimmed();
    return repaired.isEmpty() ? name : repaired;
}

// Expects a query already trimmed and lower-cased, as shownNames() prepares it. An empty query
// matches every name; otherwise a hit in either the repaired name or the cleaned one is enough.
bool matchesSearch(const QString &name, const QString &query)
{
    return query.isEmpty() || StringCleaner::fixEncoding(name).toLower().contains(query) ||
           StringCleaner::cleanCategoryName(name).toLower().contains(query);
}

// The repository is looked up at each call, not when the function is made. Tabs other than 1 and 2
// read the live groups.
CategoriesManagementController::NamesOf playlistNames()
{
    return [](int tab, qint64 id) -> QCoro::Task<QStringList> {
        PlaylistRepository &repository = serviceLocator().get<PlaylistRepository>();
        if (tab == 1)
            return repository.getMovieGroups(id);
        if (tab == 2)
            return repository.getSeriesGroups(id);
        return repository.getAllGroups(id);
    };
}

// Categories shown again after their content was purged come back with these loads; a run is bounded
// to 12 movie and 8 series categories.
void warmUpXtream(const QSet<QString> &hiddenMovies, const QSet<QString> &hiddenSeries, qint64 profileId)
{
    constexpr int kSeriesCategories = 8;
    XtreamPrefetch &prefetch = serviceLocator().get<PlaylistRepository>().xtream().prefetch();
    prefetch.startWarmupXtreamAllMovies({.hidden = hiddenMovies, .prefetchPostLoad = false, .profileId = profileId});
    prefetch.startWarmupXtreamAllSeries(
        {.hidden = hiddenSeries, .prefetchPostLoad = false, .profileId = profileId, .maxCategoriesToLoad = kSeriesCategories});
}

} // namespace

CategoriesManagementController::CategoriesManagementController(QObject *parent)
    : CategoriesManagementController(providerContainer(), playlistNames(), warmUpXtream,
                                     [] { return CategoryEditContext::current().ensureEditAccess(); }, parent)
{
}

CategoriesManagementController::CategoriesManagementController(ProviderContainer &container, NamesOf namesOf, WarmUp warmUp, Access access,
                                                               QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_namesOf(std::move(namesOf))
    , m_warmUp(std::move(warmUp))
    , m_access(std::move(access))
{
    // One watch per tab for the controller's whole life. A change in a tab that is not on show is
    // ignored, because rows and counts are read from its holder once that tab is opened.
    for (int tab = 0; tab < 3; ++tab)
        m_hiddenWatch[tab] = connect(m_container.read(*kHiddenOfTab[tab]), &ActiveHiddenCategories::hiddenByUserChanged, this, [this, tab] {
            if (tab == m_tab)
                emit changed();
        });
    load();
}

// Cut here while the members the lambdas read still exist; QObject's own disconnection comes only
// after they are destroyed.
CategoriesManagementController::~CategoriesManagementController()
{
    for (const QMetaObject::Connection &watch : m_hiddenWatch)
        disconnect(watch);
}

// An id of 0 or below counts as no profile.
std::optional<qint64> CategoriesManagementController::profileId() const
{
    const qint64 id = m_container.read(activeProfileIdIntProvider)->value().toLongLong();
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QSet<QString> CategoriesManagementController::hidden() const
{
    return m_container.read(*kHiddenOfTab[m_tab])->hiddenByUser();
}

HiddenCategoriesNotifier *CategoriesManagementController::notifier() const
{
    return m_container.read(*kHiddenOfTab[m_tab])->notifier();
}

void CategoriesManagementController::setTab(int tab)
{
    if (tab < 0 || tab > 2 || tab == m_tab)
        return;
    m_tab = tab;
    m_search.clear();
    load();
}

void CategoriesManagementController::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    emit changed();
}

// The new generation number makes any earlier load stale, so the last tab chosen wins however the
// reads finish.
void CategoriesManagementController::load()
{
    m_state = QStringLiteral("loading");
    m_names.clear();
    emit changed();
    m_running.emplace(runLoad(++m_generation, m_tab));
}

QCoro::Task<> CategoriesManagementController::runLoad(quint64 generation, int tab)
{
    const QPointer<CategoriesManagementController> self(this);
    const std::optional<qint64> profile = profileId();
    ProviderContainer &container = m_container;
    QStringList names;
    try {
        // A local copy, because the controller and its m_namesOf may be destroyed while the read
        // is suspended.
        const NamesOf namesOf = m_namesOf;
        // Without a profile the names are asked for id 0, and the saved order further down is
        // skipped because it belongs to a profile.
        names = co_await namesOf(tab, profile.value_or(0));
        // Content of hidden categories gets purged on leaving, so the catalogue alone may no
        // longer name them; the hidden set is brought in here so that they can still be listed and
        // shown again. This comes before ordering, so that they take their saved places.
        names = withHiddenCategories(names, container.read(*kHiddenOfTab[tab])->hiddenByUser());
        if (profile)
            names = container.read(activeCategoryOrdersProvider, QString::fromLatin1(kOrderOfTab[tab]))->ordered(names);
    } catch (const std::exception &error) {
        diagnostics().warning(kCategory, QStringLiteral("[Settings] Categories not read"), std::nullopt, std::current_exception());
        // A stale failure is logged but must not replace the state of the newer load.
        if (self && generation == m_generation) {
            m_state = QStringLiteral("failed");
            m_errorText = QString::fromUtf8(error.what());
            emit changed();
        }
        co_return;
    }
    // Going quickly from tab 0 to tab 1 starts loads 1 and 2; if load 1 ends last, its number no
    // longer matches and its names are dropped.
    if (!self || generation != m_generation)
        co_return;
    m_names = names;
    m_state = QStringLiteral("ready");
    emit changed();
}

QStringList CategoriesManagementController::shownNames() const
{
    const QString query = m_search.trimmed().toLower();
    QStringList shown;
    for (const QString &name : m_names)
        if (matchesSearch(name, query))
            shown.append(name);
    return shown;
}

QVariantList CategoriesManagementController::rows() const
{
    const QSet<QString> hiddenNames = hidden();
    QVariantList list;
    for (const QString &name : shownNames())
        list.append(QVariantMap{{QStringLiteral("name"), name},
                                {QStringLiteral("title"), displayName(name)},
                                {QStringLiteral("hidden"), hiddenNames.contains(name)}});
    return list;
}

// Counts over the whole tab, not only the rows matching the search. Hidden names that are not in
// the tab's list are left out, so the count cannot exceed total().
int CategoriesManagementController::hiddenCount() const
{
    const QSet<QString> hiddenNames = hidden();
    return int(std::count_if(m_names.begin(), m_names.end(), [&](const QString &name) { return hiddenNames.contains(name); }));
}

void CategoriesManagementController::toggle(const QString &name)
{
    // Set before the write has finished, so that a leave() right after the tap takes the path that
    // waits for it.
    m_changedAny = true;
    track(writeWhenAllowed([name](HiddenCategoriesNotifier &holder) { return holder.toggleCategory(name); }),
          QStringLiteral("[Settings] Category not toggled"));
}

void CategoriesManagementController::hideShown()
{
    m_changedAny = true;
    // The names are captured now: a search typed while the access question is open does not change
    // what gets hidden.
    track(writeWhenAllowed([names = shownNames()](HiddenCategoriesNotifier &holder) { return holder.hideAllCategories(names); }),
          QStringLiteral("[Settings] Categories not hidden"));
}

void CategoriesManagementController::showAll()
{
    m_changedAny = true;
    track(writeWhenAllowed([](HiddenCategoriesNotifier &holder) { return holder.showAllCategories(); }), QStringLiteral("[Settings] Categories not shown"));
}

// The screen stands behind the same locks: opened, it asks nothing more.
QCoro::Task<> CategoriesManagementController::writeWhenAllowed(std::function<QCoro::Task<>(HiddenCategoriesNotifier &)> write)
{
    const QPointer<CategoriesManagementController> self(this);
    if (m_access) {
        const Access access = m_access;
        // The access question can stay open for long, so the controller is checked again after it.
        // A refusal ends quietly, with nothing stored.
        if (!co_await access() || !self)
            co_return;
    }
    // The holder is looked up after the wait, for the tab selected at that moment. A null holder
    // means that nothing is stored.
    if (HiddenCategoriesNotifier *holder = notifier())
        co_await write(*holder);
}

// Keeps the task so that writesDone() can wait for it, and drops those already finished so that
// the list does not grow. The wrapper logs and swallows exceptions, so a failed write does not
// stop leaving.
void CategoriesManagementController::track(QCoro::Task<> write, const QString &failureText)
{
    std::erase_if(m_writes, [](const QCoro::Task<> &task) { return task.isReady(); });
    // Task and text are passed as parameters, not captured: parameters are kept in the coroutine's
    // frame, while the lambda object is gone at the end of this statement.
    m_writes.push_back([](QCoro::Task<> task, QString failure) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            diagnostics().warning(kCategory, failure, std::nullopt, std::current_exception());
        }
    }(std::move(write), failureText));
}

// Takes the writes at once: the screen may be gone before they end.
QCoro::Task<> CategoriesManagementController::writesDone()
{
    std::vector<QCoro::Task<>> writes = std::exchange(m_writes, {});
    for (QCoro::Task<> &write : writes)
        co_await std::move(write);
}

void CategoriesManagementController::leave()
{
    // A second call during the apply is ignored, so the purge runs once and closing is asked for
    // once.
    if (m_leaving)
        return;
    if (!m_changedAny) {
        emit closeRequested();
        return;
    }
    m_leaving = true;
    emit changed();
    m_running.emplace(runLeave());
}

// Applies the changes in a fixed order: finish the writes, start the sync, purge, read back the
// hidden sets, start the warm-up, invalidate the views. Members are copied first because the work
// goes on even if the screen is destroyed meanwhile.
QCoro::Task<> CategoriesManagementController::runLeave()
{
    const QPointer<CategoriesManagementController> self(this);
    ProviderContainer &container = m_container;
    const WarmUp warmUp = m_warmUp;
    const std::optional<qint64> profile = profileId();
    const AppLocalizations &l10n = AppTexts::instance().table();
    QString failure;
    // Purging before the writes end would work from an outdated hidden set.
    co_await writesDone();
    try {
        if (profile) {
            HiddenCategoriesRepository &repository = serviceLocator().get<HiddenCategoriesRepository>();
            const QVariant backendId = container.read(activeProfileBackendIdProvider)->value();
            const std::optional<QString> token = serviceLocator().isRegistered<AuthRepository>()
                                                     ? serviceLocator().get<AuthRepository>().accessToken()
                                                     : std::nullopt;
            // The sync needs both a backend id and a token. It is started but not awaited, and its
            // exceptions are swallowed, so a slow or failing backend neither delays closing nor
            // turns it into an error.
            if (!backendId.isNull() && !backendId.toString().isEmpty() && token && !token->isEmpty())
                [](QCoro::Task<bool> sync) -> QCoro::Task<> {
                    try {
                        co_await std::move(sync);
                    } catch (...) {
                    }
                }(repository.syncHiddenCategories(backendId.toString(), *token));
            co_await repository.purgeHiddenContentForProfile(*profile);
            // Read from the repository after the purge, so that the warm-up leaves out exactly
            // what is stored as hidden for this profile, whichever tab it was changed in.
            const QHash<QString, QSet<QString>> hiddenNames = co_await repository.getAllHiddenCategories(*profile);
            warmUp(hiddenNames.value(HiddenCategoriesRepository::kMovies), hiddenNames.value(HiddenCategoriesRepository::kSeries), *profile);
        }
        if (self) {
            container.invalidate(playlistsProvider);
            invalidateStartupContentProviders(container);
        }
    } catch (const std::exception &error) {
        diagnostics().warning(kCategory, QStringLiteral("[Settings] Categories not applied"), std::nullopt, std::current_exception());
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // Null, not merely empty, is the sign of success: an exception whose message is empty still
    // gives a non-null string.
    if (failure.isNull())
        emit notice(QStringLiteral("success"), l10n.settingsCategoriesUpdated());
    else
        emit notice(QStringLiteral("error"), l10n.settingsCategoriesReloadError() + failure);
    // Closing follows a failure too; the notice carries the error and the user is not held on the
    // screen.
    m_leaving = false;
    emit changed();
    emit closeRequested();
}

QCoro::Task<> CategoriesManagementController::settled()
{
    co_await writesDone();
    // The task is moved out and the slot emptied before the wait, so a load started meanwhile
    // fills the slot again and the loop waits for that one as well.
    while (m_running) {
        QCoro::Task<> running = std::move(*m_running);
        m_running.reset();
        co_await std::move(running);
    }
}
