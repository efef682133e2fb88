#pragma once

// What the parental-control page of the settings does behind its QML: the active profile's locks and
// PINs as the parental state holders give them, and the changes. Changing or removing the PIN first asks
// for the PIN in force, and so does turning off a lock in force, each time, whatever the session opened
// to watch, so nobody passing by can take the locks off; the PIN in force is checked by the PIN checker,
// under the same wait as every other PIN field of the profile. PINs are never shown or logged.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ActiveProfileNotifier;
class ParentalControlSettingsState;
class PinChecker;
class ParentalPinState;
class ProfilePinPrompt;
class ProviderContainer;
template <typename Holder> class ProviderWatch;

class ParentalControlSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(QString profileName READ profileName NOTIFY changed)
    Q_PROPERTY(bool profilePinSet READ profilePinSet NOTIFY changed)
    Q_PROPERTY(bool dedicatedPinSet READ dedicatedPinSet NOTIFY changed)
    Q_PROPERTY(bool effectivePinAvailable READ effectivePinAvailable NOTIFY changed)
    // One flag per scope: settings, sources, sensitive content, edit actions.
    Q_PROPERTY(QVariantList locks READ locks NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // False while the PINs of the profile are still being read: no PIN can be checked before.
    Q_PROPERTY(bool pinsKnown READ pinsKnown NOTIFY changed)

public:
    explicit ParentalControlSettingsController(QObject *parent = nullptr);
    // Without a checker, the application's.
    ParentalControlSettingsController(ProviderContainer &container, ProfilePinPrompt &prompt, PinChecker *checker = nullptr,
                                      QObject *parent = nullptr);
    ~ParentalControlSettingsController() override;

    bool hasProfile() const;
    QString profileName() const;
    bool profilePinSet() const;
    bool dedicatedPinSet() const;
    bool effectivePinAvailable() const;
    QVariantList locks() const;
    bool busy() const { return m_busy; }
    bool pinsKnown() const;

    // Empty when the PIN is four to six digits, else the text to show.
    Q_INVOKABLE QString newPinError(const QString &pin) const;

    // Turning off a lock that is in force asks for the PIN first.
    Q_INVOKABLE void setScope(int scope, bool locked);
    // Refused with `pinRefused` while the PINs are being read, while wrong PINs make tries wait, when the
    // current PIN does not match or the new one is malformed.
    Q_INVOKABLE void saveDedicatedPin(const QString &currentPin, const QString &newPin);
    Q_INVOKABLE void removeDedicatedPin(const QString &currentPin);

    QCoro::Task<> settled();

signals:
    void changed();
    void pinRefused(const QString &text);
    // "success" or "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    std::optional<qint64> profileId() const;
    // Says why the PIN in force refuses `pin`, if it does; a wrong one counts towards the wait.
    bool refusesCurrentPin(qint64 profileId, const QString &pin);
    QCoro::Task<> runSaveScope(qint64 profileId, int scope, bool locked);
    QCoro::Task<> runSavePin(qint64 profileId, QString pin, bool replacing);
    QCoro::Task<> runRemovePin(qint64 profileId);
    void setBusy(bool busy);
    void bumpTrigger();

    ProviderContainer &m_container;
    ProfilePinPrompt &m_prompt;
    PinChecker &m_checker;
    std::unique_ptr<ProviderWatch<ActiveProfileNotifier>> m_profile;
    std::unique_ptr<ProviderWatch<ParentalControlSettingsState>> m_settings;
    std::unique_ptr<ProviderWatch<ParentalPinState>> m_dedicated;
    std::unique_ptr<ProviderWatch<ParentalPinState>> m_effective;
    bool m_busy = false;
    std::optional<QCoro::Task<>> m_running;
};
