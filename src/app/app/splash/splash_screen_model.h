#pragma once

// What the splash shows and does: the active profile's bootstrap progress while start-up blocks, the
// curtain over the main layout once it stops blocking (keys cannot reach the covered layout), the
// retry and source actions of the error state, and the offer to continue offline on a slow start.
#include "app/splash/splash_curtain.h"
#include "app/startup/startup_bootstrap_controller.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SplashScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool blocking READ blocking NOTIFY snapshotChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY snapshotChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY snapshotChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY snapshotChanged)
    // Null without planned work.
    Q_PROPERTY(QVariant progress READ progress NOTIFY snapshotChanged)
    Q_PROPERTY(int percent READ percent NOTIFY snapshotChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY snapshotChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY snapshotChanged)
    Q_PROPERTY(bool isFirstRun READ isFirstRun NOTIFY snapshotChanged)
    Q_PROPERTY(QString footnote READ footnote NOTIFY snapshotChanged)
    Q_PROPERTY(bool showContinueOffline READ showContinueOffline NOTIFY snapshotChanged)
    // The home opened from the local catalogue, without waiting for the network.
    Q_PROPERTY(bool openedFromLocalCatalog READ openedFromLocalCatalog NOTIFY snapshotChanged)
    Q_PROPERTY(bool curtainActive READ curtainActive NOTIFY curtainChanged)
    Q_PROPERTY(bool covered READ covered NOTIFY curtainChanged)
    Q_PROPERTY(bool lifted READ lifted NOTIFY curtainChanged)
    Q_PROPERTY(bool routeCurrent READ routeCurrent WRITE setRouteCurrent NOTIFY routeCurrentChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    // The logo's intro plays unless the profile is the one the splash opened last in this run:
    // entering it again from the profile selector lifts the curtain as soon as the content is ready.
    Q_PROPERTY(bool introDue READ introDue NOTIFY snapshotChanged)

public:
    static constexpr std::chrono::seconds kSlowAfter{5};

    explicit SplashScreenModel(QObject *parent = nullptr);
    ~SplashScreenModel() override;

    // The whole percent of a progress (clamped to 0..1): 99 for 0.999, 100 only at 1.
    static int percentOf(double progress);

    bool blocking() const { return snapshot().isBlocking; }
    QString phase() const { return startupPhaseName(snapshot().phase); }
    QString headline() const;
    QString detail() const { return snapshot().detail.value_or(QString()); }
    QVariant progress() const;
    int percent() const { return percentOf(snapshot().progress()); }
    QString errorMessage() const;
    bool canRetry() const { return blocking() && snapshot().phase == StartupPhase::error; }
    bool isFirstRun() const { return snapshot().isFirstRun; }
    // Empty when the first-load notice already reads as the detail.
    QString footnote() const;
    bool showContinueOffline() const;
    bool openedFromLocalCatalog() const { return snapshot().hasUsableLocalCatalog; }
    bool curtainActive() const { return m_curtain.isActive(); }
    bool covered() const { return m_curtain.isCovered(); }
    bool lifted() const { return m_curtain.isLifted(); }
    bool routeCurrent() const { return m_routeCurrent; }
    void setRouteCurrent(bool current);
    bool reducedMotion() const { return m_reducedMotion; }
    bool introDue() const;
    void setReducedMotion(bool reduced);

    Q_INVOKABLE void retry();
    Q_INVOKABLE void continueOffline();
    Q_INVOKABLE void reportContentReady() { m_curtain.reportContentReady(); }
    Q_INVOKABLE void reportLogoLanded() { m_curtain.reportLogoLanded(); }
    Q_INVOKABLE void fadeEnded() { m_curtain.fadeEnded(); }

signals:
    void snapshotChanged();
    void curtainChanged();
    void routeCurrentChanged();
    void reducedMotionChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const StartupProgressSnapshot &snapshot() const;
    StartupBootstrapController *controller() const;
    void followProfile();
    void onSnapshot();
    void holdKeys(bool hold);

    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    std::unique_ptr<ProviderWatch<StartupBootstrapController>> m_bootstrap;
    std::optional<qint64> m_profileId;
    SplashCurtain m_curtain;
    std::unique_ptr<ClockTimer> m_slowTimer;
    bool m_slow = false;
    bool m_routeCurrent = true;
    bool m_reducedMotion = false;
    bool m_keysHeld = false;
};
