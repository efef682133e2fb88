/*
 * Drives the sign-in card: it creates a request on the backend, polls its status on a timer and,
 * once approved, fetches the session and hands it to the auth notifier. A denied, cancelled or
 * expired request is replaced by a new one. The coroutines run without anyone awaiting them, so
 * after a wait they check through a QPointer that the controller still exists before touching its
 * members.
 */
#include "features/auth/presentation/device_login_card_controller.h"

#include "build_settings.h"
#include "core/config/device_services.h"
#include "core/l10n/app_texts.h"
#include "features/auth/providers/auth_notifier.h"

#include <QGuiApplication>

namespace {

QCoro::Task<std::optional<QString>> deviceNameOfThisDevice()
{
    const QString model = DeviceInfoService::getAndroidDeviceInfo().combinedModel();
    // The model "unknown" is no useful name, so the request is then created without one.
    co_return model == QLatin1String("unknown") ? std::nullopt : std::optional<QString>(model);
}

// Cancels on the backend without anyone waiting; a failure changes nothing.
QCoro::Task<> cancelQuietly(DeviceLoginClient &client, DeviceLoginRequest request)
{
    // The request is a by-value parameter and lives in this coroutine, so the cancellation can go
    // on after the controller is gone.
    try {
        co_await client.cancel(request);
    } catch (...) {
    }
}

} // namespace

DeviceLoginClient &sharedDeviceLoginClient()
{
    // Lives until the program ends and so outlasts the controllers, including a cancellation
    // started by a destructor.
    static const std::unique_ptr<DeviceLoginClient> client = DeviceLoginClient::standalone();
    return *client;
}

DeviceLoginCardController::DeviceLoginCardController(QObject *parent)
    : QObject(parent)
    , m_deviceName(deviceNameOfThisDevice)
{
    m_timer.setInterval(kPollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &DeviceLoginCardController::onApplicationStateChanged);
}

DeviceLoginCardController::~DeviceLoginCardController()
{
    // A request nobody will poll any more is withdrawn; after completion there is nothing left to
    // cancel.
    if (m_request && !m_completed)
        cancelQuietly(client(), *m_request);
}

DeviceLoginClient &DeviceLoginCardController::client() const
{
    return m_client ? *m_client : sharedDeviceLoginClient();
}

QObject *DeviceLoginCardController::auth() const
{
    return m_auth;
}

void DeviceLoginCardController::setAuth(QObject *auth)
{
    m_auth = qobject_cast<AuthNotifier *>(auth);
}

void DeviceLoginCardController::start()
{
    // Only the first call has an effect; replacement requests go straight to startRequest().
    if (m_started)
        return;
    m_started = true;
    startRequest();
}

QCoro::Task<> DeviceLoginCardController::startRequest()
{
    const QPointer<DeviceLoginCardController> self(this);
    // Fetched before the first wait, because client() may not be called once the controller is
    // gone, while the reference is still needed for the cancellation below.
    DeviceLoginClient &backend = client();
    try {
        if (!m_cachedDeviceName) {
            // The copy keeps the callable alive during the wait even if the controller, and its
            // member with it, is destroyed.
            const DeviceName ask = m_deviceName;
            m_cachedDeviceName = co_await ask();
            if (!self)
                co_return;
        }
        const DeviceLoginRequest request = co_await backend.create(m_cachedDeviceName);
        if (!self) {
            // The destructor ran before this request was stored and could not cancel it, so that
            // is done here.
            co_await cancelQuietly(backend, request);
            co_return;
        }
        m_request = request;
        // m_refused is left as it is: after a denial the new code appears together with the
        // refusal text until the request is opened.
        m_shown = DeviceLoginState::pending;
        emit changed();
        schedulePolling();
    } catch (...) {
        if (self)
            emit unavailable();
    }
}

void DeviceLoginCardController::schedulePolling()
{
    m_timer.start();
}

