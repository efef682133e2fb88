/*
 * Joins two sources into one hidden set per content type: the user's names from a
 * HiddenCategoriesNotifier and, while the profile's lock is on, the sensitive categories among its
 * playlist groups. follow() exchanges the notifier on a profile switch, lockChanged() starts or
 * drops the reading of locked categories, and announce() emits `changed` when the joined set
 * differs. The functions at the end wait a limited time for the first reads before they hand out a
 * set.
 */
#include "features/categories/providers/hidden_categories_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/sensitive_category_policy.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/providers/playlist_rows_follower.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace {

// Limits each wait in loadedHolder. When the locked categories are wanted too, two waits run in
// turn, up to 2 + 2 = 4 seconds.
constexpr std::chrono::seconds kFirstLoadWait{2};

// Handed to the notifiers as their BackendIdOf; the repository is looked up at each push, not when
// the notifier is built.
QCoro::Task<std::optional<QString>> ensureBackendId(qint64 profileId)
{
    co_return co_await serviceLocator().get<ProfileRepository>().ensureBackendId(profileId);
}

std::unique_ptr<ActiveHiddenCategories> activeHidden(ProviderRef &ref, const QString &contentType, const QString &logTag)
{
    return std::make_unique<ActiveHiddenCategories>(ref.container(), contentType, logTag);
}

} // namespace

ActiveHiddenCategories::ActiveHiddenCategories(ProviderContainer &container, QString contentType, QString logTag)
    : m_contentType(std::move(contentType))
    , m_logTag(std::move(logTag))
    , m_container(container)
{
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [this] {
        follow(m_profile->holder()->value().toLongLong());
    });
    m_lock = std::make_unique<ProviderWatch<ValueHolder>>(container, currentProfileTvSensitiveContentLockedProvider, &ValueHolder::valueChanged,
                                                          [this] { lockChanged(); });
    follow(m_profile->holder()->value().toLongLong());
    // Needs m_profile in place, because with the lock on it reads the categories of the current
    // profile.
    lockChanged();
}

ActiveHiddenCategories::~ActiveHiddenCategories() = default;

QSet<QString> ActiveHiddenCategories::state() const
{
    QSet<QString> left = hiddenByUser();
    if (m_locked)
        left.unite(m_lockedCategories);
    return left;
}

// The user's names come first, then the locked ones not yet listed: [A] with locked {A, B} gives
// [A, B].
QStringList ActiveHiddenCategories::names() const
{
    QStringList list = m_notifier ? m_notifier->namesList() : QStringList();
    if (m_locked)
        for (const QString &category : m_lockedCategories)
            if (!list.contains(category))
                list.append(category);
    return list;
}

// While locked, the name itself is tested as well, so a sensitive category is left out even before
// the read of the locked categories has ended.
bool ActiveHiddenCategories::leavesOut(const QString &category) const
{
    return state().contains(category) || (m_locked && isSensitiveCategoryName(category));
}

void ActiveHiddenCategories::follow(qint64 profileId)
{
    if (m_notifier && m_notifier->profileId() == profileId)
        return;
    if (!serviceLocator().isRegistered<HiddenCategoriesRepository>())
        return;
    m_notifier = std::make_unique<HiddenCategoriesNotifier>(serviceLocator().get<HiddenCategoriesRepository>(), m_contentType, m_logTag, profileId,
                                                            ensureBackendId);
    connect(m_notifier.get(), &HiddenCategoriesNotifier::changed, this, [this] {
        emit hiddenByUserChanged();
        announce();
    });
    // A load that found its answer ready ran inside the constructor, before the connection.
    emit hiddenByUserChanged();
    announce();
    // The locked names come from the profile's own playlists, so a new profile needs its own read;
    // until that ends, the set still holds the previous names.
    if (m_locked)
        readLockedCategories();
}

void ActiveHiddenCategories::lockChanged()
{
    const bool locked = m_lock->holder()->value().toBool();
    if (locked == m_locked)
        return;
    m_locked = locked;
    if (locked) {
        // A refresh or an import brings categories of its own.
        m_rows = std::make_unique<PlaylistRowsFollower>(m_container.clock(), [this] { readLockedCategories(); });
        readLockedCategories();
    } else {
        m_rows.reset();
        // Outdates a read still running, which would otherwise fill the set again after the
        // unlock.
        ++m_lockedGeneration;
        m_lockedCategories.clear();
    }
    announce();
}

void ActiveHiddenCategories::readLockedCategories()
{
    // The generation goes up before the read starts, so only the newest read may store its result.
    // The task is kept for lockedCategoriesKnown() to hand out.
    m_lockedRead = SharedTask<bool>::start(readLockedCategoriesOf(++m_lockedGeneration, m_profile->holder()->value().toLongLong()));
}

QCoro::Task<bool> ActiveHiddenCategories::readLockedCategoriesOf(quint64 generation, qint64 profileId)
{
    const QPointer<ActiveHiddenCategories> self(this);
    const QSet<QString> found = co_await lockedCategoriesOf(m_contentType, profileId);
    // An overtaken read ends with false and leaves the set to the newer one.
    if (!self || generation != m_lockedGeneration)
        co_return false;
    m_lockedCategories = found;
    announce();
    co_return true;
}

