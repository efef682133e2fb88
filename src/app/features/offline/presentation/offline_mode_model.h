#pragma once

// The offline mode as the views see it: whether the application runs offline, whether local profiles
// exist (for the signed-out branch), the notice that a connection came back, and the way back online.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/offline/providers/offline_mode_controller.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class OfflineModeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    // Null while the profiles are counted.
    Q_PROPERTY(QVariant hasLocalProfiles READ hasLocalProfiles NOTIFY hasLocalProfilesChanged)
    // A connection was reported again since the offline page began to listen.
    Q_PROPERTY(bool connectionReturned READ connectionReturned NOTIFY connectionReturnedChanged)
    // Set by the offline page while it shows: it listens for a returning connection.
    Q_PROPERTY(bool watchingConnection READ watchingConnection WRITE setWatchingConnection NOTIFY watchingConnectionChanged)

public:
    explicit OfflineModeModel(QObject *parent = nullptr);
    ~OfflineModeModel() override;

    bool offline() const;
    QVariant hasLocalProfiles() const;
    bool connectionReturned() const { return m_connectionReturned; }
    bool watchingConnection() const { return m_watching; }
    void setWatchingConnection(bool watching);

    // The user's return to online mode: start-up runs again from the source gate.
    Q_INVOKABLE void goOnline(const QString &trigger);

signals:
    void offlineChanged();
    void hasLocalProfilesChanged();
    void connectionReturnedChanged();
    void watchingConnectionChanged();

private:
    std::unique_ptr<ProviderWatch<OfflineModeController>> m_controller;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_localProfiles;
    QPointer<ConnectivityReturnStream> m_stream;
    bool m_connectionReturned = false;
    bool m_watching = false;
};
