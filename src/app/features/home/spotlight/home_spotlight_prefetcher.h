#pragma once

// Warms the artwork around the focused rail card before the spotlight needs it: the focused backdrop,
// its title logo and the next two cards are decoded, a few more only downloaded. Speculative warms run
// three at a time; the spotlight's own warms start at once and share a running warm of the same image.
// The last 120 warmed images are remembered.
#include "core/concurrency/shared_task.h"
#include "features/home/spotlight/home_spotlight_prefetch_stats.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

enum class HomeWarmPriority { intent, next, visible };
// Declared from weakest to strongest.
enum class HomeWarmLevel { disk, decoded };

struct HomeSpotlightPrefetchRequest {
    QString url;
    HomeWarmPriority priority = HomeWarmPriority::visible;
    bool isBackdrop = true;

    bool operator==(const HomeSpotlightPrefetchRequest &) const = default;
};

using HomeRailImageAt = std::function<std::optional<QString>(int index)>;

// At most ten requests around `focusedIndex`, ahead in the direction of travel from `previousIndex`.
QList<HomeSpotlightPrefetchRequest> buildHomeSpotlightWindow(const HomeRailImageAt &backdropAt, int focusedIndex,
                                                             int itemCount, const HomeRailImageAt &logoAt,
                                                             std::optional<int> previousIndex);

class HomeSpotlightPrefetcher : public std::enable_shared_from_this<HomeSpotlightPrefetcher> {
public:
    static constexpr int kMaxConcurrent = 3;
    static constexpr int kMaxRemembered = 120;
    using Warm = std::function<QCoro::Task<bool>(QString url, HomeWarmLevel level, bool isBackdrop)>;

    // Held by a shared pointer: running warms finish and are remembered after their caller moved on.
    static std::shared_ptr<HomeSpotlightPrefetcher> create(Warm warm);

    // Replaces the waiting speculative requests.
    void setWindow(const QList<HomeSpotlightPrefetchRequest> &requests);
    // Drops the waiting requests; running warms go on.
    void clearWindow() { m_queue.clear(); }
    QCoro::Task<bool> warmForIntent(QString url, bool isBackdrop);
    bool isWarm(const QString &url) const;

    const HomeSpotlightPrefetchStats &stats() const { return m_stats; }
    int queuedCount() const { return int(m_queue.size()); }

private:
    struct InFlight {
        SharedTask<bool> task;
        HomeWarmLevel level;
        quint64 id;
    };

    explicit HomeSpotlightPrefetcher(Warm warm);

    bool isSatisfied(const QString &url, HomeWarmLevel needed) const;
    bool isCovered(const QString &url, HomeWarmLevel needed) const;
    void pump();
    SharedTask<bool> startWarm(const QString &url, HomeWarmLevel level, bool isBackdrop, bool speculative);
    static QCoro::Task<bool> runWarm(std::weak_ptr<HomeSpotlightPrefetcher> self, Warm warm, QString url,
                                     HomeWarmLevel level, bool isBackdrop, bool speculative, quint64 id);
    void finishWarm(const QString &url, HomeWarmLevel level, bool speculative, bool warmed, quint64 id);
    void remember(const QString &url, HomeWarmLevel level);

    Warm m_warm;
    // Oldest first.
    QList<QPair<QString, HomeWarmLevel>> m_warmed;
    QHash<QString, InFlight> m_inFlight;
    QList<HomeSpotlightPrefetchRequest> m_queue;
    int m_speculativeInFlight = 0;
    int m_intentInFlight = 0;
    quint64 m_lastWarmId = 0;
    HomeSpotlightPrefetchStats m_stats;
};
