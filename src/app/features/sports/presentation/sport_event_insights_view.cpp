/*
 * Builds the insights of an event as plain values: a note, the tabs on offer, and the timeline,
 * statistics and preview behind them. sportEventInsights asks sportsInsightTabs which tabs have
 * something to show; without a summary or without tabs it returns just a note and an empty tab
 * list. Score hiding and the start of the game decide on the summary and stats tabs, while the
 * placement decides how much of the timeline is kept. sportsTimelineEvents serves both the tab
 * choice and the rows, so the two agree on whether the timeline is empty.
 */
#include "features/sports/presentation/sport_event_insights_view.h"

#include "features/sports/domain/sports_names.h"
#include "features/sports/presentation/sport_event_preview_view.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kBesideTimelineEvents = 10;
constexpr int kLastFirstHalfMinute = 45;

// The French article elides before these initials ("passe d’Alvarez").
bool elides(const QString &surname)
{
    // Accented capitals are listed because toUpper keeps the accent. The empty check must come
    // first, since front() needs a character.
    static const QString kInitials = QStringLiteral("AEIOUYHÉÈÊÀÂÎÔŒ");
    return !surname.isEmpty() && kInitials.contains(surname.front().toUpper());
}

// A fixed, untranslated key, unlike kindLabel. The switch has no default, so a compiler that warns
// about unhandled enumerators can point out a new kind; the return after it covers a value outside
// the enum.
QString kindName(SportsKeyEventKind kind)
{
    switch (kind) {
    case SportsKeyEventKind::goal:
        return QStringLiteral("goal");
    case SportsKeyEventKind::yellowCard:
        return QStringLiteral("yellowCard");
    case SportsKeyEventKind::redCard:
        return QStringLiteral("redCard");
    case SportsKeyEventKind::substitution:
        return QStringLiteral("substitution");
    }
    return {};
}

QString kindLabel(const AppLocalizations &texts, SportsKeyEventKind kind)
{
    switch (kind) {
    case SportsKeyEventKind::goal:
        return texts.sportsEventGoal();
    case SportsKeyEventKind::yellowCard:
        return texts.sportsEventYellowCard();
    case SportsKeyEventKind::redCard:
        return texts.sportsEventRedCard();
    case SportsKeyEventKind::substitution:
        return texts.sportsEventSubstitution();
    }
    return {};
}

// The first match wins: for a goal, own goal comes before penalty and penalty before the assist,
// so a penalty that also names a second player shows as a penalty only. Cards get an empty text.
QString secondaryText(const AppLocalizations &texts, const SportsKeyEvent &event)
{
    if (event.kind == SportsKeyEventKind::substitution)
        return event.other ? texts.sportsEventReplaces(sportsSurname(*event.other)) : QString();
    if (event.kind != SportsKeyEventKind::goal)
        return {};
    if (event.ownGoal)
        return texts.sportsEventOwnGoal();
    if (event.penalty)
        return texts.sportsEventPenalty();
    if (!event.other)
        return {};
    const QString surname = sportsSurname(*event.other);
    return elides(surname) ? texts.sportsEventAssistElided(surname) : texts.sportsEventAssist(surname);
}

QString sideName(const SportsEvent &event, SportsSide side)
{
    const std::optional<SportsParticipant> &participant = side == SportsSide::home ? event.home : event.away;
    return participant ? SportsNames::displayName(*participant) : QString();
}

QVariantList timelineRows(const AppLocalizations &texts, const SportsEvent &event, QList<SportsKeyEvent> events)
{
    // The list is taken by value, so turning it round for a game in play leaves the summary's own
    // order untouched.
    if (isInPlay(event.status))
        std::reverse(events.begin(), events.end());
    QVariantList rows;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const SportsKeyEvent &keyEvent = events[i];
        // Halves are 1 or higher, so a sum of 3 means neighbours from halves 1 and 2 in either
        // order, and the divider also works in the reversed list. Periods 2 and 3 add up to 5 and
        // get none.
        const bool dividerAbove = i > 0 && sportsKeyEventHalf(events[i - 1]) + sportsKeyEventHalf(keyEvent) == 3;
        const QString secondary = secondaryText(texts, keyEvent);
        const QString score = keyEvent.homeScore && keyEvent.awayScore
                                  ? QStringLiteral("%1-%2").arg(*keyEvent.homeScore).arg(*keyEvent.awayScore)
                                  : QString();
        // Kind and minute come first; the other parts join only when they have text, so a missing
        // player or score leaves no gap between commas.
        QStringList semantics{kindLabel(texts, keyEvent.kind), keyEvent.minute};
        for (const QString &part : {keyEvent.player.value_or(QString()), sideName(event, keyEvent.side), secondary, score}) {
            if (!part.isEmpty())
                semantics.append(part);
        }
        rows.append(QVariantMap{{"side", keyEvent.side == SportsSide::home ? QStringLiteral("home") : QStringLiteral("away")},
                                {"kind", kindName(keyEvent.kind)},
                                {"player", keyEvent.player.value_or(QString())},
                                {"secondary", secondary},
                                {"minute", keyEvent.minute},
                                {"score", score},
                                {"dividerAbove", dividerAbove},
                                {"semantics", semantics.join(QStringLiteral(", "))}});
    }
    return rows;
}

