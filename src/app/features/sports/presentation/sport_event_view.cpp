/*
 * Decides what an event says on its card: time or status, score, match progress, channel line and
 * a joined description. The channel line is worked out first by sportsChannelLineOf and passed to
 * sportsEventCard, which gathers everything into one map. The scoreboard code uses the same
 * functions for the time text, the progress and whether scores show, so a change to those rules
 * reaches both views.
 */
#include "features/sports/presentation/sport_event_view.h"

#include "features/sports/domain/sports_channel_window.h"
#include "features/sports/domain/sports_names.h"
#include "features/sports/presentation/sports_labels.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr double kFootballMinutes = 90.0;
constexpr double kHalfTime = 0.5;

// Accepts a minute with optional added time, such as 67' or 45'+2', and rejects other clock texts.
// Group 1 holds the base minute without the added part, which sportsMatchProgress relies on.
const QRegularExpression &minutePattern()
{
    static const QRegularExpression kMinute(QStringLiteral("^(\\d{1,3})'(\\+\\d{1,2}')?$"));
    return kMinute;
}

QString lineStateName(SportsChannelLineState state)
{
    switch (state) {
    case SportsChannelLineState::found:
        return QStringLiteral("found");
    case SportsChannelLineState::probable:
        return QStringLiteral("probable");
    case SportsChannelLineState::searching:
        return QStringLiteral("searching");
    case SportsChannelLineState::none:
        return QStringLiteral("none");
    case SportsChannelLineState::later:
        return QStringLiteral("later");
    case SportsChannelLineState::hidden:
        return QStringLiteral("hidden");
    }
    return {};
}

// The plain text of a line without a pill.
QString lineText(const AppLocalizations &texts, const SportsEvent &event, const SportsChannelLine &line)
{
    switch (line.state) {
    case SportsChannelLineState::hidden:
        return {};
    case SportsChannelLineState::searching:
        return texts.sportsLookingForChannels();
    case SportsChannelLineState::later:
        return SportsLabels::channelOnEventDay(texts, event.sport);
    case SportsChannelLineState::found:
    case SportsChannelLineState::probable:
        // A line in one of these states but without a label falls through to the no-channel text
        // instead of showing nothing. Lines built by sportsChannelLineOf carry a label in both
        // states.
        if (line.label)
            return *line.label;
        [[fallthrough]];
    case SportsChannelLineState::none:
        return texts.sportsNoChannelFound();
    }
    return {};
}

QString sideName(const SportsParticipant &side)
{
    return side.isPlaceholder() ? QStringLiteral("—") : SportsNames::displayName(side);
}

// The race line under the session: the podium by surname unless scores are hidden.
QString sessionDetail(const SportsEvent &event, bool hideScores)
{
    // A driver with no position is numbered by place in the list, and the name is cut to what
    // follows its last space. With scores hidden or an empty podium the event name stands in, then
    // the venue.
    if (!hideScores && !event.podium.isEmpty()) {
        QStringList places;
        for (const SportsParticipant &driver : event.podium)
            places.append(QString::number(driver.position.value_or(int(places.size()) + 1)) + QStringLiteral(". ")
                          + driver.name.section(QLatin1Char(' '), -1));
        return places.join(QStringLiteral("   "));
    }
    return event.eventName.value_or(event.venue.value_or(QString()));
}

} // namespace

QString sportsEventWhen(const AppLocalizations &texts, const SportsEvent &event)
{
    // The clock wins just for live football whose clock reads as a minute. Any other clock text
    // gives way to the status label, and an event without a label shows its start time.
    if (event.sport == SportKind::football && event.status == SportsEventStatus::live && event.clock
        && minutePattern().match(*event.clock).hasMatch())
        return *event.clock;
    if (const std::optional<QString> status = SportsLabels::statusLabel(texts, event))
        return *status;
    return event.timeConfirmed ? SportsLabels::time(event.startsAt) : texts.sportsTimeToBeConfirmed();
}

std::optional<double> sportsMatchProgress(const SportsEvent &event)
{
    if (event.sport != SportKind::football || !isInPlay(event.status))
        return std::nullopt;
    if (event.clock) {
        // Added time is not counted: 45'+2' gives 45 / 90 = 0.5. The clamp holds longer games at
        // full, so 105' gives 1.0 rather than about 1.17.
        if (const QRegularExpressionMatch minute = minutePattern().match(*event.clock); minute.hasMatch())
            return std::clamp(minute.captured(1).toDouble() / kFootballMinutes, 0.0, 1.0);
    }
    // Reached when no minute could be read, so a break with a readable clock follows the clock
    // instead of this fixed half.
    if (event.status == SportsEventStatus::breakTime)
        return kHalfTime;
    return std::nullopt;
}

QString sportsScoreText(const SportsParticipant &participant)
{
    // Sets take precedence over the plain score, so a participant with both shows just the sets,
    // for example "6 4 7".
    if (!participant.sets.isEmpty()) {
        QStringList sets;
        for (int set : participant.sets)
            sets.append(QString::number(set));
        return sets.join(QLatin1Char(' '));
    }
    return participant.score.value_or(QString());
}

bool sportsScoresShow(const SportsEvent &event, bool hideScores)
{
    // Hiding scores is not the sole reason to withhold them: these three states hold them back
    // whatever the user chose.
    return !hideScores && event.status != SportsEventStatus::scheduled && event.status != SportsEventStatus::postponed
        && event.status != SportsEventStatus::cancelled;
}

