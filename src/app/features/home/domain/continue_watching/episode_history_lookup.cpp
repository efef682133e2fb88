/*
 * Reads episode identity out of two kinds of text: history ids, which become an address, a stream
 * id or a series-and-episode key, and display names, which are split into a series name and an
 * episode label. Keys and labels are both written through seasonEpisodeLabel, so differently
 * padded numbers come out equal. The title helpers reduce a name either for display or for
 * matching, and the matching form also loses punctuation, years and release tags.
 */
#include "features/home/domain/continue_watching/episode_history_lookup.h"

#include "features/home/domain/continue_watching/history_lookup_ids.h"

#include <QRegularExpression>

namespace {

QString collapsedSpaces(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return QString(text).replace(spaces, QStringLiteral(" ")).trimmed();
}

std::optional<QString> restAfterPrefix(const QString &id, QLatin1String prefix)
{
    if (!id.toLower().startsWith(prefix))
        return std::nullopt;
    // Only the comparison is in lower case; the rest is cut from the original text, because
    // addresses and ids can be case-sensitive.
    return id.mid(prefix.size()).trimmed();
}

// "<prefix>:<series>:S<n>E<n>" in any case.
std::optional<std::tuple<QString, int, int>> keyedEpisode(const QString &id, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(id);
    if (!match.hasMatch())
        return std::nullopt;
    const QString series = match.captured(1).trimmed();
    bool seasonOk = false;
    bool episodeOk = false;
    const int season = match.captured(2).toInt(&seasonOk);
    const int episode = match.captured(3).toInt(&episodeOk);
    // The patterns admit one to three digits, so the numbers lie between 0 and 999. A series part
    // made only of blanks passes the pattern and is refused here.
    if (series.isEmpty() || !seasonOk || !episodeOk)
        return std::nullopt;
    return std::tuple{series, season, episode};
}

} // namespace

QString episodeCompositeKey(const QString &prefix, const QString &id, int season, int episode)
{
    // Prefix "TMDB", id " 42 ", season 1 and episode 2 give "tmdb:42:S01E02". The id keeps its
    // case.
    return prefix.trimmed().toLower() + u':' + id.trimmed() + u':' + seasonEpisodeLabel(season, episode);
}

QString seasonEpisodeLabel(int season, int episode)
{
    // Two digits are the least, not the most: 1 and 2 give "S01E02", 1 and 123 give "S01E123".
    return QStringLiteral("S%1E%2").arg(season, 2, 10, QLatin1Char('0')).arg(episode, 2, 10, QLatin1Char('0'));
}

std::optional<QString> EpisodeHistoryLookup::episodeInfo() const
{
    if (!seasonNumber || !episodeNumber)
        return std::nullopt;
    return seasonEpisodeLabel(*seasonNumber, *episodeNumber);
}

QString EpisodeHistoryLookup::withEpisode(const QString &prefix, const std::tuple<QString, int, int> &keyed)
{
    const auto &[series, season, episode] = keyed;
    seasonNumber = season;
    episodeNumber = episode;
    return episodeCompositeKey(prefix, series, season, episode);
}

