/*
 * Decides whether the application runs offline and tells the rest of the program. Initial
 * detection, a forced switch and the return online all end in write, which stores the state,
 * mirrors it in a process-wide flag and emits the change. Separately, the controller turns
 * connectivity reports into a stream for whoever waits for a connection, with one stream open at a
 * time. Two derived holders at the end give views the offline state and whether local profiles
 * exist.
 */
#include "features/offline/providers/offline_mode_controller.h"

#include "core/config/api_config.h"
#include "core/di/service_locator.h"
#include "core/errors/error_description.h"
#include "core/providers/derived_value.h"
#include "core/services/perf_trace.h"
#include "features/profile/data/profile_repository.h"

#include <QStringList>

namespace {

// Lets offlineModeActive answer without a provider container. Only write changes it, which keeps
// it equal to the controller's status.
bool &offlineFlag()
{
    static bool flag = false;
    return flag;
}

void trace(const QString &event, const PerfMeta &meta = {})
{
    PerfTrace::event(QStringLiteral("APP"), QStringLiteral("OFFLINE_MODE"), event, meta);
}

} // namespace

QString offlineStatusName(OfflineStatus status)
{
    switch (status) {
    case OfflineStatus::unknown: return QStringLiteral("unknown");
    case OfflineStatus::online: return QStringLiteral("online");
    case OfflineStatus::offline: return QStringLiteral("offline");
    }
    return QStringLiteral("unknown");
}

QString offlineBypassSourceName(OfflineBypassSource source)
{
    switch (source) {
    case OfflineBypassSource::autoDetect: return QStringLiteral("autoDetect");
    case OfflineBypassSource::healthCheck: return QStringLiteral("healthCheck");
    case OfflineBypassSource::returnOnline: return QStringLiteral("returnOnline");
    case OfflineBypassSource::splash: return QStringLiteral("splash");
    }
    return QStringLiteral("autoDetect");
}

bool offlineModeActive()
{
    return offlineFlag();
}

// Silent after close, so a listener hears no return once the stream has ended.
void ConnectivityReturnStream::add()
{
    if (!m_closed)
        emit returned();
}

void ConnectivityReturnStream::close()
{
    if (m_closed)
        return;
    // Set before the signal, so a listener that calls close again from its handler does not cause
    // a second one.
    m_closed = true;
    emit closed();
}

OfflineModeController::OfflineModeController(std::shared_ptr<ConnectivityService> connectivity,
                                             std::shared_ptr<HostLookup> lookup, std::function<QString()> backendHost,
                                             QObject *parent)
    : QObject(parent)
    , m_connectivity(std::move(connectivity))
    , m_lookup(std::move(lookup))
    , m_backendHost(std::move(backendHost))
{
}

// The flag is cleared first: a detection still suspended shares it and leaves on resuming without
// touching the destroyed controller.
OfflineModeController::~OfflineModeController()
{
    *m_alive = false;
    stopWatching();
}

QCoro::Task<> OfflineModeController::detectInitial()
{
    // The coroutine's own copy of the pointer outlives the controller. It must be checked after
    // each co_await, before any member is used again.
    const std::shared_ptr<bool> alive = m_alive;
    try {
        const QList<ConnectionKind> kinds = co_await m_connectivity->checkConnectivity();
        if (!*alive)
            co_return;
        bool probed = false;
        OfflineStatus status = OfflineStatus::online;
        // A reported connection is taken as online without a probe. Only an unconnected report is
        // double-checked: {none} with a backend host that resolves still gives online, and {none}
        // with a failed lookup gives offline.
        if (isUnconnected(kinds)) {
            probed = true;
            const QString host = m_backendHost ? m_backendHost() : QString();
            // A local copy keeps the lookup service alive if the controller is destroyed during
            // the wait.
            const std::shared_ptr<HostLookup> lookup = m_lookup;
            // An empty host skips the lookup and counts as unreachable.
            const bool reachable = !host.isEmpty() && co_await lookup->resolves(host, kLookupTimeout);
            if (!*alive)
                co_return;
            status = reachable ? OfflineStatus::online : OfflineStatus::offline;
        }
        write({status, false, OfflineBypassSource::autoDetect});
        QStringList names;
        for (ConnectionKind kind : kinds)
            names.append(connectionKindName(kind));
        trace(QStringLiteral("DETECTED"), {{QStringLiteral("status"), offlineStatusName(status)},
                                           {QStringLiteral("results"), names.join(QLatin1Char(','))},
                                           {QStringLiteral("probed"), probed}});
    } catch (...) {
        if (!*alive)
            co_return;
        // A check that fails says nothing about the network, so the application goes on as online.
        write(m_state.copyWith(OfflineStatus::online));
        trace(QStringLiteral("DETECT_FAILED"), {{QStringLiteral("error"), ErrorDescription(std::current_exception()).text}});
    }
}

