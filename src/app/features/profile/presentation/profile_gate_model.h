#pragma once

// The state behind ProfileGate: whether a profile has been chosen in this run, which makes the gate show
// the rest of the gate chain instead of the profile selector. Each change of state is reported once.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/profile/providers/active_profile_notifier.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ProfileGateModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool sessionActive READ sessionActive NOTIFY sessionActiveChanged)
    // The name of the loaded active profile, empty while none is loaded.
    Q_PROPERTY(QString activeProfileName READ activeProfileName NOTIFY activeProfileChanged)

public:
    explicit ProfileGateModel(QObject *parent = nullptr);
    ~ProfileGateModel() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    bool sessionActive() const;
    // "pass_through" or "selector".
    QString gateState() const;
    QString activeProfileName() const;

    // Back to the profile selector (the profile buttons of the main layout and the home).
    Q_INVOKABLE void endSession();

signals:
    void sessionActiveChanged();
    void activeProfileChanged();

private:
    void report();

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_session;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_activeProfile;
    QString m_reported;
};
