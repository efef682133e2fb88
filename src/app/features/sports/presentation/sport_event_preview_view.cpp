/*
 * Turns an event and its summary into nested maps for a preview of recent form, earlier meetings
 * and a table excerpt. sportEventPreview works out the teams' ids and names once, filters past
 * games by the event's start, and hands the results to one helper per section. The show flags tell
 * which sections to draw, so test them before using a section's data. Passing beside picks the
 * compact variant, with shorter lists, tighter spacing and fewer texts.
 */
#include "features/sports/presentation/sport_event_preview_view.h"

#include "features/sports/domain/sports_names.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

constexpr int kSpacingBelow = 20;
constexpr int kSpacingBeside = 14;
constexpr int kHeadToHeadBelow = 5;
constexpr int kHeadToHeadBeside = 2;
constexpr int kStandingsRowsBelow = 7;
constexpr int kStandingsRowsBeside = 5;

struct Teams {
    std::optional<QString> homeId;
    std::optional<QString> awayId;
    QString homeName;
    QString awayName;

    // The event's own participant decides the id, and the summary's id steps in when that side is
    // missing. Names come from the event alone, so a side known just from the summary has an id
    // but an empty name.
    static Teams of(const SportsEvent &event, const SportsEventSummary &summary)
    {
        Teams teams;
        teams.homeId = event.home ? std::optional<QString>(event.home->id) : summary.homeTeamId;
        teams.awayId = event.away ? std::optional<QString>(event.away->id) : summary.awayTeamId;
        teams.homeName = event.home ? SportsNames::displayName(*event.home) : QString();
        teams.awayName = event.away ? SportsNames::displayName(*event.away) : QString();
        return teams;
    }
    QString nameOf(const QString &teamId) const
    {
        if (homeId == teamId)
            return homeName;
        return awayId == teamId ? awayName : QString();
    }
};

QVariantMap formChip(const AppLocalizations &texts, const SportsFormGame &game, bool caption)
{
    QString letter;
    QString word;
    QString result;
    switch (game.result) {
    case SportsFormResult::win:
        letter = texts.sportsFormWinLetter();
        word = texts.sportsFormWin();
        result = QStringLiteral("win");
        break;
    case SportsFormResult::draw:
        letter = texts.sportsFormDrawLetter();
        word = texts.sportsFormDraw();
        result = QStringLiteral("draw");
        break;
    case SportsFormResult::loss:
        letter = texts.sportsFormLossLetter();
        word = texts.sportsFormLoss();
        result = QStringLiteral("loss");
        break;
    }
    // The score puts goalsFor first, so 1 for and 2 against reads "1-2" wherever the game was
    // played. The semantics text keeps the full opponent name even when the caption is left empty.
    return QVariantMap{{"letter", letter},
                       {"result", result},
                       {"caption", caption ? game.opponentShort.value_or(game.opponent) : QString()},
                       {"semantics", texts.sportsFormGame(word, game.opponent, QStringLiteral("%1-%2").arg(game.goalsFor).arg(game.goalsAgainst))}};
}

QVariantList formRows(const AppLocalizations &texts, const SportsEventSummary &summary, const SportsEvent &event, bool beside)
{
    QVariantList rows;
    const std::pair<SportsSide, const std::optional<SportsParticipant> *> sides[] = {{SportsSide::home, &event.home},
                                                                                    {SportsSide::away, &event.away}};
    for (const auto &[side, participant] : sides) {
        const QList<SportsFormGame> games = summary.formBefore(side, event.startsAt);
        // A side with no participant or no earlier games gets no row, so the list holds zero to
        // two rows. The check must stay ahead of the double dereference below, which needs a
        // filled optional.
        if (!*participant || games.isEmpty())
            continue;
        QVariantList chips;
        for (const SportsFormGame &game : games)
            chips.append(formChip(texts, game, !beside));
        rows.append(QVariantMap{{"name", SportsNames::displayName(**participant)},
                                {"logo", (*participant)->logoUrl.value_or(QString())},
                                {"chips", chips}});
    }
    return rows;
}

std::optional<QString> winnerOf(const SportsPastGame &game)
{
    if (game.homeScore > game.awayScore)
        return game.homeTeamId;
    if (game.awayScore > game.homeScore)
        return game.awayTeamId;
    return std::nullopt;
}

