#include "features/categories/providers/hidden_categories_providers.h"

#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/profile_providers.h"

namespace {

constexpr std::chrono::seconds kFirstLoadWait{2};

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
    follow(m_profile->holder()->value().toLongLong());
}

void ActiveHiddenCategories::follow(qint64 profileId)
{
    if (m_notifier && m_notifier->profileId() == profileId)
        return;
    if (!serviceLocator().isRegistered<HiddenCategoriesRepository>())
        return;
    const QSet<QString> previous = state();
    m_notifier = std::make_unique<HiddenCategoriesNotifier>(serviceLocator().get<HiddenCategoriesRepository>(), m_contentType, m_logTag, profileId,
                                                            ensureBackendId);
    connect(m_notifier.get(), &HiddenCategoriesNotifier::changed, this, &ActiveHiddenCategories::changed);
    // A load that found its answer ready ran inside the constructor, before the connection.
    if (state() != previous)
        emit changed(previous, state());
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

QCoro::Task<QSet<QString>> loadedHiddenCategories(ProviderContainer &container, const Provider<ActiveHiddenCategories> &provider)
{
    ActiveHiddenCategories *holder = container.read(provider);
    if (HiddenCategoriesNotifier *notifier = holder ? holder->notifier() : nullptr) {
        try {
            co_await waitAtMost(notifier->firstLoad(), container.clock(), kFirstLoadWait);
        } catch (...) {
            // The holder went before its first load ended (a profile switch or the end of the process).
            co_return QSet<QString>();
        }
    }
    holder = container.read(provider);
    co_return holder ? holder->state() : QSet<QString>();
}
