/*
 * Decides which screen the source gate shows and publishes it as one decision string with two
 * flags. Changes in the sources, the profile, the readiness tracker, the navigation index and the
 * account's import error all lead to update(), which computes the decision afresh and signals it
 * if it differs. The user's actions change the tracker, the health monitor or the recovery marks,
 * and the next update() draws the consequences. A profile without sources goes through a coroutine
 * that syncs the account and then comes back to update(). Failed health checks take a separate
 * way, through a dialog signal.
 */
#include "features/sources/presentation/source_gate_model.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/sync/account_sync.h"
#include "core/utils/text_spaces.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/domain/source_failure_texts.h"
#include "features/sources/providers/source_list_providers.h"

#include <QGuiApplication>
#include <QPointer>

namespace {

// None where the container has no sync manager (tests that build part of it).
AccountSync *accountSync()
{
    return serviceLocator().tryGet<AccountSync>();
}

} // namespace

// The tracker and the monitor are both built on *m_services, so m_services must stay declared
// before them in the class: it is then made first and destroyed last.
SourceGateModel::SourceGateModel(QObject *parent)
    : QObject(parent)
    , m_services(std::make_unique<ApplicationSourceGateServices>())
    , m_readiness(std::make_unique<SourceReadinessTracker>(*m_services, *providerContainer().read(providerIngestReadinessProvider)))
    , m_health(std::make_unique<SourceHealthMonitor>(*m_services))
    , m_navigationIndex(NavigationIndex::instance().currentIndex())
{
    connect(m_readiness.get(), &SourceReadinessTracker::changed, this, [this] { update(); });
    connect(m_health.get(), &SourceHealthMonitor::recoveryDialogRequested, this, [this](const QList<PlaylistSourceHealthResult> &failures) {
        QStringList lines;
        for (const PlaylistSourceHealthResult &failure : failures)
            lines.append(SourceFailureTexts::sourceHealthFailureLine(failure));
        m_healthFailureLines = lines.join(QLatin1Char('\n'));
        emit healthDialogRequested();
    });
    connect(&NavigationIndex::instance(), &NavigationIndex::currentIndexChanged, this, [this] {
        const int index = NavigationIndex::instance().currentIndex();
        // The new index is stored and compared with the old one in one step, so a signal that
        // repeats the current index causes no readiness refresh.
        if (index == std::exchange(m_navigationIndex, index))
            return;
        m_readiness->refreshForCurrentProfile();
        update();
    });
    // qGuiApp is null when no GUI application exists; the tracker then gets no foreground changes
    // from here.
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { m_readiness->setForeground(state == Qt::ApplicationActive); });
    }
    m_sources = std::make_unique<ProviderWatch<SourceListState>>(providerContainer(), playlistsProvider, &SourceListState::changed,
                                                                 [this] { update(); });
    m_profile = std::make_unique<ProviderWatch<ActiveProfileNotifier>>(providerContainer(), activeProfileNotifierProvider,
                                                                       &ActiveProfileNotifier::stateChanged, [this] { update(); });
    if (AccountSync *sync = accountSync())
        m_importErrorConnection = connect(sync, &AccountSync::lastImportErrorChanged, this, [this] { update(); });
    // Sets the first decision, and has to come after both watches are made because update()
    // dereferences them.
    update();
}

SourceGateModel::~SourceGateModel() = default;

QString SourceGateModel::importName() const
{
    // The import texts are read from the sync manager at each call rather than kept here, so QML
    // rereads them only when decisionChanged is emitted.
    const AccountSync *sync = accountSync();
    return sync && sync->lastImportError() ? sync->lastImportError()->name : QString();
}

QString SourceGateModel::importMessage() const
{
    const AccountSync *sync = accountSync();
    return sync && sync->lastImportError() ? sync->lastImportError()->message : QString();
}

QString SourceGateModel::importAddress() const
{
    const AccountSync *sync = accountSync();
    return sync && sync->lastImportError() ? TextSpaces::trimmed(sync->lastImportError()->url) : QString();
}

QString SourceGateModel::formatLoadError(const QString &error)
{
    QString text = TextSpaces::trimmed(error);
    if (text.isEmpty())
        return AppTexts::instance().table().sourceGateLoadFailed();
    // Removes the first occurrence of each word wherever it stands: "Exception: Bad state: no
    // element" loses both and, once trimmed again, reads "no element".
    for (const QLatin1String word : {QLatin1String("Exception:"), QLatin1String("Bad state:")}) {
        const qsizetype at = text.indexOf(word);
        if (at >= 0)
            text.remove(at, word.size());
    }
    return TextSpaces::trimmed(text);
}

