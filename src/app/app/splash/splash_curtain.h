#pragma once

// The curtain that the splash keeps over the freshly built main layout once start-up stops blocking:
// it lifts when the first screen reported that it is ready and the brand logo has landed, or 10 s
// after the unblocking. A new blocking phase (a retry) lowers it again, with a new time-out.
#include "core/utils/clock.h"

#include <QObject>

#include <memory>

class SplashCurtain : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kTimeout{10};

    explicit SplashCurtain(Clock &clock = Clock::system(), QObject *parent = nullptr);

    // The curtain is up: it covers, or it is fading away.
    bool isActive() const { return m_active; }
    bool isLifted() const { return m_lifted; }
    bool isCovered() const { return m_active && !m_lifted; }
    bool logoHasLanded() const { return m_logoLanded; }

    // The bootstrap's snapshot blocks (false) or not (true).
    void syncUnblocked(bool unblocked);
    void reportContentReady();
    void reportLogoLanded();
    // The fade-out has ended: the curtain goes away.
    void fadeEnded();
    // Reduced motion: no fade to wait for.
    void setReducedMotion(bool reduced) { m_reducedMotion = reduced; }

signals:
    void changed();
    // `reason` is "ready" or "timeout".
    void liftedWith(const QString &reason, qint64 heldMs);

private:
    void lift(const QString &reason);

    Clock &m_clock;
    std::optional<bool> m_unblocked;
    bool m_active = false;
    bool m_lifted = false;
    bool m_logoLanded = false;
    bool m_readyPending = false;
    bool m_reducedMotion = false;
    QDateTime m_heldSince;
    std::unique_ptr<ClockTimer> m_timeout;
};
