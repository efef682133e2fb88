#pragma once

// The fixed order in which the extraction asks the trailer host for a manifest, each attempt with one
// client profile, within one time budget.
#include "features/trailers/domain/trailer_stream.h"

#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class Clock;

enum class TrailerClientProfile { android, ios };

struct TrailerAttempt {
    QString name;
    // Always exactly one profile.
    std::array<TrailerClientProfile, 1> clients;
    bool loadWatchPage = false;
};

struct TrailerChainOutcome {
    std::optional<TrailerStream> stream;
    QString outcome;
    int attempts = 0;
};

namespace TrailerOutcome {
inline const QString exhausted = QStringLiteral("EXHAUSTED");
inline const QString deadline = QStringLiteral("DEADLINE");
inline const QString error = QStringLiteral("ERROR");
inline const QString none = QStringLiteral("NONE");
} // namespace TrailerOutcome

const std::array<TrailerAttempt, 3> &trailerAttemptChain();

// Gets a stream or none from one attempt within the remaining time; a throw counts as none.
using TrailerAttemptFunction = std::function<std::optional<TrailerStream>(const TrailerAttempt &, std::chrono::microseconds remaining)>;

TrailerChainOutcome runTrailerChain(const TrailerAttemptFunction &attempt, std::chrono::milliseconds budget, const Clock &clock);