void SourceGateModel::retry()
{
    // The completed checks are forgotten before the sources are invalidated, so the list that
    // comes back can be checked again.
    m_health->resetCompleted();
    invalidateSourceDependents(providerContainer());
}

void SourceGateModel::retryPreparation()
{
    // The flag comes from the last update(), so the retry matches the failure on screen: a failed
    // ingest is started over, another preparation error asks for readiness again.
    if (m_isIngestFailure)
        m_readiness->retryFailedIngest();
    else
        m_readiness->retryReadiness();
}

void SourceGateModel::openLive()
{
    if (const std::optional<Profile> &active = m_profile->holder()->valueOrNull())
        m_readiness->openLiveDuringPreparation(active->id);
}

void SourceGateModel::healthDialogClosed(const QString &action)
{
    // "retry" and "manage" go on to the dialogClosed() at the end, as does an action not named
    // here, such as "later". "offline" tells the monitor itself and returns, because this object
    // may be gone after forceOffline().
    if (action == QLatin1String("retry")) {
        retry();
    } else if (action == QLatin1String("manage")) {
        emit manageSourcesRequested();
    } else if (action == QLatin1String("offline")) {
        m_health->dialogClosed();
        PerfTrace::event(QStringLiteral("APP"), QStringLiteral("OFFLINE_MODE"), QStringLiteral("ESCAPE"), {{QStringLiteral("source"), QStringLiteral("healthcheck")}});
        // Last: the offline-mode gate replaces the online screens, this gate among them.
        m_services->forceOffline();
        return;
    }
    m_health->dialogClosed();
}

void SourceGateModel::retryEmptySync()
{
    if (AccountSync *sync = accountSync())
        sync->clearLastImportError();
    // Both marks must go, as emptyDecision() starts a recovery only when neither names the
    // profile.
    m_emptySyncProfileId.reset();
    m_recoveringProfileId.reset();
    m_health->resetCompleted();
    providerContainer().invalidate(playlistsProvider);
    update();
}

void SourceGateModel::importRemoteSource()
{
    // Only this mark is cleared: if a recovery for the profile is still running, its own mark
    // stays and prevents a second one from starting beside it.
    m_emptySyncProfileId.reset();
    update();
}

// Gives each empty profile one recovery before onboarding. For profile 7, the first call sets both
// marks to 7, starts the sync and answers "syncing". When the sync ends, only the recovering mark
// is cleared; the next call finds the other still at 7, starts nothing and answers "importError"
// or "onboarding".
QString SourceGateModel::emptyDecision(qint64 profileId)
{
    if (m_emptySyncProfileId != profileId && m_recoveringProfileId != profileId) {
        // The marks are set before the call because a QCoro task starts running at once. Without a
        // sync manager it never suspends and may call update() from within this very call; the
        // marks keep that nested pass from starting another recovery.
        m_emptySyncProfileId = profileId;
        m_recoveringProfileId = profileId;
        diagnostics().debug(QStringLiteral("SourceGate"), QStringLiteral("[SourceGate] No local playlists for profile %1. Triggering profile switch sync "
                                                                         "before onboarding.")
                                                              .arg(profileId));
        recoverEmptyPlaylists(profileId);
    }
    if (m_recoveringProfileId == profileId)
        return QStringLiteral("syncing");
    const AccountSync *sync = accountSync();
    return sync && sync->lastImportError() ? QStringLiteral("importError") : QStringLiteral("onboarding");
}

QCoro::Task<> SourceGateModel::recoverEmptyPlaylists(qint64 profileId)
{
    // The gate can be destroyed while the sync is awaited, so members are touched again only after
    // this pointer is checked.
    const QPointer<SourceGateModel> self(this);
    if (AccountSync *sync = accountSync()) {
        try {
            co_await sync->syncOnProfileSwitch(profileId);
        } catch (...) {
            // A failed sync is logged and then treated like a finished one, since otherwise the
            // mark would stay and the screen would remain at "syncing".
            diagnostics().warning(QStringLiteral("SourceGate"), QStringLiteral("[SourceGate] Empty playlist recovery failed for profile %1: %2")
                                                                    .arg(profileId)
                                                                    .arg(redactedErrorText(std::current_exception())));
        }
    }
    if (!self)
        co_return;
    const std::optional<Profile> &active = m_profile->holder()->valueOrNull();
    // The user may have switched profile during the sync; the marks then belong to the other
    // profile and are left alone.
    if (!active || active->id != profileId)
        co_return;
    m_recoveringProfileId.reset();
    providerContainer().invalidate(playlistsProvider);
    update();
}

