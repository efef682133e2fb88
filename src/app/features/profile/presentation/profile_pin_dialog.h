#pragma once

// The one PIN entry of the profiles feature: C++ asks through `ProfilePinDialogs`, a QML host shows a
// ProfilePinDialog for each request. The dialog only learns the PIN's length and whether it is all
// digits; the typed text is compared by the PIN checker, and a request ends once, with true for the
// right PIN or false when dismissed. While the checker makes tries wait, the field takes no text and the
// dialog counts the seconds down.
#include "features/profile/domain/pin_checker.h"
#include "features/profile/presentation/profile_pin_prompt.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ProfilePinRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ProfilePinDialogs")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(int expectedLength READ expectedLength CONSTANT)
    Q_PROPERTY(bool numeric READ numeric CONSTANT)
    Q_PROPERTY(bool blocked READ blocked NOTIFY blockedChanged)
    // The whole seconds left of the wait, rounded up; 0 when not blocked.
    Q_PROPERTY(int blockedSeconds READ blockedSeconds NOTIFY blockedChanged)

public:
    // `owner` is whose PIN it is: the checker counts wrong tries per PIN. Without a checker, the
    // application's.
    ProfilePinRequest(QString expectedPin, QString message, QString title, PinOwner owner = 0, PinChecker *checker = nullptr,
                      QObject *parent = nullptr);
    ~ProfilePinRequest() override;

    const QString &title() const { return m_title; }
    const QString &message() const { return m_message; }
    int expectedLength() const { return int(m_expectedPin.size()); }
    bool numeric() const;
    bool isFinished() const { return m_finished; }
    bool blocked() const { return m_blockedSeconds > 0; }
    int blockedSeconds() const { return m_blockedSeconds; }

    // Every change of the field: compared once it has the expected length.
    Q_INVOKABLE void textEdited(const QString &text);
    // Enter or the keyboard's done action: compared at whatever length, unless the field is empty.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void dismiss();

signals:
    // The text was wrong: the dialog clears its field and says so; it stays open.
    void rejected();
    void finished(bool confirmed);
    void blockedChanged();

private:
    void compare(const QString &text);
    void finish(bool confirmed);
    // Reads the checker's wait and, while it lasts, looks again each second.
    void followWait();

    QString m_expectedPin;
    QString m_message;
    QString m_title;
    PinOwner m_owner;
    PinChecker &m_checker;
    std::unique_ptr<ClockTimer> m_waitTimer;
    int m_blockedSeconds = 0;
    bool m_finished = false;
};

class ProfilePinDialogs final : public QObject, public ProfilePinPrompt {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ProfilePinDialogs &instance();
    static ProfilePinDialogs *create(class QQmlEngine *, class QJSEngine *);

    // A request that nobody shows stays open until it is dismissed.
    QCoro::Task<bool> showProfilePinDialog(PinOwner owner, QString expectedPin, QString message, QString title) override;

signals:
    void requested(ProfilePinRequest *request);

private:
    ProfilePinDialogs() = default;
};