QString statLabel(const AppLocalizations &texts, SportsTeamStatKey key)
{
    switch (key) {
    case SportsTeamStatKey::possession:
        return texts.sportsStatPossession();
    case SportsTeamStatKey::shots:
        return texts.sportsStatShots();
    case SportsTeamStatKey::shotsOnTarget:
        return texts.sportsStatShotsOnTarget();
    case SportsTeamStatKey::corners:
        return texts.sportsStatCorners();
    case SportsTeamStatKey::passAccuracy:
        return texts.sportsStatPassAccuracy();
    case SportsTeamStatKey::fouls:
        return texts.sportsStatFouls();
    case SportsTeamStatKey::yellowCards:
        return texts.sportsStatYellowCards();
    case SportsTeamStatKey::redCards:
        return texts.sportsStatRedCards();
    case SportsTeamStatKey::offsides:
        return texts.sportsStatOffsides();
    case SportsTeamStatKey::saves:
        return texts.sportsStatSaves();
    }
    return {};
}

QVariantMap statsView(const AppLocalizations &texts, const SportsEvent &event, const QList<SportsTeamStat> &stats)
{
    QVariantList rows;
    for (const SportsTeamStat &stat : stats) {
        auto shown = [&](double value) {
            const QString whole = QString::number(std::llround(value));
            return isPercent(stat.key) ? texts.sportsStatPercent(whole) : whole;
        };
        const double sum = stat.home + stat.away;
        // A side's part of the total: 12 against 4 gives 0.75 and 0.25. A total of zero gives 0
        // for both sides instead of dividing by zero, and the clamp keeps the result within 0 to
        // 1.
        auto share = [sum](double value) { return sum == 0 ? 0.0 : std::clamp(value / sum, 0.0, 1.0); };
        const QString label = statLabel(texts, stat.key);
        // On a tie both homeLeads and awayLeads are true, so neither flag alone means a strict
        // lead.
        rows.append(QVariantMap{{"label", label},
                                {"home", shown(stat.home)},
                                {"away", shown(stat.away)},
                                {"homeLeads", stat.home >= stat.away},
                                {"awayLeads", stat.away >= stat.home},
                                {"homeShare", share(stat.home)},
                                {"awayShare", share(stat.away)},
                                {"semantics", label + QStringLiteral(": ") + shown(stat.home) + QStringLiteral(", ") + shown(stat.away)}});
    }
    return QVariantMap{{"homeName", sideName(event, SportsSide::home)}, {"awayName", sideName(event, SportsSide::away)}, {"rows", rows}};
}

QString tabName(SportsInsightTab tab)
{
    switch (tab) {
    case SportsInsightTab::summary:
        return QStringLiteral("summary");
    case SportsInsightTab::stats:
        return QStringLiteral("stats");
    case SportsInsightTab::preview:
        return QStringLiteral("preview");
    }
    return {};
}

QString tabLabel(const AppLocalizations &texts, SportsInsightTab tab)
{
    switch (tab) {
    case SportsInsightTab::summary:
        return texts.sportsTabSummary();
    case SportsInsightTab::stats:
        return texts.sportsTabStats();
    case SportsInsightTab::preview:
        return texts.sportsTabPreview();
    }
    return {};
}

// With scores hidden, the table is withheld once the game has started; before that, or with scores
// shown, having standings is enough.
bool showsStandings(const SportsEvent &event, const SportsEventSummary &summary, bool hideScores)
{
    return summary.standings && (!hideScores || !sportsGameHasStarted(event));
}

} // namespace

