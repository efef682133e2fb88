/*
 * Passes the state of the offline mode controller on to QML and adds a latched notice that a
 * connection came back. Changes of the controller arrive through a provider watch and go out as
 * property signals. While a page sets watchingConnection, the model listens to a stream owned by
 * the controller. Going online changes the controller first and restarts the start-up after it.
 */
#include "features/offline/presentation/offline_mode_model.h"

#include "core/services/perf_trace.h"
#include "core/startup/startup_restart.h"

OfflineModeModel::OfflineModeModel(QObject *parent)
    : QObject(parent)
{
    m_controller = std::make_unique<ProviderWatch<OfflineModeController>>(
        providerContainer(), offlineModeControllerProvider, &OfflineModeController::stateChanged,
        [this] { emit offlineChanged(); });
}

OfflineModeModel::~OfflineModeModel()
{
    // Drops the connection to the stream if the page never switched the watching off.
    setWatchingConnection(false);
}

bool OfflineModeModel::offline() const
{
    return m_controller->holder()->isOffline();
}

QVariant OfflineModeModel::hasLocalProfiles() const
{
    // The watch is made on the first read, so profiles are not counted on behalf of views that
    // never ask. The getter is const for the property system, hence the cast.
    if (!m_localProfiles) {
        auto *self = const_cast<OfflineModeModel *>(this);
        self->m_localProfiles = std::make_unique<ProviderWatch<ValueHolder>>(
            providerContainer(), hasLocalProfilesProvider, &ValueHolder::valueChanged,
            [self] { emit self->hasLocalProfilesChanged(); });
    }
    return m_localProfiles->holder()->value();
}

void OfflineModeModel::setWatchingConnection(bool watching)
{
    // A repeated true must not subscribe again, since the controller closes its earlier stream
    // whenever a new one is asked for.
    if (m_watching == watching)
        return;
    m_watching = watching;
    if (watching) {
        // A new page hears of the connection anew.
        if (m_connectionReturned) {
            m_connectionReturned = false;
            emit connectionReturnedChanged();
        }
        m_stream = m_controller->holder()->watchConnectivityReturn();
        connect(m_stream, &ConnectivityReturnStream::returned, this, [this] {
            // The notice is latched: further reports change nothing until the watching starts
            // again or the user goes online.
            if (m_connectionReturned)
                return;
            m_connectionReturned = true;
            emit connectionReturnedChanged();
        });
    } else if (m_stream) {
        // The stream belongs to the controller, so it is only disconnected here, not deleted.
        disconnect(m_stream, nullptr, this, nullptr);
        m_stream.clear();
    }
    emit watchingConnectionChanged();
}

void OfflineModeModel::goOnline(const QString &trigger)
{
    PerfTrace::event(QStringLiteral("APP"), QStringLiteral("OFFLINE_MODE"), QStringLiteral("EXIT_TO_ONLINE"),
                     {{QStringLiteral("trigger"), trigger}});
    // Has to come before the restart, so that start-up steps asking for the offline mode already
    // find it off.
    m_controller->holder()->setOnline();
    restartStartup(providerContainer());
    if (m_connectionReturned) {
        m_connectionReturned = false;
        emit connectionReturnedChanged();
    }
}