void OfflineModeController::forceOffline(OfflineBypassSource source)
{
    // Of the states spelled out in this file, only this one has true as its second field, which
    // tells a forced offline mode from a detected one.
    write({OfflineStatus::offline, true, source});
    trace(QStringLiteral("FORCE_OFFLINE"), {{QStringLiteral("source"), offlineBypassSourceName(source)}});
}

void OfflineModeController::setOnline()
{
    write({OfflineStatus::online, false, OfflineBypassSource::returnOnline});
    trace(QStringLiteral("SET_ONLINE"));
}

ConnectivityReturnStream *OfflineModeController::watchConnectivityReturn()
{
    // Closes the stream of an earlier caller, so only the latest caller hears of returning
    // connections.
    stopWatching();
    m_stream = new ConnectivityReturnStream(this);
    // Forgets the last report of the earlier watch; otherwise a first report equal to it would be
    // dropped and the new caller would miss it.
    m_lastReport.reset();
    m_changes = connect(m_connectivity.get(), &ConnectivityService::changed, this, &OfflineModeController::onConnectivityChanged);
    m_failures = connect(m_connectivity.get(), &ConnectivityService::failed, this,
                         [](const QString &error) { trace(QStringLiteral("WATCH_FAILED"), {{QStringLiteral("error"), error}}); });
    return m_stream;
}

void OfflineModeController::write(OfflineModeState state)
{
    m_state = state;
    // State and flag are both updated before the signal, so a listener reading either one sees the
    // new status. The signal is sent even when nothing differs from before.
    offlineFlag() = state.status == OfflineStatus::offline;
    emit stateChanged();
}

void OfflineModeController::onConnectivityChanged(const QList<ConnectionKind> &kinds)
{
    // Drops repeats of the same kinds. The reports wifi, wifi, none, wifi announce two returns:
    // the first and the last.
    if (m_lastReport && *m_lastReport == kinds)
        return;
    m_lastReport = kinds;
    // There is no need for a loss first: any differing report with a connection counts, so a
    // change from wifi to ethernet is announced too.
    if (m_stream && !isUnconnected(kinds))
        m_stream->add();
}

void OfflineModeController::stopWatching()
{
    disconnect(m_changes);
    disconnect(m_failures);
    if (m_stream) {
        m_stream->close();
        // Deletion is deferred because this can run from within a handler of the stream's own
        // signal.
        m_stream->deleteLater();
    }
    m_stream.clear();
}

const Provider<OfflineModeController> offlineModeControllerProvider(
    [](ProviderRef &) {
        const OfflineModePlatform platform = OfflineModePlatform::standard();
        // The host is passed as a function, so the base address is read when a probe needs it and
        // not when the controller is made.
        return std::make_unique<OfflineModeController>(platform.connectivity, platform.lookup,
                                                       [] { return ApiConfig::baseUrl().host(); });
    },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> isOfflineModeProvider([](ProviderRef &ref) {
    return derivedValue(ref, offlineModeControllerProvider, &OfflineModeController::stateChanged,
                        [](OfflineModeController &controller) { return QVariant(controller.isOffline()); });
});

const Provider<ValueHolder> hasLocalProfilesProvider(
    [](ProviderRef &) {
        auto holder = std::make_unique<ValueHolder>();
        QPointer<ValueHolder> target = holder.get();
        // The holder comes in as a parameter and not as a capture: parameters live in the
        // coroutine's frame, while captures would end with this lambda when the creator returns.
        const auto count = [](QPointer<ValueHolder> into) -> QCoro::Task<> {
            bool any = false;
            try {
                any = co_await serviceLocator().get<ProfileRepository>().countAllProfiles() > 0;
            } catch (const std::exception &) {
                // A failed count is shown as no local profiles, so the value does not stay null.
                any = false;
            }
            // The holder may have been destroyed while the profiles were being counted; the
            // guarded pointer is null then.
            if (into)
                into->setValue(any);
        };
        // Started without waiting, so the holder is returned at once and gets its value when the
        // count is done.
        count(target);
        return holder;
    },
    ProviderLifetime::keepForProcess);
