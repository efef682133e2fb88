#include "features/player/engine/engine_core.h"

#include "features/player/engine/engine_errors.h"

#include <QPromise>
#include <QThread>
#include <QThreadPool>

namespace {

void wakeUp(void *pump)
{
    QMetaObject::invokeMethod(static_cast<EngineEventPump *>(pump), &EngineEventPump::wakeUp, Qt::QueuedConnection);
}

} // namespace

EngineError::EngineError(const QString &what, int code)
    : std::runtime_error((what + QStringLiteral(": ") + QString::fromUtf8(mpv_error_string(code))).toStdString())
    , m_code(code)
{
}

EngineDisposedError::EngineDisposedError()
    : std::logic_error("The player has been disposed")
{
}

std::shared_ptr<EngineCore> EngineCore::create()
{
    mpv_handle *handle = mpv_create();
    if (!handle)
        throw EngineError(QStringLiteral("libmpv could not create a player"), MPV_ERROR_NOMEM);
    return std::shared_ptr<EngineCore>(new EngineCore(handle));
}

EngineCore::EngineCore(mpv_handle *handle)
    : m_handle(handle)
    , m_pump(new EngineEventPump)
    , m_termination(std::make_shared<QPromise<void>>())
{
    m_termination->start();
    m_terminated = m_termination->future();
    mpv_set_wakeup_callback(m_handle, wakeUp, m_pump);
}

EngineCore::~EngineCore()
{
    // No wake-up runs once this returns, so the pump may go at once on its own thread (taking its queued
    // wake-ups with it), or else as soon as its thread gets to it.
    mpv_set_wakeup_callback(m_handle, nullptr, nullptr);
    if (m_pump->thread() == QThread::currentThread())
        delete m_pump;
    else
        m_pump->deleteLater();
    QThreadPool::globalInstance()->start([handle = m_handle, termination = m_termination] {
        mpv_terminate_destroy(handle);
        termination->finish();
    });
}
