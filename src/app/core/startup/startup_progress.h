#pragma once

// The progress that the start-up bootstrap publishes while it prepares the local catalogue: a phase,
// the lines under the logo, work units, and one line per playlist. Values are replaced, never changed.
#include <QList>
#include <QString>

#include <optional>

enum class StartupPhase {
    auditingLocal,
    usingFreshLocalCache,
    syncingCloudState,
    planningMaterialization,
    materializingLive,
    materializingMovies,
    materializingSeries,
    finalizingLocal,
    ready,
    error,
};

// The value's name as it stands, for logs.
QString startupPhaseName(StartupPhase phase);

enum class StartupPlaylistRunStatus { pending, running, completed };

// Outer empty: keep the current text; inner empty: clear it.
using TextChange = std::optional<std::optional<QString>>;

struct StartupPlaylistStatus {
    int playlistId = 0;
    QString playlistName;
    // "M3U" or "XTREAM".
    QString playlistType;
    StartupPlaylistRunStatus status = StartupPlaylistRunStatus::pending;
    QString label;
    int completedUnits = 0;
    int totalUnits = 0;
    std::optional<QString> errorMessage;

    struct Changes {
        std::optional<int> completedUnits{};
        std::optional<QString> label{};
        std::optional<StartupPlaylistRunStatus> status{};
        TextChange errorMessage{};
    };
    StartupPlaylistStatus copyWith(const Changes &changes) const;

    bool operator==(const StartupPlaylistStatus &) const = default;
};

struct StartupProgressSnapshot {
    StartupPhase phase = StartupPhase::auditingLocal;
    QString headline;
    std::optional<QString> detail;
    int completedUnits = 0;
    int totalUnits = 1;
    // Whether the splash must stay in front of the main layout.
    bool isBlocking = true;
    // The profile has no local content yet.
    bool isFirstRun = false;
    bool isUsingFreshLocalCache = false;
    bool hasUsableLocalCatalog = false;
    std::optional<QString> errorMessage;
    QList<StartupPlaylistStatus> playlistStatuses;

    static StartupProgressSnapshot initial();

    // 0.0 without planned work, else the done share clamped to 0..1.
    double progress() const;

    // Phase, headline and blocking flag are always given; anything else left out keeps its value.
    struct Changes {
        TextChange detail{};
        std::optional<int> completedUnits{};
        std::optional<int> totalUnits{};
        std::optional<bool> isFirstRun{};
        std::optional<bool> isUsingFreshLocalCache{};
        std::optional<bool> hasUsableLocalCatalog{};
        TextChange errorMessage{};
        std::optional<QList<StartupPlaylistStatus>> playlistStatuses{};
    };
    StartupProgressSnapshot copyWith(StartupPhase phase, QString headline, bool isBlocking,
                                     const Changes &changes) const;
    StartupProgressSnapshot copyWith(StartupPhase phase, QString headline, bool isBlocking) const;

    bool operator==(const StartupProgressSnapshot &) const = default;
};
