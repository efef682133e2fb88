/*
 * Turns one Formula 1 weekend into nested QVariant maps for the view. sportF1Weekend picks the
 * tabs and fills one entry of the sheet per tab, under the same key as the tab, from sessionsView,
 * driverLines and constructorLines. Hidden scores are settled there, once: the standings are
 * dropped and the session rows are told to leave out results, so the helpers below never ask about
 * the setting themselves.
 */
#include "features/sports/presentation/sport_f1_weekend_view.h"

#include "features/sports/presentation/sports_labels.h"

#include <QLocale>

#include <algorithm>
#include <iterator>

namespace {

// Places 1 to 3 go into the podium text; a French driver placed lower gets a mention of their own.
constexpr int kLastPodiumPlace = 3;
constexpr int kLeastPointsShown = 1;
const QString kNoPoints = QStringLiteral("–");

// The day is taken after conversion to local time, so a session at 23:30 UTC on Saturday reads as
// Sunday two hours further east. Without a confirmed time only the day shows.
QString sessionDate(const AppLocalizations &texts, const SportsF1Session &session)
{
    const QString day = QLocale(texts.localeName()).toString(session.startsAt.toLocalTime().date(), QStringLiteral("ddd d"));
    return session.timeConfirmed ? day + QStringLiteral(" · ") + SportsLabels::time(session.startsAt) : day;
}

// The session's status worded as the status of an event of its own.
QString sessionState(const AppLocalizations &texts, const SportsF1Session &session)
{
    // The status wording takes an event, so a throwaway one is filled with the session's own start
    // and status. A status without a label becomes an empty text.
    SportsEvent asEvent;
    asEvent.id = session.id;
    asEvent.sport = SportKind::f1;
    asEvent.league = QStringLiteral("f1");
    asEvent.startsAt = session.startsAt;
    asEvent.timeConfirmed = session.timeConfirmed;
    asEvent.status = session.status;
    return SportsLabels::statusLabel(texts, asEvent).value_or(QString());
}

QVariantMap sessionRow(const AppLocalizations &texts, const SportsF1Session &session, const QString &eventId, bool showResults)
{
    QStringList podium;
    QStringList french;
    // Both lists stay empty for a scheduled session or hidden scores, and the joined texts are
    // then empty too. A French driver in 2nd place appears in the podium only; in 7th place the
    // surname goes to the second list with "P7" behind it.
    if (showResults && session.status != SportsEventStatus::scheduled) {
        for (const SportsF1Classified &driver : session.results) {
            if (driver.position <= kLastPodiumPlace)
                podium.append(QString::number(driver.position) + QLatin1Char(' ') + sportsSurname(driver.name));
            else if (driver.isFrench())
                french.append(sportsSurname(driver.name) + QStringLiteral(" P") + QString::number(driver.position));
        }
    }
    // A session without a label of its own falls back to the general weekend word, and the row of
    // the opened event is marked by comparing ids.
    return QVariantMap{{"label", SportsLabels::sessionLabel(texts, session.session).value_or(texts.sportsTabWeekend())},
                       {"highlighted", session.id == eventId},
                       {"date", sessionDate(texts, session)},
                       {"inPlay", isInPlay(session.status)},
                       {"state", session.status == SportsEventStatus::scheduled ? QString() : sessionState(texts, session)},
                       {"podium", podium.join(QStringLiteral(" · "))},
                       {"french", french.join(QStringLiteral(" · "))}};
}

QVariantMap sessionsView(const AppLocalizations &texts, const SportsF1Weekend &weekend, const QString &eventId, bool showResults,
                         bool showTimeNote)
{
    // City and country are joined by a comma first, then set behind the circuit with a dot, so a
    // missing part leaves no stray separator.
    QStringList cityAndCountry;
    for (const std::optional<QString> &part : {weekend.city, weekend.country}) {
        if (part)
            cityAndCountry.append(*part);
    }
    QStringList place;
    if (weekend.circuit)
        place.append(*weekend.circuit);
    if (!cityAndCountry.isEmpty())
        place.append(cityAndCountry.join(QStringLiteral(", ")));
    QVariantList rows;
    for (const SportsF1Session &session : weekend.sessions)
        rows.append(sessionRow(texts, session, eventId, showResults));
    return QVariantMap{{"title", weekend.grandPrix.value_or(QString())},
                       {"place", place.join(QStringLiteral(" · "))},
                       {"rows", rows},
                       {"timeNote", showTimeNote ? texts.sportsDeviceTime() : QString()}};
}

QVariantList driverLines(const AppLocalizations &texts, const QList<std::optional<SportsF1DriverStanding>> &drivers)
{
    // The first real driver in the list sets the points the others are measured against, so the
    // list must start with the leader. Empty entries become gap rows and never touch this value.
    std::optional<double> leader;
    QVariantList lines;
    for (const std::optional<SportsF1DriverStanding> &driver : drivers) {
        if (!driver) {
            lines.append(QVariantMap{{"gap", true}});
            continue;
        }
        if (!leader)
            leader = driver->points;
        QStringList lastGrandsPrix;
        // Missing points and anything below 1 show as a dash: 0 gives "–", 1 gives "1".
        for (const SportsF1GrandPrixPoints &grandPrix : driver->lastGrandsPrix)
            lastGrandsPrix.append(grandPrix.points && *grandPrix.points >= kLeastPointsShown ? QString::number(*grandPrix.points) : kNoPoints);
        const QString points = sportsPointsText(driver->points);
        QStringList semantics{QString::number(driver->rank), driver->name};
        if (driver->isFrench())
            semantics.append(texts.sportsFrance());
        semantics.append(points + QLatin1Char(' ') + texts.sportsStandingsPoints());
        lines.append(QVariantMap{{"gap", false},
                                 {"rank", QString::number(driver->rank)},
                                 {"name", driver->name},
                                 {"french", driver->isFrench()},
                                 {"points", points},
                                 {"behind", sportsF1GapText(*leader, driver->points)},
                                 {"lastGrandsPrix", lastGrandsPrix},
                                 {"semantics", semantics.join(QStringLiteral(", "))}});
    }
    return lines;
}

QVariantList constructorLines(const AppLocalizations &texts, const QList<SportsF1TeamStanding> &constructors)
{
    QVariantList lines;
    // The gap is measured from the first team, so the order of the list matters. front() is read
    // only inside the loop, which an empty list never enters.
    for (const SportsF1TeamStanding &team : constructors) {
        const QString points = sportsPointsText(team.points);
        lines.append(QVariantMap{
            {"rank", QString::number(team.rank)},
            {"name", team.name},
            {"color", team.color ? QStringLiteral("#%1").arg(*team.color, 8, 16, QLatin1Char('0')) : QString()},
            {"points", points},
            {"behind", sportsF1GapText(constructors.front().points, team.points)},
            {"semantics", QStringList{QString::number(team.rank), team.name, points + QLatin1Char(' ') + texts.sportsStandingsPoints()}.join(
                              QStringLiteral(", "))}});
    }
    return lines;
}

} // namespace

