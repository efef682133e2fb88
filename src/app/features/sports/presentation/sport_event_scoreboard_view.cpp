/*
 * Builds the map behind the head of an event's details, in one of three layouts chosen from the
 * sides and sets the event has. sportEventScoreboard fills the shared keys first, then those of
 * the chosen layout, so a reader must look at form before using the rest. Scorer lines come from
 * sportsScorerLines, which groups the summary's key events by player. One showScore decision
 * governs the score, scorers, podium and sets alike.
 */
#include "features/sports/presentation/sport_event_scoreboard_view.h"

#include "features/sports/domain/sports_names.h"
#include "features/sports/presentation/sport_event_view.h"
#include "features/sports/presentation/sport_sheet_rules.h"
#include "features/sports/presentation/sports_labels.h"

namespace {

constexpr qsizetype kScorerLinesShown = 4;
// Doubles as the marker for cut-off lines: lineMaps sets the more flag by comparing with this
// text, so both places must use the same constant.
const QString kEllipsis = QStringLiteral("…");

// The goals point into the summary's keyEvents instead of copying them, so a group must not
// outlive that list.
struct GoalGroup {
    QString player;
    bool ownGoals = false;
    QList<const SportsKeyEvent *> goals;
};

QString sideName(const SportsParticipant &participant)
{
    return participant.isPlaceholder() ? QStringLiteral("—") : SportsNames::displayName(participant);
}

QString startText(const AppLocalizations &texts, const SportsEvent &event)
{
    return event.timeConfirmed ? SportsLabels::time(event.startsAt) : texts.sportsTimeToBeConfirmed();
}

QVariantList lineMaps(const QList<SportsScorerLine> &lines)
{
    QVariantList maps;
    for (const SportsScorerLine &line : lines)
        maps.append(QVariantMap{{"text", line.text}, {"redCard", line.redCard}, {"more", line.text == kEllipsis}});
    return maps;
}

QVariantMap sideMap(const AppLocalizations &texts, const SportsParticipant &participant, const SportsEventSummary *summary, SportsSide side)
{
    return QVariantMap{{"name", sideName(participant)},
                       {"logo", participant.logoUrl.value_or(QString())},
                       {"lines", summary ? lineMaps(sportsScorerLines(texts, *summary, side)) : QVariantList()}};
}

QString setsText(const SportsParticipant &participant)
{
    if (participant.sets.isEmpty())
        return participant.score.value_or(QString());
    QStringList sets;
    for (int set : participant.sets)
        sets.append(QString::number(set));
    return sets.join(QStringLiteral("  "));
}

} // namespace

QList<SportsScorerLine> sportsScorerLines(const AppLocalizations &texts, const SportsEventSummary &summary, SportsSide side)
{
    QList<GoalGroup> groups;
    QList<SportsScorerLine> redCards;
    for (const SportsKeyEvent &event : summary.keyEvents) {
        if (event.side != side || !event.player)
            continue;
        if (event.kind == SportsKeyEventKind::redCard) {
            redCards.append(SportsScorerLine{sportsSurname(*event.player) + QLatin1Char(' ') + event.minute, true});
        } else if (event.kind == SportsKeyEventKind::goal) {
            // Own goals get a group of their own even for the same player. New groups go at the
            // end, so scorers appear in the order of their first goal in keyEvents.
            auto group = std::find_if(groups.begin(), groups.end(), [&](const GoalGroup &candidate) {
                return candidate.player == *event.player && candidate.ownGoals == event.ownGoal;
            });
            if (group == groups.end())
                group = groups.insert(groups.end(), GoalGroup{*event.player, event.ownGoal, {}});
            group->goals.append(&event);
        }
    }
    QList<SportsScorerLine> lines;
    for (const GoalGroup &group : groups) {
        QStringList minutes;
        bool penalty = false;
        for (const SportsKeyEvent *goal : group.goals) {
            minutes.append(goal->minute);
            // One penalty marks the whole line: goals at 12' and 67', with just the second a
            // penalty, give both minutes followed by a single penalty note. A group of own goals
            // takes the own-goal note instead.
            penalty = penalty || goal->penalty;
        }
        QString text = sportsSurname(group.player) + QLatin1Char(' ') + minutes.join(QStringLiteral(", "));
        if (group.ownGoals)
            text += QStringLiteral(" (%1)").arg(texts.sportsScorerOwnGoal());
        else if (penalty)
            text += QStringLiteral(" (%1)").arg(texts.sportsScorerPenalty());
        lines.append(SportsScorerLine{text, false});
    }
    lines.append(redCards);
    // Four lines stay as they are; five become the first three plus the ellipsis, so the total
    // never passes four. Red cards were appended last and are therefore the first to be cut.
    if (lines.size() > kScorerLinesShown) {
        lines.resize(kScorerLinesShown - 1);
        lines.append(SportsScorerLine{kEllipsis, false});
    }
    return lines;
}

