#pragma once

// What the insights of a football or rugby game show, as plain values: which tabs exist with the
// scores hidden or not, the timeline of key events with its half-time divider, the team statistics
// and the preview, or the note that stands in for them.
#include "features/sports/domain/sports_event_summary.h"
#include "features/sports/presentation/sport_sheet_rules.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

enum class SportsInsightTab { summary, stats, preview };

struct SportsInsightsInputs {
    // The latest summary, kept while a reload runs; none before the first answer or after a failure.
    const SportsEventSummary *summary = nullptr;
    bool loading = false;
    bool hideScores = false;
    SportsInsightsPlacement placement = SportsInsightsPlacement::below;
};

// Beside the details: no substitutions, and yellow cards go first until ten events remain.
QList<SportsKeyEvent> sportsTimelineEvents(const SportsEventSummary &summary, SportsInsightsPlacement placement);
// Its period when given, else by the minute: up to 45 (added time included) is the first half.
int sportsKeyEventHalf(const SportsKeyEvent &event);
QList<SportsInsightTab> sportsInsightTabs(const SportsEvent &event, const SportsEventSummary &summary, bool hideScores,
                                          SportsInsightsPlacement placement);
QVariantMap sportEventInsights(const AppLocalizations &texts, const SportsEvent &event, const SportsInsightsInputs &inputs);
