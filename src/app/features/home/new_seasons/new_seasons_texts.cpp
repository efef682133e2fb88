/*
 * Turns counts and new-episodes states into the words a view shows, with the wording taken from
 * the localizations. The headline and the detail line work from the same difference between the
 * new and the old episode count, and the detail line adds the detection date where that date is
 * valid. The functions keep no state between calls, so they can be called in any order.
 */
#include "features/home/new_seasons/new_seasons_texts.h"

namespace {

qint64 difference(const NewEpisodesStateData &state)
{
    return state.newEpisodeCount - state.oldEpisodeCount;
}

} // namespace

namespace NewSeasonsTexts {

QString badge(qint64 count)
{
    if (count <= 0)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString headline(const std::optional<NewEpisodesStateData> &state, const AppLocalizations &texts)
{
    if (!state)
        return texts.newSeasonsHeadlineUnknown();
    if (state->hasNewSeason)
        return texts.newSeasonsHeadlineSeason();
    // A difference of 1 or less takes the text without a number: 13 after 12 episodes does, and so
    // does 12 after 12. With 15 after 12 the plural text gets 3.
    const qint64 added = difference(*state);
    return added <= 1 ? texts.newSeasonsHeadlineEpisode() : texts.newSeasonsHeadlineEpisodes(int(added));
}

QString shortDate(const QDateTime &time, const QLocale &locale)
{
    if (!time.isValid())
        return {};
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A format that already has "yyyy" must be left alone, as replacing both of its "yy" pairs
    // would make eight letters of them. "dd/MM/yy" becomes "dd/MM/yyyy".
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(time.toLocalTime().date(), format);
}

QString detail(const std::optional<NewEpisodesStateData> &state, const AppLocalizations &texts, const QLocale &locale)
{
    if (!state)
        return {};
    const QString date = shortDate(state->detectedAt, locale);
    const qint64 added = difference(*state);
    if (added <= 0)
        return date.isEmpty() ? QString() : texts.newSeasonsDetectedOn(date);
    QString text = QLatin1Char('+') + texts.newSeasonsEpisodeCount(int(added));
    if (!date.isEmpty())
        text += texts.newSeasonsDetectedSuffix(date);
    return text;
}

QString countLine(qint64 count, const AppLocalizations &texts)
{
    return count < 1 ? texts.newSeasonsCountNone() : texts.newSeasonsCount(int(count));
}

QString markedMessage(int count, const AppLocalizations &texts)
{
    return count < 1 ? texts.newSeasonsNothingToMark() : texts.newSeasonsMarked(count);
}

} // namespace NewSeasonsTexts
