/*
 * Finds the TMDB entry for a playlist name. matchChannel() cleans the name, takes the year from
 * the raw text, searches, and lets bestCandidate() score what came back. A score starts from the
 * words shared by name and title and gains small bonuses for year, popularity and vote. The best
 * candidate is returned only if it reaches kAcceptedScore, so a weak match ends as none.
 */
#include "features/tmdb/data/tmdb_matcher.h"

#include "core/network/http_error.h"
#include "core/utils/fuzzy_search.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QRegularExpression::PatternOptions kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// Lazy, so "[FR] Film [HD]" loses two tags and keeps "Film"; a greedy match would take the whole
// text.
const QRegularExpression kBracketTag(QStringLiteral("\\[.*?\\]"));
const QRegularExpression kParenTag(QStringLiteral("\\(.*?\\)"));
// Unicode word boundaries keep tags from matching before an accented letter: in "Voûte" the "Vo"
// stays, because "û" counts as part of the word.
const QRegularExpression kWordTags(QStringLiteral("\\b(?:HD|FHD|4K|UHD|FR|VF|VOSTFR|VOST|VO)\\b"),
                                   kUnicode | QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kAgeRating(QStringLiteral("\\+\\d+"));
const QRegularExpression kFourDigits(QStringLiteral("\\d{4}"));
const QRegularExpression kSeparators(QStringLiteral("[_\\-:|\\.]"));
const QRegularExpression kMultiSpace(QStringLiteral("\\s+"), kUnicode);
// Covers 1900 to 2099 as whole words, so picture heights such as 1080 or 2160 are not taken for
// years.
const QRegularExpression kYear(QStringLiteral("\\b(19\\d{2}|20\\d{2})\\b"), kUnicode);

QStringList words(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Containment counts at word boundaries only: "up" is not inside "upgrade".
bool containsAsWords(const QStringList &outer, const QStringList &inner)
{
    // An empty list is never contained, and the size check keeps the comparison below inside the
    // outer list.
    if (inner.isEmpty() || inner.size() > outer.size())
        return false;
    for (qsizetype start = 0; start + inner.size() <= outer.size(); ++start) {
        if (std::equal(inner.begin(), inner.end(), outer.begin() + start))
            return true;
    }
    return false;
}

// A title inside a longer one scores 80, unless it is one word beside other words that carry meaning:
// "Up" is not "Up in the Air", while "Matrix" is "The Matrix". Such a word scores its share of the
// longer title's words instead.
double insideScore(const QStringList &inner, const QStringList &outer)
{
    constexpr double kInside = 80;
    if (inner.size() > 1)
        return kInside;
    // A set, so repeated words count once: "bora" in "bora bora island" is measured against two
    // words and scores 50, provided "island" is no stop word.
    const QSet<QString> outerWords(outer.begin(), outer.end());
    const bool othersCarryMeaning = std::any_of(outerWords.begin(), outerWords.end(), [&inner](const QString &word) {
        return word != inner.front() && !FuzzySearchService::isStopWord(word);
    });
    // For "up" in "up in the air" that is 100 / 4 = 25.
    return othersCarryMeaning ? 100.0 / double(outerWords.size()) : kInside;
}

double yearBonus(const TmdbSearchResult &candidate, std::optional<int> year)
{
    // Shorter texts cannot hold a year. From "1999-03-31" the first four characters are compared,
    // and only the exact year earns the 10 points.
    if (!year || candidate.releaseDate.size() <= 3)
        return 0;
    bool isNumber = false;
    const int released = candidate.releaseDate.left(4).toInt(&isNumber);
    return isNumber && released == *year ? 10 : 0;
}

// A playlist name keeps words that its cleaning does not know ("MULTi", the "p" of "1080p"): a TMDB
// title found whole inside it is accepted, however short, but a candidate that shares more of the
// name's words ("Joker: Folie à Deux" for "Joker Folie à Deux") still scores higher.
double nameScore(const QString &cleaned, const QString &title)
{
    const double score = TmdbMatcher::calculateTitleScore(cleaned, title);
    const QStringList nameWords = words(cleaned.toLower().trimmed());
    const QStringList titleWords = words(title.toLower().trimmed());
    // Raises a low score but never lowers one. For the name "Joker Folie à Deux", the title
    // "Joker" gets 100 / 4 = 25 and is lifted to kAcceptedScore. "Joker: Folie à Deux" shares
    // three of four words, as "joker:" keeps its colon, and gets 75.
    if (nameWords.size() > titleWords.size() && containsAsWords(nameWords, titleWords))
        return std::max(score, TmdbMatcher::kAcceptedScore);
    return score;
}

double candidateScore(const QString &cleaned, const TmdbSearchResult &candidate, std::optional<int> year)
{
    double score = nameScore(cleaned, candidate.title) + yearBonus(candidate, year);
    // The bonuses are capped so that they mainly separate similar titles: popularity 250 adds 2.5
    // and 900 adds 5, while any vote from 5 upwards adds the same 5. With the year, at most 20
    // points come on top of the title's score.
    if (candidate.popularity)
        score += std::clamp(*candidate.popularity / 100, 0.0, 5.0);
    if (candidate.voteAverage)
        score += std::clamp(*candidate.voteAverage, 0.0, 5.0);
    return score;
}

// An entry that cannot be read gives none instead of an error, so it drops out without costing the
// other results. The check on the kind also drops people, which TMDB's multi search can return.
std::optional<TmdbSearchResult> readCandidate(const QJsonValue &element)
{
    if (!element.isObject())
        return std::nullopt;
    try {
        TmdbSearchResult candidate = TmdbSearchResult::fromJson(element.toObject());
        const bool knownType = candidate.mediaType == QLatin1String("movie") || candidate.mediaType == QLatin1String("tv");
        if (!knownType || candidate.title.trimmed().isEmpty())
            return std::nullopt;
        return candidate;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool hasResults(const QJsonObject &answer)
{
    const QJsonValue results = answer.value(QStringLiteral("results"));
    return results.isArray() && !results.toArray().isEmpty();
}

std::optional<TmdbSearchResult> bestCandidate(const QJsonValue &results, const QString &cleaned, std::optional<int> year)
{
    if (!results.isArray())
        return std::nullopt;
    QList<TmdbSearchResult> candidates;
    for (const QJsonValue &element : results.toArray()) {
        std::optional<TmdbSearchResult> candidate = readCandidate(element);
        if (!candidate)
            continue;
        candidate->matchScore = candidateScore(cleaned, *candidate, year);
        candidates.append(*candidate);
    }
    // Stable, so equal scores keep the order in which TMDB listed them. Each candidate in the list
    // has its score set, which the comparison relies on.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TmdbSearchResult &a, const TmdbSearchResult &b) { return *a.matchScore > *b.matchScore; });
    if (candidates.isEmpty() || *candidates.first().matchScore < TmdbMatcher::kAcceptedScore)
        return std::nullopt;
    return candidates.first();
}

} // namespace

TmdbMatcher::TmdbMatcher(TmdbSearches &searches)
    : m_searches(searches)
{
}

QString TmdbMatcher::cleanTitle(const QString &rawTitle)
{
    QString text = rawTitle;
    // Whole tags go before separators become spaces. "[FR] The_Matrix (1999) 1080p" ends as "The
    // Matrix p": the leftover "p" is tolerated later by nameScore().
    for (const QRegularExpression *removed : {&kBracketTag, &kParenTag, &kWordTags, &kAgeRating, &kFourDigits})
        text.remove(*removed);
    text.replace(kSeparators, QStringLiteral(" "));
    text.replace(kMultiSpace, QStringLiteral(" "));
    return text.trimmed();
}

std::optional<int> TmdbMatcher::extractYear(const QString &rawTitle)
{
    // The first year in the name wins when there are several.
    const QRegularExpressionMatch match = kYear.match(rawTitle);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// Returns 0 to 100, ignoring case. Equal texts give 100, containment in either direction goes to
// insideScore(), and otherwise the share of common words counts.
double TmdbMatcher::calculateTitleScore(const QString &first, const QString &second)
{
    const QString a = first.toLower().trimmed();
    const QString b = second.toLower().trimmed();
    if (a.isEmpty() || b.isEmpty())
        return 0;
    if (a == b)
        return 100;
    const QStringList wordsOfA = words(a);
    const QStringList wordsOfB = words(b);
    if (containsAsWords(wordsOfA, wordsOfB))
        return insideScore(wordsOfB, wordsOfA);
    if (containsAsWords(wordsOfB, wordsOfA))
        return insideScore(wordsOfA, wordsOfB);
    const QSet<QString> setOfA(wordsOfA.begin(), wordsOfA.end());
    const QSet<QString> setOfB(wordsOfB.begin(), wordsOfB.end());
    if (setOfA.isEmpty() || setOfB.isEmpty())
        return 0;
    const auto shared = std::count_if(setOfA.begin(), setOfA.end(), [&](const QString &word) { return setOfB.contains(word); });
    // Divides by the words of the first text, so the order of the arguments matters: "star wars"
    // against "star trek the movie" gives 50, the other way round 25.
    return double(shared) / double(setOfA.size()) * 100;
}

QCoro::Task<QJsonObject> TmdbMatcher::search(const QString &query, const QString &mediaType, std::optional<int> year)
{
    if (mediaType == QLatin1String("movie"))
        co_return co_await m_searches.searchMovie(query, year);
    if (mediaType == QLatin1String("tv"))
        co_return co_await m_searches.searchTv(query, year);
    // The year is dropped here, since a multi search takes none.
    co_return co_await m_searches.searchMulti(query);
}

// Channel and kind are taken by value, so they stay alive in the coroutine while the searches are
// awaited.
QCoro::Task<std::optional<TmdbSearchResult>> TmdbMatcher::matchChannel(Channel channel, QString mediaType)
{
    const QString cleaned = cleanTitle(channel.name);
    if (cleaned.isEmpty())
        co_return std::nullopt;
    // Taken from the raw name because cleanTitle() removes four-digit numbers and bracketed text.
    const std::optional<int> year = extractYear(channel.name);
    const bool searchesOneKind = mediaType == QLatin1String("movie") || mediaType == QLatin1String("tv");

    QJsonObject answer;
    try {
        answer = co_await search(cleaned, mediaType, year);
        // A year in the name can be wrong or differ from TMDB's, so an empty answer is tried again
        // without it. For a multi search the second request would be identical and is left out.
        if (!hasResults(answer) && year && searchesOneKind)
            answer = co_await search(cleaned, mediaType, std::nullopt);
    } catch (const HttpClientError &) {
        // Passed on so that the caller can tell a failed request from a title without a match;
        // other standard exceptions count as no match. This handler has to stand before the
        // general one.
        throw;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    // The year still counts in the scoring, even when the results came from the search without it.
    co_return bestCandidate(answer.value(QStringLiteral("results")), cleaned, year);
}
