/*
 * Recognises a stored season name by one of two patterns and rebuilds it from its number in the UI
 * language.
 */
#include "features/series/domain/season_names.h"

#include "core/utils/text_spaces.h"

#include <QRegularExpression>

namespace {

// The organizer stores the French form whatever the UI language, so "saison" is read as well.
const QRegularExpression kSeasonWord(QStringLiteral("^(?:season|saison)\\s*(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
// Anchored at both ends like the word form, so "S02 Extras" matches neither and keeps its stored
// name.
const QRegularExpression kSeasonLetter(QStringLiteral("^s(\\d+)$"), QRegularExpression::CaseInsensitiveOption);

} // namespace

QString translateSeasonName(const AppLocalizations &texts, const QString &name)
{
    const QString trimmed = TextSpaces::trimmed(name);
    QRegularExpressionMatch found = kSeasonWord.match(trimmed);
    if (!found.hasMatch())
        found = kSeasonLetter.match(trimmed);
    if (!found.hasMatch())
        return name;
    bool ok = false;
    // The conversion drops leading zeros, so "S02" gives 2. Digits too many for an int make it
    // fail, and season 1 is named instead.
    const int number = found.capturedView(1).toInt(&ok);
    return texts.seriesSeasonName(ok ? number : 1);
}

QString formatSeasonAirDate(const std::optional<QDateTime> &airDate)
{
    return airDate && airDate->isValid() ? airDate->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
