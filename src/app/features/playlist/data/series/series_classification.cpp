#include "features/playlist/data/series/series_classification.h"

#include "core/utils/ecma_regex.h"

namespace {

const QString kSeriesPath = QStringLiteral("/series/");
const QString kMoviePath = QStringLiteral("/movie/");

int numberOr(QStringView digits, int fallback)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : fallback;
}

QString titleBefore(QStringView name)
{
    QStringView title = name.trimmed();
    if (!title.isEmpty()) {
        const QChar last = title.back();
        if (last == QLatin1Char('-') || last == QChar(0x2013) || last == QLatin1Char(':'))
            title.chop(1);
    }
    return title.trimmed().toString();
}

// After the whole word "Season" or "Saison", a year or a lone number names a film ("Killing Season 2013",
// "La Belle Saison 2015", "Open Season 2 2006"): the season and the episode are written apart, and no
// digit follows the episode.
bool namesAnEpisode(const QRegularExpressionMatch &found, const QString &name)
{
    if (found.capturedLength(1) == 1)
        return true;
    const qsizetype after = found.capturedEnd(4);
    return found.capturedLength(3) > 0 && (after >= name.size() || !name.at(after).isDigit());
}

} // namespace

// The season marker must begin a word: the final "s" of a film title ("Ocean's 11", "Hustlers 2019",
// "Classics 1 2") is no season marker.
SeriesEpisodePattern::SeriesEpisodePattern()
    : m_marker(EcmaRegex::compile(
        uR"((?<![\p{L}\p{N}'’])([Ss](?:aison|eason)?)[ ._-]*(\d{1,2})([ ._-]*(?:[Ee](?:pisode|p)?)?[ ._-]*)(\d{1,2}))"))
    , m_gluedMarker(EcmaRegex::compile(uR"((?<=\p{L})(S)(\d{1,2})(E)(\d{1,2})(?!\d))"))
{
}

SeriesEpisodeMatch SeriesEpisodePattern::match(const QString &name) const
{
    for (QRegularExpressionMatchIterator it = m_marker.globalMatch(name); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        if (namesAnEpisode(found, name))
            return SeriesEpisodeMatch{titleBefore(QStringView(name).first(found.capturedStart())), true,
                                      numberOr(found.capturedView(2), 1), numberOr(found.capturedView(4), 1)};
    }
    if (const QRegularExpressionMatch glued = m_gluedMarker.match(name); glued.hasMatch())
        return SeriesEpisodeMatch{titleBefore(QStringView(name).first(glued.capturedStart())), true, numberOr(glued.capturedView(2), 1),
                                  numberOr(glued.capturedView(4), 1)};
    return {};
}

int SeriesEpisodePattern::extractEpisodeNumber(const QString &name) const
{
    const SeriesEpisodeMatch found = match(name);
    return found.matched ? found.episode : 0;
}

QString SeriesEpisodePattern::seriesTitleOf(const Channel &row, SeriesEpisodeMatch *matchOut) const
{
    if (row.streamUrl.contains(kMoviePath))
        return {};
    const bool seriesPath = row.streamUrl.contains(kSeriesPath);
    SeriesEpisodeMatch found = match(row.name);
    if (!found.matched && !seriesPath)
        return {};
    QString title = found.title;
    if (title.isEmpty() && seriesPath)
        title = row.group;
    if (matchOut)
        *matchOut = std::move(found);
    return title;
}
