#pragma once

// What the device reports about its network: the kinds of connection it has now, and a report each
// time they change. "none" is a kind of its own; an empty list means the same.
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

enum class ConnectionKind { wifi, ethernet, mobile, vpn, bluetooth, satellite, other, none };

QString connectionKindName(ConnectionKind kind);
// True when the list is empty or holds nothing but none.
bool isUnconnected(const QList<ConnectionKind> &kinds);

class ConnectivityService : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Throws when the platform cannot tell.
    virtual QCoro::Task<QList<ConnectionKind>> checkConnectivity() = 0;

signals:
    void changed(const QList<ConnectionKind> &kinds);
    void failed(const QString &error);
};

// Resolves a host name with a bounded wait; a time-out, an error or an empty answer count as failure.
class HostLookup {
public:
    virtual ~HostLookup() = default;
    virtual QCoro::Task<bool> resolves(QString host, std::chrono::milliseconds timeout) = 0;
};

// The platform's network information, through Qt's backend of the system's network manager.
class NetworkInformationConnectivity final : public ConnectivityService {
    Q_OBJECT

public:
    explicit NetworkInformationConnectivity(QObject *parent = nullptr);

    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override;

private:
    QList<ConnectionKind> currentKinds() const;
    bool m_available = false;
};

class SystemHostLookup final : public HostLookup {
public:
    QCoro::Task<bool> resolves(QString host, std::chrono::milliseconds timeout) override;
};

// The connectivity and lookup services of this process: the system's, unless a test replaced them
// before the offline mode controller was first used.
struct OfflineModePlatform {
    std::shared_ptr<ConnectivityService> connectivity;
    std::shared_ptr<HostLookup> lookup;

    static OfflineModePlatform standard();
    static void overrideForTesting(OfflineModePlatform platform);
};
