/*
 * Chooses the localised text for a fact about an event, by switch or by matching received text,
 * with the wording taken from the AppLocalizations passed in. An empty optional means there is
 * nothing to show, which callers must handle. Days that are not next to today fall through to the
 * date form, and the channel and count texts have a separate F1 variant.
 */
#include "features/sports/presentation/sports_labels.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace SportsLabels {

std::optional<QString> statusLabel(const AppLocalizations &texts, const SportsEvent &event)
{
    switch (event.status) {
    // A scheduled event deliberately yields no label, unlike the other statuses listed here.
    case SportsEventStatus::scheduled:
        return std::nullopt;
    case SportsEventStatus::live:
        return texts.sportsStatusLive();
    case SportsEventStatus::breakTime:
        return texts.sportsStatusBreak();
    case SportsEventStatus::suspended:
        return texts.sportsStatusSuspended();
    case SportsEventStatus::delayed:
        return texts.sportsStatusDelayed();
    case SportsEventStatus::finished:
        return texts.sportsStatusFinished();
    case SportsEventStatus::postponed:
        return texts.sportsStatusPostponed();
    case SportsEventStatus::cancelled:
        return texts.sportsStatusCancelled();
    }
    return std::nullopt;
}

std::optional<QString> sessionLabel(const AppLocalizations &texts, std::optional<F1Session> session)
{
    if (!session)
        return std::nullopt;
    switch (*session) {
    case F1Session::practice1:
        return texts.sportsSessionPractice1();
    case F1Session::practice2:
        return texts.sportsSessionPractice2();
    case F1Session::practice3:
        return texts.sportsSessionPractice3();
    case F1Session::sprintQualifying:
        return texts.sportsSessionSprintQualifying();
    case F1Session::sprint:
        return texts.sportsSessionSprint();
    case F1Session::qualifying:
        return texts.sportsSessionQualifying();
    case F1Session::race:
        return texts.sportsSessionRace();
    }
    return std::nullopt;
}

std::optional<QString> roundLabel(const AppLocalizations &texts, const std::optional<QString> &round)
{
    if (!round)
        return std::nullopt;
    // Matching runs on a trimmed, lower-case copy, while an unrecognised round returns the
    // original text with its case and spaces.
    const QString text = round->trimmed().toLower();
    // A prefix test, so "Quarterfinals" and "quarter-final" both match.
    if (text.startsWith(QLatin1String("quarter")))
        return texts.sportsRoundQuarterfinal();
    if (text.startsWith(QLatin1String("semi")))
        return texts.sportsRoundSemifinal();
    // Compared whole: a longer text that merely begins with "final" is not taken for the final.
    if (text == QLatin1String("final") || text == QLatin1String("finals"))
        return texts.sportsRoundFinal();
    if (text == QLatin1String("round of 16"))
        return texts.sportsRoundOf16();
    static const QRegularExpression kNumbered(QStringLiteral("^round (\\d+)$"));
    // "Round 3" captures 3 and gets the numbered text; "Round 1" has its own wording. The anchors
    // reject anything after the digits.
    if (const QRegularExpressionMatch numbered = kNumbered.match(text); numbered.hasMatch()) {
        const int number = numbered.captured(1).toInt();
        return number == 1 ? texts.sportsRoundFirst() : texts.sportsRoundNumber(number);
    }
    return *round;
}

QString dayLabel(const AppLocalizations &texts, const QDate &day, const QDate &today)
{
    // Hours over 24, rounded: a day of 23 or 25 hours still counts as one.
    const double hours = double(today.startOfDay().secsTo(day.startOfDay())) / 3600.0;
    // Tomorrow after a 23-hour day gives 0.96 and after a 25-hour day 1.04, and both round to 1.
    // Truncating would turn the first into 0, today.
    switch (int(std::lround(hours / 24.0))) {
    case -1:
        return texts.sportsYesterday();
    case 0:
        return texts.sportsToday();
    case 1:
        return texts.sportsTomorrow();
    default:
        return dateLabel(texts, day);
    }
}

QString dateLabel(const AppLocalizations &texts, const QDate &day)
{
    // The locale comes from the texts, so day and month names match the language of the labels
    // around them rather than the system's.
    return QLocale(texts.localeName()).toString(day, QStringLiteral("ddd d MMM"));
}

QString time(const QDateTime &instant)
{
    // Converted to local time before formatting: 18:05 UTC reads "20:05" where the zone is two
    // hours ahead.
    return instant.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString sectionCount(const AppLocalizations &texts, std::optional<SportKind> sport, int count)
{
    // An empty optional compares unequal to f1, so a section without a sport gets the general
    // count text.
    return sport == SportKind::f1 ? texts.sportsSectionCountF1(count) : texts.sportsSectionCount(count);
}

QString channelOnEventDay(const AppLocalizations &texts, SportKind sport)
{
    return sport == SportKind::f1 ? texts.sportsChannelOnEventDayF1() : texts.sportsChannelOnEventDay();
}

QString channelOnEventDayHint(const AppLocalizations &texts, SportKind sport)
{
    return sport == SportKind::f1 ? texts.sportsChannelOnEventDayHintF1() : texts.sportsChannelOnEventDayHint();
}

QString eventChannelReason(const AppLocalizations &texts, SportKind sport)
{
    return sport == SportKind::f1 ? texts.sportsReasonEventChannelF1() : texts.sportsReasonEventChannel();
}

} // namespace SportsLabels