QCoro::Task<> DeviceLoginCardController::poll()
{
    // A tick that comes while an earlier poll is still waiting is skipped, so answers do not
    // overlap.
    if (m_pollInFlight || m_completed || !m_request)
        co_return;
    const QPointer<DeviceLoginCardController> self(this);
    m_pollInFlight = true;
    // A copy, since m_request may be replaced or destroyed while the status is awaited.
    const DeviceLoginRequest polled = *m_request;
    DeviceLoginClient &backend = client();
    // True when the answer no longer concerns the card: the controller is gone, sign-in is
    // complete, or another request has taken the place of the polled one.
    const auto replaced = [&] { return !self || m_completed || !m_request || m_request->id != polled.id; };
    try {
        const DeviceLoginState state = co_await backend.status(polled);
        if (replaced()) {
            if (self)
                m_pollInFlight = false;
            co_return;
        }
        switch (state) {
        case DeviceLoginState::pending:
            break;
        case DeviceLoginState::opened:
            // The backend may report this state on many ticks; only the first one updates the card
            // and clears an earlier refusal.
            if (m_shown != DeviceLoginState::opened) {
                m_shown = DeviceLoginState::opened;
                m_refused = false;
                emit changed();
            }
            break;
        case DeviceLoginState::approved:
        // Consumed is handled like approved, so if fetching the session fails, the next tick can
        // try again whichever of the two states it finds.
        case DeviceLoginState::consumed: {
            m_shown = DeviceLoginState::approved;
            emit changed();
            const QJsonObject session = co_await backend.session(polled);
            if (!self || m_completed) {
                if (self)
                    m_pollInFlight = false;
                co_return;
            }
            // Set before the sign-in is completed, so that during that wait no tick polls again
            // and the destructor does not cancel the approved request.
            m_completed = true;
            m_timer.stop();
            if (m_auth)
                co_await m_auth->completeDeviceLogin(session);
            break;
        }
        case DeviceLoginState::denied:
            // Polling rests until the replacement exists; startRequest() starts the timer again
            // after a successful creation.
            m_timer.stop();
            m_refused = true;
            emit changed();
            startRequest();
            break;
        case DeviceLoginState::cancelled:
        case DeviceLoginState::expired:
            // Replaced without setting the refusal flag, as the user turned nothing down.
            m_timer.stop();
            startRequest();
            break;
        }
    } catch (...) {
        // The next tick polls again.
    }
    // Also reached after an exception; if the flag stayed set, every later tick would be skipped.
    if (self)
        m_pollInFlight = false;
}

void DeviceLoginCardController::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        // Resumes only where there is something to poll. The first poll follows one full interval
        // after the return.
        if (!m_completed && !m_timer.isActive() && m_request)
            schedulePolling();
        return;
    }
    // Only future ticks stop; a poll already waiting for its answer runs on.
    m_timer.stop();
}

QString DeviceLoginCardController::verifyUrl() const
{
    return m_request ? m_request->verifyUrl : QString();
}

QString DeviceLoginCardController::typedAddress() const
{
    // Before the first request exists the card shows a fixed address, just as displayCode() shows
    // a placeholder.
    return m_request ? m_request->typedAddress() : QString::fromUtf8(BuildSettings::kWebsiteHost) + QStringLiteral("/tv");
}

QString DeviceLoginCardController::displayCode() const
{
    return m_request ? m_request->displayCode : QString::fromUtf8(kCodePlaceholder);
}

QString DeviceLoginCardController::statusText() const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    // The state shown goes before the refusal flag, which matters only while the request is
    // neither opened nor approved.
    if (m_shown == DeviceLoginState::opened)
        return texts.deviceLoginStatusOpened();
    if (m_shown == DeviceLoginState::approved)
        return texts.deviceLoginStatusApproved();
    return m_refused ? texts.deviceLoginStatusRefused() : texts.deviceLoginStatusWaiting();
}