// Returns at the first form that fits and leaves the fields of the other forms unset. An id of no
// known form gives an empty lookup, which is how callers can tell that nothing was recognised.
EpisodeHistoryLookup EpisodeHistoryLookup::parse(const QString &itemId)
{
    static const QRegularExpression tmdbEpisode(QStringLiteral("^tmdb:([^:]+):S(\\d{1,3})E(\\d{1,3})$"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression xtreamEpisode(QStringLiteral("^xc:([^:]+):S(\\d{1,3})E(\\d{1,3})$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QString id = itemId.trimmed();
    EpisodeHistoryLookup lookup;
    if (id.isEmpty())
        return lookup;
    // A "url:" id whose rest is not a playable address is not taken here but goes on to the later
    // tests.
    if (const std::optional<QString> url = restAfterPrefix(id, QLatin1String("url:")); url && HistoryLookupIds::looksLikePlayableUrl(*url)) {
        lookup.streamUrl = *url;
        return lookup;
    }
    if (const std::optional<QString> streamId = restAfterPrefix(id, QLatin1String("xcsid:")); streamId && !streamId->isEmpty()) {
        lookup.xtreamStreamId = *streamId;
        return lookup;
    }
    // "tmdb:42:s1e2" gives the key "tmdb:42:S01E02", the series id "42", season 1 and episode 2.
    if (const auto keyed = keyedEpisode(id, tmdbEpisode)) {
        lookup.tmdbEpisodeKey = lookup.withEpisode(QStringLiteral("tmdb"), *keyed);
        lookup.seriesTmdbId = std::get<0>(*keyed);
        return lookup;
    }
    if (const auto keyed = keyedEpisode(id, xtreamEpisode)) {
        lookup.xtreamEpisodeKey = lookup.withEpisode(QStringLiteral("xc"), *keyed);
        lookup.seriesXtreamId = std::get<0>(*keyed);
        return lookup;
    }
    if (HistoryLookupIds::looksLikePlayableUrl(id))
        lookup.streamUrl = id;
    return lookup;
}

EpisodeDisplayInfo EpisodeDisplayInfo::fromHistoryName(const QString &itemName)
{
    // The lazy first group stops at the first season-and-episode marker, and the separator before
    // it is left out: "Show - S1 E2" gives "Show" and "S01E02". The closing word boundary makes
    // "S01E123" fail to match; without it that name would read as episode 12.
    static const QRegularExpression seasonEpisode(QStringLiteral("^(.*?)(?:\\s*[-|:]\\s*)?[Ss](\\d{1,2})\\s*[Ee](\\d{1,2})\\b"));
    const QString name = collapsedSpaces(itemName);
    if (name.isEmpty())
        return {QStringLiteral("Episode"), std::nullopt};
    const QRegularExpressionMatch match = seasonEpisode.match(name);
    if (!match.hasMatch())
        return {cleanFallbackSeriesName(name), std::nullopt};
    const QString prefix = match.captured(1).trimmed();
    // A name that begins with the marker has no text before it, so the whole name stands in as the
    // series name.
    return {cleanFallbackSeriesName(prefix.isEmpty() ? name : prefix),
            seasonEpisodeLabel(match.captured(2).toInt(), match.captured(3).toInt())};
}

QString cleanFallbackSeriesName(const QString &name)
{
    static const QRegularExpression pipeBlocks(QStringLiteral("^(\\|[^|]+\\|\\s*)+"));
    static const QRegularExpression languageTag(QStringLiteral("^(FR|EN|VF|VO|VOSTFR|MULTI|FRENCH|TRUEFRENCH|US|UK|EU)\\s*-\\s*"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = name.trimmed();
    QString cleaned = trimmed;
    // The blocks go first because the language tag is only recognised at the very start: "|FR| EN
    // - Show" becomes "EN - Show", then "Show".
    cleaned.remove(pipeBlocks);
    cleaned.remove(languageTag);
    cleaned = collapsedSpaces(cleaned);
    // A name made only of tags, such as "|FR|", keeps its trimmed text instead of becoming blank.
    return cleaned.isEmpty() ? trimmed : cleaned;
}

// The key can be empty: a title without Latin letters or digits, or one that is just a year such
// as "2012", leaves nothing. Users of the key must allow for that, as pickItemByName does by
// comparing the titles themselves.
QString normalizeSeriesMatchKey(const QString &text)
{
    static const QRegularExpression nonWord(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression year(QStringLiteral("\\b(?:19|20)\\d{2}\\b"));
    static const QRegularExpression releaseTag(
        QStringLiteral("\\b(?:vf|vostfr|vost|vo|multi|french|truefrench|english|fr|en|hd|fhd|uhd|sd|4k|8k|hevc|x264|x265)\\b"));
    QString key = text.toLower();
    // This has to follow the lower-casing, since the pattern keeps only a-z and digits, and
    // precede the two removals below. An underscore counts as a word character, so "show_hd" would
    // otherwise keep its tag. "The.Show.(2019).VOSTFR" ends as "the show".
    key.replace(nonWord, QStringLiteral(" "));
    key.replace(year, QStringLiteral(" "));
    key.replace(releaseTag, QStringLiteral(" "));
    return collapsedSpaces(key);
}