QVariantMap sportEventScoreboard(const AppLocalizations &texts, const SportsEvent &event, const QString &competition, bool hideScores,
                                 const SportsEventSummary *summary)
{
    const bool showScore = sportsScoresShow(event, hideScores);
    const std::optional<QString> status = SportsLabels::statusLabel(texts, event);
    const bool faceToFace = event.home && event.away && event.home->sets.isEmpty() && event.away->sets.isEmpty();
    // A missing side makes a session. Two sides without sets are face to face, and two sides with
    // sets on at least one of them take the rows layout.
    const bool session = !event.home || !event.away;
    QString dateLine = SportsLabels::dateLabel(texts, event.startsAt.toLocalTime().date()) + QStringLiteral(" · ") + startText(texts, event);
    // The venue joins the date line in this layout and has its own key in the others, so it is not
    // given twice.
    if (faceToFace && event.venue)
        dateLine += QStringLiteral(" · ") + *event.venue;

    // While in play, the status text comes from sportsEventWhen, which can give the match minute
    // instead of the plain label. A progress of -1 means there is none to draw.
    QVariantMap board{{"sport", sportKindWire(event.sport)},
                      {"competition", competition},
                      {"inPlay", isInPlay(event.status)},
                      {"status", status ? (isInPlay(event.status) ? sportsEventWhen(texts, event) : *status) : QString()},
                      {"dateLine", dateLine},
                      {"form", faceToFace ? QStringLiteral("faceToFace") : session ? QStringLiteral("session") : QStringLiteral("sets")},
                      {"venue", faceToFace ? QString() : event.venue.value_or(QString())},
                      {"progress", sportsMatchProgress(event).value_or(-1.0)}};
    if (faceToFace) {
        auto score = [](const SportsParticipant &side) { return side.score.value_or(QStringLiteral("–")); };
        // A null summary leaves the scorer and red-card lines empty; otherwise a hidden score
        // could be counted from them.
        const SportsEventSummary *scorers = showScore ? summary : nullptr;
        board.insert("home", sideMap(texts, *event.home, scorers, SportsSide::home));
        board.insert("away", sideMap(texts, *event.away, scorers, SportsSide::away));
        board.insert("centreLarge", showScore);
        board.insert("centre", showScore ? score(*event.home) + QStringLiteral(" – ") + score(*event.away)
                               : event.status == SportsEventStatus::scheduled ? startText(texts, event)
                                                                              : texts.sportsScoreHidden());
    } else if (session) {
        board.insert("sessionTitle", SportsLabels::sessionLabel(texts, event.session).value_or(event.eventName.value_or(QString())));
        board.insert("sessionSubtitle", event.eventName.value_or(QString()));
        QStringList podium;
        if (showScore) {
            // A driver with no position is numbered by place in the list: with two entries already
            // added, the next one gets 3.
            for (const SportsParticipant &driver : event.podium)
                podium.append(QString::number(driver.position.value_or(int(podium.size()) + 1)) + QStringLiteral(". ") + driver.name);
        }
        board.insert("podiumTitle", texts.sportsPodium());
        board.insert("podium", podium);
    } else {
        QVariantList rows;
        for (const SportsParticipant &player : {*event.home, *event.away})
            rows.append(QVariantMap{{"name", sideName(player)},
                                    {"logo", player.logoUrl.value_or(QString())},
                                    {"score", showScore ? setsText(player) : QString()}});
        board.insert("rows", rows);
    }
    return board;
}
