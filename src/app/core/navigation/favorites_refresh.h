#pragma once

// The favourites refresh that the main layout runs when the user comes back to Home: single-flight across
// the process, at most once per 20 s (counted from the end of the last try, failed or not), and only for
// a profile that has a backend id.
#include "core/services/perf_trace.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What the refresh needs of profiles and favourites, which are built elsewhere.
class FavoritesRefreshSource {
public:
    virtual ~FavoritesRefreshSource() = default;
    // The active profile's local id and backend id; throws when there is no active profile.
    virtual QCoro::Task<std::pair<int, QString>> activeProfileBackendId() = 0;
    // Pulls and pushes the favourites, then makes the favourites state holders reload.
    virtual QCoro::Task<> syncFavorites(const QString &backendId) = 0;
};

class FavoritesRefresh : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultDelay{2000};
    static constexpr std::chrono::milliseconds kReselectDelay{250};
    static constexpr std::chrono::seconds kCooldown{20};

    // A refresh under way keeps the source until it ends, even when the layout went meanwhile.
    FavoritesRefresh(Clock &clock, std::shared_ptr<FavoritesRefreshSource> source, QObject *parent = nullptr);
    ~FavoritesRefresh() override;

    // Cancels a pending refresh and arms a new one.
    void schedule(std::chrono::milliseconds delay = kDefaultDelay);
    void cancel() { m_pending.reset(); }
    // Runs one refresh now; answers the reason it stopped early, or "synced".
    QCoro::Task<QString> refresh();

    // The process-wide state, shared by every layout.
    static bool isRunning();
    static void resetProcessState();

private:
    Clock &m_clock;
    std::shared_ptr<FavoritesRefreshSource> m_source;
    std::unique_ptr<ClockTimer> m_pending;
};