void SourceGateModel::update()
{
    const SourceListState &sources = *m_sources->holder();
    const ActiveProfileNotifier &profile = *m_profile->holder();
    const std::optional<Profile> &active = profile.valueOrNull();
    const std::optional<qint64> profileId = active ? std::optional<qint64>(active->id) : std::nullopt;
    const QString backendId = active ? active->backendId.value_or(QString()) : QString();
    // When the tracker reports a profile change, health results and the empty-sync mark of the
    // previous profile are dropped. A recovery mark already naming the new profile is kept,
    // because the source list can be ahead of the profile and have started its recovery.
    if (m_readiness->syncActiveProfile(profileId)) {
        m_health->resetAll();
        m_emptySyncProfileId.reset();
        if (m_recoveringProfileId != profileId)
            m_recoveringProfileId.reset();
    }
    m_readiness->seedOnceProfileKnown(profileId, backendId);
    const bool listed = sources.status() == SourceListState::Status::data;
    // The monitor gets no list while the sources load or have failed, which keeps that apart from
    // a list that is really empty.
    m_health->observe(profileId, listed ? std::optional<QList<Playlist>>(sources.playlists()) : std::nullopt);

    QString decision;
    bool canOpenLive = false;
    bool isIngestFailure = false;
    const bool noProfile = !profile.isLoading() && !active;
    // Without a profile the state of the sources does not matter: the switch is sent to the data
    // case, which shows the child even if the list is loading or in error.
    switch (noProfile ? SourceListState::Status::data : sources.status()) {
    case SourceListState::Status::loading:
        // A list already shown, or the preparation screen, stays while the sources reload: a screen made
        // again would lose the key the user is pressing.
        if (m_decision == QLatin1String("child") || m_decision == QLatin1String("preparing")) {
            // The flags are carried over with the decision, so the comparison at the end finds no
            // change and no signal is sent.
            decision = m_decision;
            canOpenLive = m_canOpenLive;
            isIngestFailure = m_isIngestFailure;
        } else {
            decision = QStringLiteral("syncing");
        }
        break;
    case SourceListState::Status::error:
        decision = QStringLiteral("error");
        m_errorMessage = formatLoadError(sources.errorText());
        break;
    case SourceListState::Status::data:
        if (noProfile) {
            decision = QStringLiteral("child");
        } else if (sources.playlists().isEmpty()) {
            // Uses the profile the list was read for, which need not be the active one at this
            // moment.
            decision = emptyDecision(sources.profileId());
        } else {
            decision = QStringLiteral("child");
            // A filled list whose profile is not known yet shows the child without the catalogue
            // gate or a health check.
            if (profileId) {
                // The start-up bootstrap does not report a usable local catalogue to the gate yet.
                constexpr bool hasUsableLocalCatalog = false;
                m_readiness->ensureCatalogReadiness(sources.playlists(), backendId, *profileId);
                const SourceReadinessTracker::Gate gate =
                    m_readiness->catalogGate(hasUsableLocalCatalog, sources.playlists(), *profileId, NavigationIndex::instance().currentIndex());
                canOpenLive = gate.canOpenLive;
                // Kept apart from the decision because both kinds of failure give
                // "preparationError", and retryPreparation() needs to tell them apart.
                isIngestFailure = gate.decision == CatalogGateDecision::ingestFailure;
                // The catalogue already on screen stays while the very first answer is awaited.
                const bool awaitingFirstAnswer = !m_readiness->hasAnswer() && m_decision == QLatin1String("child");
                // While the gate says preparing, a "child" on screen stays until the tracker has
                // an answer; after that, "preparing" replaces it. Results other than preparing and
                // passThrough become "preparationError". Health checks are scheduled only on
                // passThrough, so not while the catalogue is being prepared.
                if (gate.decision == CatalogGateDecision::preparing)
                    decision = awaitingFirstAnswer ? QStringLiteral("child") : QStringLiteral("preparing");
                else if (gate.decision != CatalogGateDecision::passThrough)
                    decision = QStringLiteral("preparationError");
                else
                    m_health->schedule(sources.playlists());
            }
        }
        break;
    }
    const bool same = decision == m_decision && canOpenLive == m_canOpenLive && isIngestFailure == m_isIngestFailure;
    // The two error decisions are signalled even when nothing compared here changed, because their
    // texts are not part of the comparison: a second import error with another name would
    // otherwise leave the old one on screen.
    if (same && decision != QLatin1String("error") && decision != QLatin1String("importError"))
        return;
    m_decision = decision;
    m_canOpenLive = canOpenLive;
    m_isIngestFailure = isIngestFailure;
    emit decisionChanged();
}
