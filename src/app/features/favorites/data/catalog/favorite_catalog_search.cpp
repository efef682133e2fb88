/*
 * Turns a stored title into search texts and finds the catalogue item that reads the same.
 * searchQueries builds its variants from strippedTitle and StringCleaner; pickItem runs the same
 * searchQueries, reduces each text to a matchKey and scans the items for a title with an equal
 * key. Both sides of the comparison go through matchKey, so a change to it moves them together.
 * Apart from the compiled patterns, no state is kept between calls.
 */
#include "features/favorites/data/catalog/favorite_catalog_search.h"

#include "core/utils/string_cleaner.h"

#include <QRegularExpression>
#include <QSet>

namespace FavoriteCatalogSearch {

namespace {

constexpr int kMaxStripPasses = 4;

QRegularExpression pattern(const char *text, bool ignoreCase = false)
{
    return QRegularExpression(QString::fromLatin1(text), ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                                    : QRegularExpression::NoPatternOption);
}

// The title without its years and without the language and quality tags that lead it.
QString strippedTitle(const QString &title)
{
    static const QRegularExpression trailingYear = pattern("\\s*[-_:|]+\\s*(?:19|20)\\d{2}\\s*$");
    // A title that is itself a year, such as "1917", strips to nothing; searchQueries then drops
    // the empty text and still offers the name as stored.
    static const QRegularExpression anyYear = pattern("\\b(?:19|20)\\d{2}\\b");
    static const QRegularExpression language =
        pattern("^[\\s\\[\\(\\{]*(?:MULTI|VF|VOSTFR|VOST|VO|FRENCH|TRUEFRENCH|ENGLISH|EN|FR)\\b\\s*[-_:|]*\\s*", true);
    static const QRegularExpression quality = pattern(
        "^[\\s\\[\\(\\{]*(?:SD|HD|FHD|UHD|4K|8K|HEVC|HDR|WEB-?DL|BLURAY|DVDRIP|BDRIP|WEBRIP)\\b\\s*[-_:|]*\\s*", true);
    static const QRegularExpression spaces = pattern("\\s+");
    static const QRegularExpression leadingSeparators = pattern("^\\s*[-_:|]+\\s*");
    static const QRegularExpression trailingSeparators = pattern("\\s*[-_:|]+\\s*$");
    QString text = StringCleaner::fixEncoding(title).trimmed();
    text.remove(trailingYear);
    text.remove(anyYear);
    // One pass tests language before quality, so tags in the other order need another pass: "HD |
    // VF | Dune" becomes "VF | Dune", then "Dune", and the third pass changes nothing and ends the
    // loop. Tags that outlast kMaxStripPasses stay in the text.
    for (int pass = 0; pass < kMaxStripPasses; ++pass) {
        QString next = text;
        const QRegularExpressionMatch languageTag = language.match(next);
        if (languageTag.hasMatch())
            next.remove(languageTag.capturedStart(), languageTag.capturedLength());
        const QRegularExpressionMatch qualityTag = quality.match(next);
        if (qualityTag.hasMatch())
            next.remove(qualityTag.capturedStart(), qualityTag.capturedLength());
        next.replace(spaces, QStringLiteral(" "));
        next.remove(leadingSeparators);
        next.remove(trailingSeparators);
        next = next.trimmed();
        if (next == text)
            break;
        text = std::move(next);
    }
    return text.trimmed();
}

QStringList candidateTitles(const CatalogV2Item &item)
{
    QStringList titles{item.title, item.titleEn.value_or(QString()), item.originalTitle.value_or(QString())};
    for (const CatalogV2StreamSummary &stream : item.streams)
        titles.append(stream.rawName);
    return titles;
}

} // namespace

QStringList searchQueries(const QString &title)
{
    const QString stripped = strippedTitle(title);
    const QString candidates[] = {title.trimmed(), StringCleaner::cleanMovieTitle(title).trimmed(), stripped,
                                  StringCleaner::cleanMovieTitle(stripped).trimmed()};
    QStringList queries;
    for (const QString &candidate : candidates)
        if (!candidate.isEmpty() && !queries.contains(candidate, Qt::CaseInsensitive))
            queries.append(candidate);
    return queries;
}

QString matchKey(const QString &title)
{
    return StringCleaner::cleanMovieTitle(title).trimmed().toLower();
}

std::optional<CatalogV2Item> pickItem(const QList<CatalogV2Item> &items, const QString &name)
{
    QSet<QString> wanted;
    // Empty keys stay out of the set, so an item text whose key is empty cannot match.
    for (const QString &query : searchQueries(name))
        if (const QString key = matchKey(query); !key.isEmpty())
            wanted.insert(key);
    if (wanted.isEmpty())
        return std::nullopt;
    // Items form the outer loop: the earliest item with a matching text wins, whichever search
    // text it matched, and the order of the queries plays no part.
    for (const CatalogV2Item &item : items)
        for (const QString &title : candidateTitles(item))
            if (wanted.contains(matchKey(title)))
                return item;
    return std::nullopt;
}

} // namespace FavoriteCatalogSearch
