#pragma once

// Whether the application runs online or offline. It is decided once at start from the device's
// connectivity (with a name lookup of the backend's host when no connection is reported); the user can
// enter offline mode by hand and return online. A returning connection is only reported, never acted
// on. Services read the process-wide flag `offlineModeActive`, views the state holders.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/offline/data/connectivity_service.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

enum class OfflineStatus { unknown, online, offline };
enum class OfflineBypassSource { autoDetect, healthCheck, returnOnline, splash };

QString offlineStatusName(OfflineStatus status);
QString offlineBypassSourceName(OfflineBypassSource source);

struct OfflineModeState {
    OfflineStatus status = OfflineStatus::unknown;
    // The user chose offline mode by hand.
    bool manualBypass = false;
    OfflineBypassSource bypassSource = OfflineBypassSource::autoDetect;

    OfflineModeState copyWith(OfflineStatus newStatus, std::optional<bool> newManualBypass = std::nullopt,
                              std::optional<OfflineBypassSource> newBypassSource = std::nullopt) const
    {
        return {newStatus, newManualBypass.value_or(manualBypass), newBypassSource.value_or(bypassSource)};
    }
};

// True exactly while the status is offline; readable from any code.
bool offlineModeActive();

// Carries one `returned` signal each time a connection is reported again, until it is closed.
class ConnectivityReturnStream : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool isClosed() const { return m_closed; }
    void add();
    void close();

signals:
    void returned();
    void closed();

private:
    bool m_closed = false;
};

class OfflineModeController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kLookupTimeout{3};

    // `backendHost` gives the host of the backend's base address.
    OfflineModeController(std::shared_ptr<ConnectivityService> connectivity, std::shared_ptr<HostLookup> lookup,
                          std::function<QString()> backendHost, QObject *parent = nullptr);
    ~OfflineModeController() override;

    const OfflineModeState &state() const { return m_state; }
    bool isOffline() const { return m_state.status == OfflineStatus::offline; }

    // Never fails: an error leaves the application online.
    QCoro::Task<> detectInitial();
    void forceOffline(OfflineBypassSource source);
    // No check of the connection: the caller decides.
    void setOnline();
    // Ends the previous stream; the controller owns the new one.
    ConnectivityReturnStream *watchConnectivityReturn();

signals:
    // Every write, even one that changes no field.
    void stateChanged();

private:
    void write(OfflineModeState state);
    void onConnectivityChanged(const QList<ConnectionKind> &kinds);
    void stopWatching();

    std::shared_ptr<ConnectivityService> m_connectivity;
    std::shared_ptr<HostLookup> m_lookup;
    std::function<QString()> m_backendHost;
    OfflineModeState m_state;
    QMetaObject::Connection m_changes;
    QMetaObject::Connection m_failures;
    std::optional<QList<ConnectionKind>> m_lastReport;
    QPointer<ConnectivityReturnStream> m_stream;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The controller of the process, alive for the whole process.
extern const Provider<OfflineModeController> offlineModeControllerProvider;
// Boolean: the status is offline.
extern const Provider<ValueHolder> isOfflineModeProvider;
// Boolean, null while counting: at least one local profile of any account exists; false when the
// count failed. Kept until invalidated.
extern const Provider<ValueHolder> hasLocalProfilesProvider;
