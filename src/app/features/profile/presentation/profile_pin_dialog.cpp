/*
 * Runs one PIN question from the C++ caller to the dialog and back. showProfilePinDialog() makes a
 * request, announces it and suspends until the request finishes; meanwhile the dialog feeds text
 * in, compare() asks the checker for a verdict, and followWait() keeps the countdown in step with
 * the checker. Both a right PIN and a dismissal end in finish(), which lets only the first of them
 * through.
 */
#include "features/profile/presentation/profile_pin_dialog.h"

#include "core/input/reflex_activation_guard.h"

#include <QJSEngine>
#include <QPointer>
#include <QRegularExpression>

#include <QCoro/QCoroSignal>

ProfilePinRequest::ProfilePinRequest(QString expectedPin, QString message, QString title, PinOwner owner, PinChecker *checker,
                                     QObject *parent)
    : QObject(parent)
    , m_expectedPin(std::move(expectedPin))
    , m_message(std::move(message))
    , m_title(std::move(title))
    , m_owner(owner)
    , m_checker(checker ? *checker : PinChecker::shared())
{
    ReflexActivationKeys::instance().install();
    // The wait belongs to the owner in the checker, not to this request: a dialog reopened during
    // a wait must start out blocked.
    followWait();
}

ProfilePinRequest::~ProfilePinRequest() = default;

bool ProfilePinRequest::numeric() const
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    return digits.match(m_expectedPin).hasMatch();
}

void ProfilePinRequest::textEdited(const QString &text)
{
    if (text.size() != m_expectedPin.size())
        return;
    compare(text);
    // Right on its last character, the dialog closes under the user's fingers: the confirm key pressed
    // after it by habit must not act on the page behind.
    if (m_finished)
        ReflexActivationKeys::instance().guardKeyAfterCurrent();
}

void ProfilePinRequest::submit(const QString &text)
{
    // A field left empty by the last wrong PIN is no try: Enter there must not feed the count of wrong
    // ones.
    if (text.isEmpty())
        return;
    compare(text);
}

void ProfilePinRequest::dismiss()
{
    finish(false);
}

void ProfilePinRequest::compare(const QString &text)
{
    if (m_finished)
        return;
    switch (m_checker.check(m_owner, m_expectedPin, text)) {
    case PinChecker::Outcome::right:
        finish(true);
        return;
    case PinChecker::Outcome::wrong:
        emit rejected();
        break;
    // No rejected() here, so the dialog is not told the text was wrong; only the countdown is read
    // again below.
    case PinChecker::Outcome::waiting:
        break;
    }
    followWait();
}

void ProfilePinRequest::followWait()
{
    const std::chrono::milliseconds wait = m_checker.waitBeforeTry(m_owner);
    // Rounded up so that the field stays blocked to the last millisecond: 1 ms shows 1, 1000 ms
    // shows 1, 1001 ms shows 2.
    const int seconds = int((wait.count() + 999) / 1000);
    if (seconds > 0) {
        // With 2500 ms left it looks again after 1000, 1000 and 500 ms, showing 3, 2, 1 and then
        // 0.
        const std::chrono::milliseconds nextLook = std::min<std::chrono::milliseconds>(wait, std::chrono::seconds(1));
        m_waitTimer = m_checker.clock().startTimer(nextLook, [this] { followWait(); });
    } else
        m_waitTimer.reset();
    if (std::exchange(m_blockedSeconds, seconds) != seconds)
        emit blockedChanged();
}

void ProfilePinRequest::finish(bool confirmed)
{
    // Set before the signal goes out, so a slot that dismisses the request again finds it already
    // ended.
    if (std::exchange(m_finished, true))
        return;
    emit finished(confirmed);
}

ProfilePinDialogs &ProfilePinDialogs::instance()
{
    static ProfilePinDialogs *dialogs = new ProfilePinDialogs;
    return *dialogs;
}

ProfilePinDialogs *ProfilePinDialogs::create(QQmlEngine *, QJSEngine *)
{
    ProfilePinDialogs &dialogs = instance();
    // Without this the QML engine could delete an object that C++ goes on using through
    // instance().
    QJSEngine::setObjectOwnership(&dialogs, QJSEngine::CppOwnership);
    return &dialogs;
}

QCoro::Task<bool> ProfilePinDialogs::showProfilePinDialog(PinOwner owner, QString expectedPin, QString message, QString title)
{
    QPointer<ProfilePinRequest> request =
        new ProfilePinRequest(std::move(expectedPin), std::move(message), std::move(title), owner, nullptr, this);
    bool confirmed = false;
    // Connected before the request is announced: a listener may answer inside the signal, and that
    // answer would otherwise be lost.
    QObject::connect(request, &ProfilePinRequest::finished, request, [&confirmed](bool result) { confirmed = result; });
    emit requested(request);
    // A request already answered, or deleted by a listener, is not awaited: its signal would not
    // come again and the caller would hang.
    if (request && !request->isFinished())
        co_await qCoro(request.data(), &ProfilePinRequest::finished);
    if (request)
        request->deleteLater();
    co_return confirmed;
}
