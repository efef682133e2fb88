#pragma once

// The state behind ParentalControlScopeGate: whether its guarded screen shows, the locked card instead,
// or nothing yet while the active profile or its parental PIN is first read, and the unlock through the
// parental PIN. A read again for the same profile, after a parental change, keeps what shows meanwhile,
// so the guarded screen is not rebuilt under the user; and a lock that the parental page turns on while
// the screen shows leaves it open until it is hidden, so the page where it was turned on stays.
#include "core/providers/provider_watch.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ProfilePinPrompt;

class ParentalControlScopeGateModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The scopes, as the integers of ParentalControlScope (settings 0, sources 1, sensitive content 2,
    // edit actions 3).
    Q_PROPERTY(QVariantList scopes READ scopes WRITE setScopes NOTIFY scopesChanged)
    // "pending", "open" or "locked".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString gateKey READ gateKey NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(bool unlocking READ unlocking NOTIFY unlockingChanged)
    // The guarded screen is on screen (the gate's visibility).
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

public:
    explicit ParentalControlScopeGateModel(QObject *parent = nullptr);
    ~ParentalControlScopeGateModel() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void setPrompt(ProfilePinPrompt *prompt) { m_prompt = prompt; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    QVariantList scopes() const;
    void setScopes(const QVariantList &scopes);
    QString state() const;
    QString gateKey() const;
    QString message() const;
    bool unlocking() const { return m_unlocking; }
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    Q_INVOKABLE void unlock();
    QCoro::Task<bool> unlockWithPin();

signals:
    void scopesChanged();
    void stateChanged();
    void unlockingChanged();
    void shownChanged();

private:
    ProviderContainer &container() const;
    QList<ParentalControlScope> lockedScopes() const;
    void update();
    void lockTurnedOn();

    ProviderContainer *m_container = nullptr;
    ProfilePinPrompt *m_prompt = nullptr;
    QList<ParentalControlScope> m_scopes;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_profile;
    std::unique_ptr<ProviderWatch<ParentalPinState>> m_pin;
    std::unique_ptr<ProviderWatch<ParentalControlSettingsState>> m_settings;
    std::unique_ptr<ProviderWatch<ParentalControlUnlockNotifier>> m_unlocks;
    std::unique_ptr<ProviderWatch<ParentalControlUnlockNotifier>> m_turnedOn;
    bool m_shown = true;
    // Turned on while this screen showed open: they lock it again once it is hidden.
    QSet<ParentalControlScope> m_keptOpen;
    bool m_unlocking = false;
    QString m_state = QStringLiteral("pending");
    // The profile whose state was last settled, if any.
    std::optional<qint64> m_settledProfile;
};
