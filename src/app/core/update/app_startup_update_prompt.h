#pragma once

// Offers a release once per start: 2 s after the splash curtain lifts it reads the manifest once; an
// optional release already offered is not offered again, a mandatory one always is. The offer waits
// while another page covers the main layout.
#include "core/update/app_update_models.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class PreferencesStore;

class AppStartupUpdatePrompt : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kStartDelay{2};
    static constexpr const char *kPromptedReleaseKey = "app_update_prompted_release";
    using Check = std::function<QCoro::Task<AppUpdateCheckResult>()>;

    AppStartupUpdatePrompt(Clock &clock, Check check, PreferencesStore *preferences, QObject *parent = nullptr);
    ~AppStartupUpdatePrompt() override;

    // The splash curtain covers the prompt (start-up is not over).
    void setCovered(bool covered);
    // The prompt's page is the navigator's top page.
    void setRouteCurrent(bool current);
    // The dialog of an offer has closed, in any way.
    void offerClosed(const AppUpdateCheckResult &result);

    bool checkStarted() const { return m_checkStarted; }
    bool hasPending() const { return m_pending.has_value(); }

signals:
    void offer(const AppUpdateCheckResult &result);

private:
    QCoro::Task<> runCheck();
    void showPending();

    Clock &m_clock;
    Check m_check;
    PreferencesStore *m_preferences;
    bool m_covered = true;
    bool m_routeCurrent = true;
    std::unique_ptr<ClockTimer> m_startTimer;
    bool m_checkStarted = false;
    std::optional<AppUpdateCheckResult> m_pending;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
