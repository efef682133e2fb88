#include "app/root_view_model.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_localizations_lookup.h"
#include "core/providers/provider_container.h"
#include "core/services/perf_trace.h"
#include "core/storage/preferences_store.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/providers/auth_provider.h"
#include "features/offline/providers/offline_mode_controller.h"

#include <QLocale>

RootViewModel::RootViewModel(QObject *parent)
    : QObject(parent)
{
    // Dates and numbers follow the chosen language ("fr_FR" or "en_US").
    const PreferencesStore *preferences =
        serviceLocator().isRegistered<PreferencesStore>() ? &serviceLocator().get<PreferencesStore>() : nullptr;
    QLocale::setDefault(QLocale(resolveCurrentAppLocalizations(preferences).localeName()));
    // Without an account service (a view shown on its own) there is no sign-in to follow.
    if (!serviceLocator().isRegistered<AuthRepository>())
        return;
    m_auth = std::make_unique<ProviderWatch<AuthNotifier>>(providerContainer(), authProvider(), &AuthNotifier::stateChanged,
                                                           [this] { onAuthState(); });
    m_wasSignedIn = m_auth->holder()->state().isAuthenticated();
}

RootViewModel::~RootViewModel() = default;

QString RootViewModel::describeAuthBranch(AuthState::Kind kind)
{
    switch (kind) {
    case AuthState::Kind::initial: return QStringLiteral("initial");
    case AuthState::Kind::loading: return QStringLiteral("loading");
    case AuthState::Kind::authenticated: return QStringLiteral("authenticated");
    case AuthState::Kind::unauthenticated: return QStringLiteral("unauthenticated");
    case AuthState::Kind::error: return QStringLiteral("error");
    }
    return QStringLiteral("initial");
}

void RootViewModel::homeBuilt()
{
    if (!m_auth)
        return;
    const QString branch = describeAuthBranch(m_auth->holder()->state().kind());
    if (!m_lastBranch)
        PerfTrace::event(QStringLiteral("APP"), QStringLiteral("ROOT_WIDGET"), QStringLiteral("BUILT"), {{QStringLiteral("authBranch"), branch}});
    if (m_lastBranch != branch) {
        m_lastBranch = branch;
        PerfTrace::event(QStringLiteral("APP"), QStringLiteral("HOME_BRANCH"), QStringLiteral("CHANGED"), {{QStringLiteral("branch"), branch}});
    }
}

void RootViewModel::onAuthState()
{
    const bool signedIn = m_auth->holder()->state().isAuthenticated();
    PerfTrace::event(QStringLiteral("APP"), QStringLiteral("AUTH_STATE"), QStringLiteral("TRANSITION"),
                     {{QStringLiteral("fromAuthenticated"), m_wasSignedIn.value_or(false)},
                      {QStringLiteral("toAuthenticated"), signedIn}});
    m_wasSignedIn = signedIn;
    if (!signedIn)
        providerContainer().invalidate(hasLocalProfilesProvider);
}