QString sportsF1GapText(double leaderPoints, double points)
{
    // With the leader on 100, a driver on 75 is 25 behind and gets the minus sign before the
    // points text; a driver on 100 gives 0 and gets the dash.
    const double behind = leaderPoints - points;
    return behind <= 0 ? QStringLiteral("—") : QStringLiteral("\u2212") + sportsPointsText(behind);
}

QVariantMap sportF1Weekend(const AppLocalizations &texts, const SportsEvent &event, const SportF1WeekendInputs &inputs)
{
    const bool beside = inputs.placement == SportsInsightsPlacement::beside;
    // The words for a missing weekend are given only beside the details; below them the note stays
    // empty, except while loading.
    const QString missing = beside ? texts.sportsNoWeekendYet() : QString();
    if (!inputs.weekend)
        return QVariantMap{{"note", inputs.loading ? texts.sportsLoadingWeekend() : missing}, {"tabs", QVariantList()}};
    const SportsF1Weekend &weekend = *inputs.weekend;
    // From here on hidden scores look the same as a weekend without standings, so both
    // championship tabs drop out together.
    const std::optional<SportsF1Standings> standings = inputs.hideScores ? std::nullopt : weekend.standings;
    QVariantList tabs;
    QVariantMap sheet{{"beside", beside}};
    if (!weekend.sessions.isEmpty()) {
        tabs.append(QVariantMap{{"key", "weekend"}, {"label", texts.sportsTabWeekend()}});
        sheet.insert("weekend", sessionsView(texts, weekend, event.id, !inputs.hideScores, !beside));
    }
    if (standings && !standings->drivers.isEmpty()) {
        tabs.append(QVariantMap{{"key", "drivers"}, {"label", texts.sportsTabDrivers()}});
        // Beside the details the shortened selection is used, which may hold gaps; below them
        // every driver is wrapped as present, so both go through driverLines.
        QList<std::optional<SportsF1DriverStanding>> drivers;
        if (beside)
            drivers = standings->driversToShow();
        else
            std::copy(standings->drivers.begin(), standings->drivers.end(), std::back_inserter(drivers));
        sheet.insert("drivers", driverLines(texts, drivers));
    }
    if (standings && !standings->constructors.isEmpty()) {
        tabs.append(QVariantMap{{"key", "constructors"}, {"label", texts.sportsTabConstructors()}});
        sheet.insert("constructors", constructorLines(texts, standings->constructors));
    }
    sheet.insert("tabs", tabs);
    // A weekend may exist and still yield no tab, for instance with no sessions and hidden scores;
    // the note then takes the place of the tabs.
    sheet.insert("note", tabs.isEmpty() ? missing : QString());
    return sheet;
}
