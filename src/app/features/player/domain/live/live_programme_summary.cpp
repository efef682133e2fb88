/*
 * Turns the current and next programme into texts and a progress value ready to show, with a
 * status text as the title when nothing is on.
 */
#include "features/player/domain/live/live_programme_summary.h"

#include <QLocale>

QString LiveProgrammeSummary::clockTime(const QDateTime &instant)
{
    return QLocale().toString(instant.toLocalTime().time(), QStringLiteral("HH:mm"));
}

LiveProgrammeSummary LiveProgrammeSummary::of(const std::optional<NowNextPair> &pair, bool isLoading,
                                              const AppLocalizations &l10n, const Clock &clock)
{
    LiveProgrammeSummary summary;
    // A missing pair is treated like a pair with neither programme.
    const std::optional<Program> now = pair ? pair->now : std::nullopt;
    const std::optional<Program> next = pair ? pair->next : std::nullopt;
    if (now) {
        summary.hasNow = true;
        summary.title = now->title;
        summary.timeSpan = clockTime(now->start) + QStringLiteral(" – ") + clockTime(now->end);
        // Progress is computed only for a span of positive length; 25 percent becomes 0.25.
        if (now->end > now->start)
            summary.progress = now->progressPercentage(clock) / 100.0;
        if (!now->description.trimmed().isEmpty())
            summary.description = now->description;
    } else {
        summary.title = isLoading ? l10n.loadingEllipsis() : l10n.noProgramAvailable();
    }
    // Does not depend on the current programme, so the next one can be announced even under the
    // loading or no-programme title.
    if (next)
        summary.nextLine = l10n.nextProgramme() + QStringLiteral(" · ") + clockTime(next->start) + QStringLiteral(" · ") +
                           next->title;
    return summary;
}
