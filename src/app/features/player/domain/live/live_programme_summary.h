#pragma once

// The texts of a now/next pair as the player's programme views show them: the programme on air (or why
// there is none), its time span and progress, the next programme's line, the description.
#include "core/utils/clock.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "l10n/app_localizations.h"

#include <QString>

#include <optional>

struct LiveProgrammeSummary {
    QString title;
    bool hasNow = false;
    // "20:45 – 21:30".
    QString timeSpan;
    // 0..1, none when the programme's end is not after its start.
    std::optional<double> progress;
    // "Next · 21:30 · Title", empty without a next programme.
    QString nextLine;
    QString description;

    static LiveProgrammeSummary of(const std::optional<NowNextPair> &pair, bool isLoading, const AppLocalizations &l10n,
                                   const Clock &clock = Clock::system());
    // The 24-hour hours and minutes of the instant in local time.
    static QString clockTime(const QDateTime &instant);
};