// The tally runs over all the games passed in, while the list stops at five, or two when beside.
// With eight earlier meetings the counts can add up to eight although five are listed.
QVariantMap headToHead(const AppLocalizations &texts, const QList<SportsPastGame> &games, const Teams &teams, bool beside)
{
    int homeWins = 0;
    int awayWins = 0;
    int draws = 0;
    for (const SportsPastGame &game : games) {
        const std::optional<QString> winner = winnerOf(game);
        // Draws must be tested first: an empty winner equals an empty homeId, so a draw would
        // count as a home win when that side's id is unknown. Wins go to today's sides by id,
        // whichever of them hosted the old game.
        if (!winner)
            ++draws;
        else if (winner == teams.homeId)
            ++homeWins;
        else if (winner == teams.awayId)
            ++awayWins;
    }
    QString drawsText;
    if (draws > 0)
        drawsText = texts.sportsHeadToHeadDraws(draws);
    else if (!beside)
        drawsText = texts.sportsHeadToHeadNoDraw();
    const QLocale locale(texts.localeName());
    const QString dateFormat = texts.localeName().startsWith(QLatin1String("fr")) ? QStringLiteral("d MMM yyyy") : QStringLiteral("MMM d, yyyy");
    QVariantList listed;
    for (const SportsPastGame &game : games.mid(0, beside ? kHeadToHeadBeside : kHeadToHeadBelow)) {
        // A level score leaves both flags false, as an empty winner equals neither id. The flags
        // follow the host and visitor of that old game, not the sides of the coming one.
        const std::optional<QString> winner = winnerOf(game);
        listed.append(QVariantMap{{"date", locale.toString(game.date.toLocalTime().date(), dateFormat)},
                                  {"homeName", teams.nameOf(game.homeTeamId)},
                                  {"awayName", teams.nameOf(game.awayTeamId)},
                                  {"score", QStringLiteral("%1 – %2").arg(game.homeScore).arg(game.awayScore)},
                                  {"homeWon", winner == game.homeTeamId},
                                  {"awayWon", winner == game.awayTeamId}});
    }
    return QVariantMap{{"homeName", teams.homeName}, {"awayName", teams.awayName}, {"homeWins", homeWins},
                       {"awayWins", awayWins},       {"draws", drawsText},         {"games", listed}};
}

QVariantList standingsRows(const SportsStandings &standings, const Teams &teams, const SportsEvent &event, bool beside)
{
    QVariantList rows;
    for (const std::optional<SportsStandingRow> &row : standings.around({teams.homeId, teams.awayId},
                                                                        beside ? kStandingsRowsBeside : kStandingsRowsBelow)) {
        // An empty entry marks a break in the table and becomes a row with nothing but the gap
        // flag, so the other keys must not be expected in it.
        if (!row) {
            rows.append(QVariantMap{{"gap", true}});
            continue;
        }
        QString name = row->name;
        // The table's name gives way to the display name used in the other sections, but just when
        // the event has that side. With an id from the summary alone, the name in teams is empty
        // and would blank the cell.
        if (event.home && row->teamId == teams.homeId)
            name = teams.homeName;
        else if (event.away && row->teamId == teams.awayId)
            name = teams.awayName;
        // Figures the table lacks become empty text, which keeps an unknown value apart from a
        // real 0.
        rows.append(QVariantMap{{"gap", false},
                                {"rank", QString::number(row->rank)},
                                {"name", name},
                                {"played", row->played ? QString::number(*row->played) : QString()},
                                {"difference", row->difference ? sportsDifferenceText(*row->difference) : QString()},
                                {"points", row->points ? QString::number(*row->points) : QString()},
                                {"highlighted", row->teamId == teams.homeId || row->teamId == teams.awayId}});
    }
    return rows;
}

} // namespace

QString sportsStandingsTitle(const AppLocalizations &texts, const std::optional<QString> &group)
{
    if (!group)
        return texts.sportsStandings();
    // The whole group must be "pool" and one token without spaces, in any letter case: "POOL B"
    // passes "B" to the translated label, while "Pool B East" does not match and is appended
    // unchanged. Being static, the pattern is built once.
    static const QRegularExpression kPool(QStringLiteral("^pool\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch pool = kPool.match(*group);
    return texts.sportsStandings() + QStringLiteral(" · ") + (pool.hasMatch() ? texts.sportsStandingsPool(pool.captured(1)) : *group);
}

QString sportsDifferenceText(int difference)
{
    if (difference > 0)
        return QStringLiteral("+%1").arg(difference);
    if (difference < 0)
        return QStringLiteral("\u2212%1").arg(-difference);
    return QStringLiteral("0");
}

QVariantMap sportEventPreview(const AppLocalizations &texts, const SportsEventSummary &summary, const SportsEvent &event, bool showStandings,
                              bool beside)
{
    const Teams teams = Teams::of(event, summary);
    const QList<SportsPastGame> pastGames = summary.headToHeadBefore(event.startsAt);
    const bool anyForm =
        !summary.formBefore(SportsSide::home, event.startsAt).isEmpty() || !summary.formBefore(SportsSide::away, event.startsAt).isEmpty();
    QVariantMap preview{{"spacing", beside ? kSpacingBeside : kSpacingBelow},
                        {"rowPadding", beside ? 3 : 5},
                        {"showForm", anyForm},
                        {"formHint", beside ? QString() : texts.sportsFormHint()},
                        {"form", formRows(texts, summary, event, beside)},
                        {"showHeadToHead", !pastGames.isEmpty()},
                        {"headToHead", headToHead(texts, pastGames, teams, beside)},
                        {"showStandings", showStandings && summary.standings.has_value()}};
    // The title and rows are added under the same condition as the showStandings flag. When it is
    // false both keys are absent from the map.
    if (showStandings && summary.standings) {
        preview.insert("standingsTitle", sportsStandingsTitle(texts, summary.standings->group));
        preview.insert("standings", standingsRows(*summary.standings, teams, event, beside));
    }
    return preview;
}
