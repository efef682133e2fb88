#include "features/profile/providers/profile_providers.h"

#include "core/providers/derived_value.h"
#include "core/utils/text_spaces.h"
#include "di/service_locator.h"
#include "features/profile/data/profile_account.h"
#include "features/profile/data/profile_repository.h"

#include <QTimer>

namespace {

QString loadedId(const ActiveProfileNotifier &notifier)
{
    return notifier.profileIdOrDefault();
}

// The account to fall back on when none resolves: the stored user, else "local".
QString fallbackAccount(ProfileRepository &repository)
{
    if (const std::optional<User> user = repository.account().getCurrentUser()) {
        const QString id = TextSpaces::trimmed(user->id);
        if (!id.isEmpty())
            return id;
    }
    return QStringLiteral("local");
}

} // namespace

ProfileSyncNotifier::ProfileSyncNotifier(ProfileRepository &repository)
    : m_value(repository.syncInProgress())
{
    connect(&repository, &ProfileRepository::syncInProgressChanged, this, [this](bool inProgress) {
        if (inProgress == m_value)
            return;
        QTimer::singleShot(0, this, [this, inProgress] {
            if (inProgress == m_value)
                return;
            m_value = inProgress;
            emit valueChanged();
        });
    });
}

ProfileRepository &profileRepositoryOf(ProviderContainer &container)
{
    return container.read(profileRepositoryProvider)->repository();
}

const Provider<ProfileRepositoryHolder> profileRepositoryProvider(
    [](ProviderRef &) { return std::make_unique<ProfileRepositoryHolder>(serviceLocator().get<ProfileRepository>()); },
    ProviderLifetime::keepForProcess);

const Provider<ActiveProfileNotifier> activeProfileNotifierProvider(
    [](ProviderRef &ref) { return std::make_unique<ActiveProfileNotifier>(profileRepositoryOf(ref.container())); },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> activeProfileIdProvider(
    [](ProviderRef &ref) {
        return derivedValue(ref, activeProfileNotifierProvider, &ActiveProfileNotifier::stateChanged,
                            [](ActiveProfileNotifier &notifier) { return QVariant(loadedId(notifier)); });
    },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> activeProfileIdIntProvider(
    [](ProviderRef &ref) {
        return derivedValue(ref, activeProfileNotifierProvider, &ActiveProfileNotifier::stateChanged,
                            [](ActiveProfileNotifier &notifier) {
                                bool ok = false;
                                const qint64 id = loadedId(notifier).toLongLong(&ok);
                                return QVariant::fromValue(ok ? id : qint64(0));
                            });
    },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> activeProfileBackendIdProvider(
    [](ProviderRef &ref) {
        return derivedValue(ref, activeProfileNotifierProvider, &ActiveProfileNotifier::stateChanged,
                            [](ActiveProfileNotifier &notifier) {
                                const std::optional<Profile> &profile = notifier.valueOrNull();
                                return profile && profile->backendId ? QVariant(*profile->backendId) : QVariant();
                            });
    },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> isProfileSessionActiveProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(false); },
                                                           ProviderLifetime::keepForProcess);

const Provider<ProfilesState> profilesProvider(
    [](ProviderRef &ref) {
        ProfileRepository &repository = profileRepositoryOf(ref.container());
        return std::make_unique<ProfilesState>(repository, fallbackAccount(repository));
    },
    ProviderLifetime::keepForProcess);

const Provider<ProfileSyncNotifier> profileSyncProvider(
    [](ProviderRef &ref) { return std::make_unique<ProfileSyncNotifier>(profileRepositoryOf(ref.container())); },
    ProviderLifetime::keepForProcess);