QCoro::Task<QSet<QString>> ActiveHiddenCategories::lockedCategoriesOf(QString contentType, qint64 profileId)
{
    // Without a playlist store or a real profile there is nothing to lock, and the answer is an
    // empty set.
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    if (!playlists || profileId < 1)
        co_return QSet<QString>();
    QStringList categories;
    try {
        // A content type other than movies or series, such as live TV, falls through to
        // getAllGroups.
        if (contentType == HiddenCategoriesRepository::kMovies)
            categories = co_await playlists->getMovieGroups(profileId);
        else if (contentType == HiddenCategoriesRepository::kSeries)
            categories = co_await playlists->getSeriesGroups(profileId);
        else
            categories = co_await playlists->getAllGroups(profileId);
    } catch (...) {
        diagnostics().warning(QStringLiteral("CATEGORIES"), QStringLiteral("[Parental] Categories to lock not read"), std::nullopt,
                              std::current_exception());
    }
    const QStringList sensitive = sensitiveCategoryNames(categories);
    co_return QSet<QString>(sensitive.begin(), sensitive.end());
}

// Gives the read in progress or last finished while locked. Otherwise the task is already complete
// with true, so a waiter goes straight on.
SharedTask<bool> ActiveHiddenCategories::lockedCategoriesKnown() const
{
    if (m_locked && m_lockedRead.isValid())
        return m_lockedRead;
    return SharedTask<bool>::start([]() -> QCoro::Task<bool> { co_return true; }());
}

void ActiveHiddenCategories::announce()
{
    const QSet<QString> next = state();
    // The joined set can stay the same when a source changes: if the user hides A while A is
    // already locked, hiddenByUserChanged goes out but `changed` does not.
    if (next == m_announced)
        return;
    // Stored before the signal, so a slot that leads back here compares with the new set and
    // doesn't announce it twice.
    const QSet<QString> previous = std::exchange(m_announced, next);
    emit changed(previous, next);
}

const Provider<ActiveHiddenCategories> hiddenLiveTvCategoriesProvider(
    [](ProviderRef &ref) { return activeHidden(ref, HiddenCategoriesRepository::kLiveTv, QStringLiteral("[HiddenCategories][Live] ")); },
    ProviderLifetime::keepForProcess);

const Provider<ActiveHiddenCategories> hiddenMoviesCategoriesProvider(
    [](ProviderRef &ref) { return activeHidden(ref, HiddenCategoriesRepository::kMovies, QStringLiteral("[HiddenCategories][Movies] ")); },
    ProviderLifetime::keepForProcess);

const Provider<ActiveHiddenCategories> hiddenSeriesCategoriesProvider(
    [](ProviderRef &ref) { return activeHidden(ref, HiddenCategoriesRepository::kSeries, QStringLiteral("[HiddenCategories][Series] ")); },
    ProviderLifetime::keepForProcess);

QCoro::Task<QSet<QString>> readLoadedHiddenLiveTvCategories(ProviderContainer &container)
{
    co_return co_await loadedHiddenCategories(container, hiddenLiveTvCategoriesProvider);
}

QCoro::Task<QSet<QString>> loadHiddenSeriesCategories(ProviderContainer &container)
{
    co_return co_await loadedHiddenCategories(container, hiddenSeriesCategoriesProvider);
}

namespace {

// Gives null when there is no holder or when it went during a wait; callers must check.
QCoro::Task<ActiveHiddenCategories *> loadedHolder(ProviderContainer &container, const Provider<ActiveHiddenCategories> &provider,
                                                    bool withLockedCategories)
{
    ActiveHiddenCategories *holder = container.read(provider);
    if (HiddenCategoriesNotifier *notifier = holder ? holder->notifier() : nullptr) {
        try {
            co_await waitAtMost(notifier->firstLoad(), container.clock(), kFirstLoadWait);
            if (withLockedCategories)
                co_await waitAtMost(container.read(provider)->lockedCategoriesKnown(), container.clock(), kFirstLoadWait);
        } catch (...) {
            // The holder went before its first load ended (a profile switch or the end of the process).
            co_return nullptr;
        }
    }
    // Read from the provider again, since the pointer taken before the waits may no longer be the
    // current one.
    co_return container.read(provider);
}

} // namespace

// The user's names together with the locked ones. An empty set can also mean that no holder was
// left, so it doesn't prove that nothing is hidden.
QCoro::Task<QSet<QString>> loadedHiddenCategories(ProviderContainer &container, const Provider<ActiveHiddenCategories> &provider)
{
    ActiveHiddenCategories *holder = co_await loadedHolder(container, provider, true);
    co_return holder ? holder->state() : QSet<QString>();
}

// Only the user's own choice, so it doesn't wait for the locked categories.
QCoro::Task<QSet<QString>> loadedHiddenByUser(ProviderContainer &container, const Provider<ActiveHiddenCategories> &provider)
{
    ActiveHiddenCategories *holder = co_await loadedHolder(container, provider, false);
    co_return holder ? holder->hiddenByUser() : QSet<QString>();
}