SportsChannelLine sportsChannelLineOf(const AppLocalizations &texts, const SportsEvent &event, const SportsChannelLineInputs &inputs,
                                      const QDateTime &now)
{
    const SportsEventChannel *first = inputs.matches.isEmpty() ? nullptr : &inputs.matches.front();
    // Just the first match counts, so the order of the list matters. The user's choice outranks
    // it, and a rights match is no more than probable when no choice was made.
    const bool probableOnly = !inputs.choice && first && first->kind == SportsMatchKind::rights;
    SportsChannelLine line;
    if (inputs.choice)
        line.label = inputs.choice->name;
    else if (probableOnly)
        // The user's channel, never the rights holder, which is no channel of theirs.
        line.label = texts.sportsProbableOn(first->name());
    else if (first)
        line.label = first->name();

    const SportsChannelWindow window = sportsChannelWindowOf(event, now);
    // The order of these tests is the rule. An unwatchable event hides the line even when a
    // channel is known. A known label then wins over the time window and a running load, so a
    // channel found for a far-off event is still shown. Searching is left for an event without a
    // label that is neither later nor past.
    if (!isWatchable(event.status))
        line.state = SportsChannelLineState::hidden;
    else if (probableOnly)
        line.state = SportsChannelLineState::probable;
    else if (line.label)
        line.state = SportsChannelLineState::found;
    else if (window == SportsChannelWindow::later)
        line.state = SportsChannelLineState::later;
    else if (window == SportsChannelWindow::past)
        line.state = SportsChannelLineState::hidden;
    else if (inputs.matchesLoading)
        line.state = SportsChannelLineState::searching;
    else
        line.state = SportsChannelLineState::none;
    return line;
}

QString sportsEventSemantics(const AppLocalizations &texts, const std::optional<QString> &channelLabel, const QString &competition,
                             const SportsEvent &event, bool hideScores)
{
    QStringList parts;
    if (!competition.isEmpty())
        parts.append(competition);
    const bool twoSides = event.home && event.away;
    if (twoSides) {
        parts.append(texts.sportsVersus(SportsNames::displayName(*event.home), SportsNames::displayName(*event.away)));
    } else {
        if (const std::optional<QString> session = SportsLabels::sessionLabel(texts, event.session))
            parts.append(*session);
        if (event.eventName)
            parts.append(*event.eventName);
    }
    // This goes by the status label, not by the running minute that sportsEventWhen prefers for
    // live football.
    if (const std::optional<QString> status = SportsLabels::statusLabel(texts, event))
        parts.append(*status);
    else
        parts.append(event.timeConfirmed ? SportsLabels::time(event.startsAt) : texts.sportsTimeToBeConfirmed());
    if (twoSides && event.status != SportsEventStatus::scheduled)
        parts.append(hideScores ? texts.sportsScoreHidden()
                                : sportsScoreText(*event.home) + QStringLiteral(" - ") + sportsScoreText(*event.away));
    if (channelLabel)
        parts.append(*channelLabel);
    return parts.join(QStringLiteral(", "));
}

QVariantMap sportsEventCard(const AppLocalizations &texts, const SportsEvent &event, const QString &competition, bool hideScores,
                            const SportsChannelLine &line, bool followed)
{
    const bool scores = sportsScoresShow(event, hideScores);
    const std::optional<double> progress = sportsMatchProgress(event);
    // Missing progress is sent as -1, because 0.0 is a real value that a match at minute 0 would
    // give.
    QVariantMap card{{"eventId", event.id},
                     {"sport", sportKindWire(event.sport)},
                     {"competition", competition},
                     {"when", sportsEventWhen(texts, event)},
                     {"inPlay", isInPlay(event.status)},
                     {"watchable", isWatchable(event.status)},
                     {"progress", progress.value_or(-1.0)},
                     {"followed", followed},
                     {"twoSides", event.home.has_value() && event.away.has_value()},
                     {"showScores", scores},
                     {"lineState", lineStateName(line.state)},
                     {"lineText", lineText(texts, event, line)},
                     {"semantics", sportsEventSemantics(texts, line.label, competition, event, hideScores)}};
    // The keys added from here depend on twoSides: names, logos and scores exist just when it is
    // true, the session title and detail just when it is false.
    if (event.home && event.away) {
        // Dimming a losing side gives the result away, so it needs both a finished event and
        // scores that may show.
        const bool finished = event.status == SportsEventStatus::finished && scores;
        card.insert("homeName", sideName(*event.home));
        card.insert("awayName", sideName(*event.away));
        card.insert("homeLogo", event.home->logoUrl.value_or(QString()));
        card.insert("awayLogo", event.away->logoUrl.value_or(QString()));
        card.insert("homeScore", scores ? sportsScoreText(*event.home) : QString());
        card.insert("awayScore", scores ? sportsScoreText(*event.away) : QString());
        card.insert("homeDimmed", finished && event.home->winner == false);
        card.insert("awayDimmed", finished && event.away->winner == false);
    } else {
        card.insert("sessionTitle", SportsLabels::sessionLabel(texts, event.session).value_or(event.eventName.value_or(QString())));
        card.insert("sessionDetail", sessionDetail(event, hideScores));
    }
    return card;
}
