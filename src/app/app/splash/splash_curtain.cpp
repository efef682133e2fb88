#include "app/splash/splash_curtain.h"

#include "core/services/perf_trace.h"

SplashCurtain::SplashCurtain(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

void SplashCurtain::syncUnblocked(bool unblocked)
{
    if (m_unblocked == unblocked)
        return;
    m_unblocked = unblocked;
    m_timeout.reset();
    m_lifted = false;
    m_readyPending = false;
    if (unblocked) {
        m_active = true;
        m_heldSince = m_clock.now();
        m_timeout = m_clock.startTimer(kTimeout, [this] { lift(QStringLiteral("timeout")); });
    } else {
        m_active = false;
    }
    emit changed();
}

void SplashCurtain::reportContentReady()
{
    if (!m_active || m_lifted)
        return;
    if (m_logoLanded)
        lift(QStringLiteral("ready"));
    else
        m_readyPending = true;
}

void SplashCurtain::reportLogoLanded()
{
    if (m_logoLanded)
        return;
    m_logoLanded = true;
    if (m_readyPending) {
        m_readyPending = false;
        reportContentReady();
    }
}

void SplashCurtain::fadeEnded()
{
    if (!m_lifted || !m_active)
        return;
    m_active = false;
    emit changed();
}

void SplashCurtain::lift(const QString &reason)
{
    if (!m_active || m_lifted)
        return;
    m_timeout.reset();
    const qint64 heldMs = m_heldSince.msecsTo(m_clock.now());
    PerfTrace::event(QStringLiteral("STARTUP"), QStringLiteral("SPLASH_CURTAIN"), QStringLiteral("LIFTED"),
                     {{QStringLiteral("reason"), reason}, {QStringLiteral("heldMs"), heldMs}});
    m_lifted = true;
    if (m_reducedMotion)
        m_active = false;
    emit liftedWith(reason, heldMs);
    emit changed();
}
