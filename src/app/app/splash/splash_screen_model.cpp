#include "app/splash/splash_screen_model.h"

#include "app/startup/startup_bootstrap_provider.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_localizations_lookup.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/profile/providers/profile_providers.h"

#include <QEvent>
#include <QGuiApplication>

#include <cmath>

namespace {

// The profile whose splash curtain lifted last in this run.
std::optional<qint64> &lastProfileOpened()
{
    static std::optional<qint64> id;
    return id;
}

} // namespace

SplashScreenModel::SplashScreenModel(QObject *parent)
    : QObject(parent)
    , m_curtain(providerContainer().clock())
{
    connect(&m_curtain, &SplashCurtain::changed, this, [this] {
        holdKeys(m_curtain.isCovered());
        emit curtainChanged();
    });
    connect(&m_curtain, &SplashCurtain::liftedWith, this, [this] {
        lastProfileOpened() = m_profileId;
    });
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(providerContainer(), activeProfileIdIntProvider,
                                                             &ValueHolder::valueChanged, [this] { followProfile(); });
    followProfile();
    m_slowTimer = providerContainer().clock().startTimer(kSlowAfter, [this] {
        m_slow = true;
        emit snapshotChanged();
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && controller())
            controller()->retryOnResumeIfNeeded();
    });
}

SplashScreenModel::~SplashScreenModel()
{
    holdKeys(false);
}

int SplashScreenModel::percentOf(double progress)
{
    return static_cast<int>(std::floor(std::clamp(progress, 0.0, 1.0) * 100.0));
}

QString SplashScreenModel::headline() const
{
    if (!blocking())
        return resolveCurrentAppLocalizations(&serviceLocator().get<PreferencesStore>()).startupPreparingHome();
    return snapshot().headline;
}

QVariant SplashScreenModel::progress() const
{
    return snapshot().totalUnits < 1 ? QVariant() : QVariant(snapshot().progress());
}

QString SplashScreenModel::errorMessage() const
{
    return blocking() ? snapshot().errorMessage.value_or(QString()) : QString();
}

QString SplashScreenModel::footnote() const
{
    const AppLocalizations texts = resolveCurrentAppLocalizations(&serviceLocator().get<PreferencesStore>());
    if (!isFirstRun())
        return texts.splashPreparingFootnote();
    return detail() == texts.startupFirstLoadNotice() ? QString() : texts.splashFirstLoadFootnote();
}

bool SplashScreenModel::showContinueOffline() const
{
    return blocking() && m_slow && snapshot().phase != StartupPhase::ready;
}

bool SplashScreenModel::introDue() const
{
    return !m_profileId || m_profileId != lastProfileOpened();
}

void SplashScreenModel::setRouteCurrent(bool current)
{
    if (m_routeCurrent == current)
        return;
    m_routeCurrent = current;
    emit routeCurrentChanged();
}

void SplashScreenModel::setReducedMotion(bool reduced)
{
    if (m_reducedMotion == reduced)
        return;
    m_reducedMotion = reduced;
    m_curtain.setReducedMotion(reduced);
    emit reducedMotionChanged();
}

void SplashScreenModel::retry()
{
    if (StartupBootstrapController *bootstrap = controller())
        bootstrap->retry();
}

void SplashScreenModel::continueOffline()
{
    PerfTrace::event(QStringLiteral("APP"), QStringLiteral("OFFLINE_MODE"), QStringLiteral("ESCAPE"),
                     {{QStringLiteral("source"), QStringLiteral("splash")}});
    providerContainer().read(offlineModeControllerProvider)->forceOffline(OfflineBypassSource::splash);
}

bool SplashScreenModel::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                     event->type() == QEvent::ShortcutOverride;
    if (key && m_curtain.isCovered() && m_routeCurrent)
        return true;
    return QObject::eventFilter(watched, event);
}

const StartupProgressSnapshot &SplashScreenModel::snapshot() const
{
    static const StartupProgressSnapshot initial = StartupProgressSnapshot::initial();
    const StartupBootstrapController *bootstrap = controller();
    return bootstrap ? bootstrap->snapshot() : initial;
}

StartupBootstrapController *SplashScreenModel::controller() const
{
    return m_bootstrap ? m_bootstrap->holder() : nullptr;
}

void SplashScreenModel::followProfile()
{
    const qint64 profileId = m_profile->holder()->value().toLongLong();
    if (m_profileId == profileId)
        return;
    m_profileId = profileId;
    m_bootstrap = std::make_unique<ProviderWatch<StartupBootstrapController>>(
        providerContainer(), startupBootstrapProvider, profileId, &StartupBootstrapController::snapshotChanged,
        [this] { onSnapshot(); });
    onSnapshot();
}

void SplashScreenModel::onSnapshot()
{
    m_curtain.syncUnblocked(!blocking());
    emit snapshotChanged();
}

void SplashScreenModel::holdKeys(bool hold)
{
    if (hold == m_keysHeld || !qGuiApp)
        return;
    m_keysHeld = hold;
    if (hold)
        qGuiApp->installEventFilter(this);
    else
        qGuiApp->removeEventFilter(this);
}