QList<SportsKeyEvent> sportsTimelineEvents(const SportsEventSummary &summary, SportsInsightsPlacement placement)
{
    if (placement == SportsInsightsPlacement::below)
        return summary.keyEvents;
    QList<SportsKeyEvent> events;
    for (const SportsKeyEvent &event : summary.keyEvents) {
        if (event.kind != SportsKeyEventKind::substitution)
            events.append(event);
    }
    // Trims to the limit by dropping the first yellow card, or the first event once no yellow is
    // left. Twelve events with one yellow lose that card and then the first remaining entry, which
    // may be a goal.
    while (events.size() > kBesideTimelineEvents) {
        const auto yellow = std::find_if(events.begin(), events.end(),
                                         [](const SportsKeyEvent &event) { return event.kind == SportsKeyEventKind::yellowCard; });
        events.erase(yellow != events.end() ? yellow : events.begin());
    }
    return events;
}

int sportsKeyEventHalf(const SportsKeyEvent &event)
{
    // A period below 1 counts as unknown and the minute decides instead. Higher periods are
    // returned as they are, so the result is not limited to 1 and 2.
    if (event.period && *event.period >= 1)
        return *event.period;
    // Only the digits before any added time count: "45+2" reads as 45 and gives 1, "46" gives 2. A
    // minute without leading digits gives 1.
    static const QRegularExpression kLeadingDigits(QStringLiteral("^\\d+"));
    const QRegularExpressionMatch digits = kLeadingDigits.match(event.minute);
    return !digits.hasMatch() || digits.captured().toInt() <= kLastFirstHalfMinute ? 1 : 2;
}

QList<SportsInsightTab> sportsInsightTabs(const SportsEvent &event, const SportsEventSummary &summary, bool hideScores,
                                          SportsInsightsPlacement placement)
{
    // Timeline and statistics can give away the result, so their tabs need both a started game and
    // visible scores. The preview is tested apart from this flag.
    const bool reveal = sportsGameHasStarted(event) && !hideScores;
    QList<SportsInsightTab> tabs;
    if (reveal && !sportsTimelineEvents(summary, placement).isEmpty())
        tabs.append(SportsInsightTab::summary);
    if (reveal && !summary.stats.isEmpty())
        tabs.append(SportsInsightTab::stats);
    // One non-empty source is enough for the preview tab: either side's form, the head-to-head or
    // the standings.
    if (!summary.formBefore(SportsSide::home, event.startsAt).isEmpty() || !summary.formBefore(SportsSide::away, event.startsAt).isEmpty()
        || !summary.headToHeadBefore(event.startsAt).isEmpty() || showsStandings(event, summary, hideScores))
        tabs.append(SportsInsightTab::preview);
    return tabs;
}

QVariantMap sportEventInsights(const AppLocalizations &texts, const SportsEvent &event, const SportsInsightsInputs &inputs)
{
    const bool beside = inputs.placement == SportsInsightsPlacement::beside;
    if (!inputs.summary) {
        // While loading, the note shows in either placement; afterwards a missing summary is
        // mentioned only beside, and below the note stays empty.
        if (inputs.loading)
            return QVariantMap{{"note", texts.sportsLoadingStats()}, {"tabs", QVariantList()}};
        return QVariantMap{{"note", beside ? texts.sportsNoStatsYet() : QString()}, {"tabs", QVariantList()}};
    }
    const SportsEventSummary &summary = *inputs.summary;
    QVariantList tabs;
    for (SportsInsightTab tab : sportsInsightTabs(event, summary, inputs.hideScores, inputs.placement))
        tabs.append(QVariantMap{{"key", tabName(tab)}, {"label", tabLabel(texts, tab)}});
    // This shorter map, like the two above, has no timeline, stats or preview keys, so a reader
    // should look at the tabs first.
    if (tabs.isEmpty())
        return QVariantMap{{"note", beside ? texts.sportsNoStatsYet() : QString()}, {"tabs", tabs}};
    return QVariantMap{{"note", QString()},
                       {"tabs", tabs},
                       {"beside", beside},
                       {"inPlay", isInPlay(event.status)},
                       {"halfTime", texts.sportsHalfTime().toUpper()},
                       {"timeline", timelineRows(texts, event, sportsTimelineEvents(summary, inputs.placement))},
                       {"stats", statsView(texts, event, summary.stats)},
                       {"preview", sportEventPreview(texts, summary, event, showsStandings(event, summary, inputs.hideScores), beside)}};
}
