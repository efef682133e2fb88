// Cleaning of on-demand titles and of category names, and the category merge key.
#include "core/utils/ecma_regex.h"
#include "core/utils/shared_title_memo.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/string_cleaner_helpers.h"
#include "core/utils/text_spaces.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <initializer_list>

using EcmaRegex::Case;
using namespace StringCleanerHelpers;

namespace {

constexpr qsizetype kCategoryPatternCacheCapacity = 256;

bool endsWithDigit(QStringView text)
{
    // The empty test must come first, because back() needs at least one character.
    return !text.isEmpty() && text.back().isDigit();
}

bool endsWithAnyOf(QStringView text, std::initializer_list<QLatin1StringView> words)
{
    return std::any_of(words.begin(), words.end(), [text](QLatin1StringView word) { return text.endsWith(word, Qt::CaseInsensitive); });
}

// Every quality tag the patterns name holds one of these.
bool containsQualityTag(QStringView text)
{
    // FHD, UHD and HDR need no entry of their own, because "hd" lies in each of them. A new tag in
    // a pattern guarded by this test needs a part here, or the pattern would be skipped.
    for (const QLatin1StringView part : {QLatin1StringView("hd"), QLatin1StringView("sd"), QLatin1StringView("4k"),
                                         QLatin1StringView("8k"), QLatin1StringView("hevc")}) {
        if (text.contains(part, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// May accept too much but must not miss a word of the pattern it guards. "Bravo" passes because it
// ends with "vo"; the pattern then leaves it alone, as it wants white space before the tag.
bool endsWithLanguageTag(QStringView text)
{
    return endsWithAnyOf(text, {QLatin1StringView("multi"), QLatin1StringView("vf"), QLatin1StringView("vost"),
                                QLatin1StringView("vostfr"), QLatin1StringView("vo"), QLatin1StringView("french")});
}

// Has to cover each word of the last pattern in uncachedDisplayTitle. Like the language test it
// ignores word boundaries and leaves the exact decision to the pattern.
bool endsWithKindWord(QStringView text)
{
    return endsWithAnyOf(text, {QLatin1StringView("vod"), QLatin1StringView("series"), QLatin1StringView("srs"),
                                QLatin1StringView("live"), QLatin1StringView("tv")});
}

void removeMovieTags(QString &text)
{
    // The order matters, as each pattern works on what the earlier ones left. "Dune (2021) FHD
    // VOSTFR" loses "(2021)" to pattern 1, "FHD" to pattern 5 and, once it is last, "VOSTFR" to
    // pattern 9, which leaves "Dune".
    static const std::array<QRegularExpression, 10> patterns = {
        EcmaRegex::compile(u"[\\(\\[\\{]\\s*(MULTI|VF|VOSTFR|VOST|VO|FRENCH|TRUEFRENCH|ENGLISH|EN|FR)\\s*[\\)\\]\\}]",
                           Case::insensitive),
        EcmaRegex::compile(u"[\\(\\[\\{]\\s*\\d{4}\\s*[\\)\\]\\}]", Case::insensitive),
        EcmaRegex::compile(u"(?<=\\)|\\]|\\})\\d{4}(?=\\s|$)", Case::insensitive),
        EcmaRegex::compile(u"\\s+\\d{4}$", Case::insensitive),
        EcmaRegex::compile(
            u"[\\(\\[\\{]\\s*(SD|HD|FHD|UHD|4K|8K|HEVC|HDR|WEB-?DL|BLURAY|DVDRIP|BDRIP|WEBRIP)\\s*[\\)\\]\\}]",
            Case::insensitive),
        EcmaRegex::compile(u"\\s+(SD|HD|FHD|UHD|4K|8K|HEVC|HDR)(?=\\s|$)", Case::insensitive),
        EcmaRegex::compile(u"[\\(\\[\\{]\\s*(DOLBY|ATMOS|DTS|AC3|AAC|5\\.1|7\\.1)\\s*[\\)\\]\\}]", Case::insensitive),
        EcmaRegex::compile(u"[\\(\\[\\{]\\s*(COMPLETE|EXTENDED|UNRATED|DIRECTORS?\\s*CUT|REMASTERED)\\s*[\\)\\]\\}]",
                           Case::insensitive),
        EcmaRegex::compile(u"\\s*[-|]\\s*(MULTI|VF|VOSTFR|VOST|VO|FRENCH|HD|4K)$", Case::insensitive),
        EcmaRegex::compile(u"\\s+(MULTI|VF|VOSTFR|VOST|VO|FRENCH)$", Case::insensitive),
    };
    // Each pattern runs only where the text, as the earlier ones left it, holds what it needs: an opening
    // bracket, a closing one, a final digit, a quality tag, a hyphen or a bar, or a final language tag.
    const auto possible = [&text](std::size_t pattern) {
        // The case numbers are indexes into the array above. A pattern that is moved or added must
        // be matched here, because the default only lets it run on text with an opening bracket.
        switch (pattern) {
        case 2: return containsClosingBracket(text);
        case 3: return endsWithDigit(text);
        case 5: return containsQualityTag(text);
        case 8: return text.contains(u'-') || text.contains(u'|');
        case 9: return endsWithLanguageTag(text);
        default: return containsOpeningBracket(text);
        }
    };
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (possible(i))
            EcmaRegex::removeAll(text, patterns[i]);
    }
}

// Shared by display titles and category names, and compiled on the first call. It is anchored at
// the start and needs the hyphen: "VOD - Action" becomes "Action", while "VOD Action" stays.
const QRegularExpression &categoryCommonPrefixes()
{
    static const QRegularExpression pattern = EcmaRegex::compile(u"^(VOD|SERIES|SRS|LIVE|TV)\\s*-\\s*", Case::insensitive);
    return pattern;
}

// "(^|[\s\-\|/:]+)" + value + "($|[\s\-\|/:]+)", compiled once per category value and thread.
const QRegularExpression &categoryWordPattern(const QString &value)
{
    // One cache per thread needs no lock. The returned reference points into the hash, so use it
    // before the next call on the same thread, which may insert or clear.
    thread_local QHash<QString, QRegularExpression> cache;
    if (const auto it = cache.constFind(value); it != cache.cend())
        return *it;
    // A full cache is emptied as a whole, which bounds the memory without tracking which entries
    // were used last.
    if (cache.size() >= kCategoryPatternCacheCapacity)
        cache.clear();
    // The value is escaped so that a category such as "Kids (4+)" is matched literally and its
    // signs do not act as pattern syntax.
    return *cache.insert(value, EcmaRegex::compile(QStringLiteral("(^|[\\s\\-\\|/:]+)") + EcmaRegex::escape(value)
                                                       + QStringLiteral("($|[\\s\\-\\|/:]+)"),
                                                   Case::insensitive));
}

using TrailingTagPatterns = std::array<QRegularExpression, 3>;

// Builds the three ways a tag can end a name: in brackets, after a separator, or after white
// space. "Action [FHD]", "Action | FHD" and "Action FHD" each lose the tag. The alternation goes
// in as pattern text, so its dots must already be escaped; the group around it makes the final
// anchor hold for each alternative.
TrailingTagPatterns trailingTagPatterns(const QString &alternation)
{
    return {
        EcmaRegex::compile(QStringLiteral("\\s*[\\(\\[\\{]\\s*(?:") + alternation + QStringLiteral(")\\s*[\\)\\]\\}]\\s*$"),
                           Case::insensitive),
        EcmaRegex::compile(QStringLiteral("\\s*[-|/]\\s*(?:") + alternation + QStringLiteral(")\\s*$"), Case::insensitive),
        EcmaRegex::compile(QStringLiteral("\\s+(?:") + alternation + QStringLiteral(")\\s*$"), Case::insensitive),
    };
}

const QString kDisplayTagFragments =
    QStringLiteral("MULTI|VF|VOSTFR|VO|FRENCH|TRUEFRENCH|ENGLISH|EN|FR|SD|HD|FHD|UHD|4K|8K|HEVC|HDR|H\\.?265");

// The merge family also knows dotted spellings, so "Action U.H.D." gets the same key as "Action".
// Both families are compiled once, on the first call.
const TrailingTagPatterns &trailingTagFamily(StringCleaner::TrailingTagFamily family)
{
    static const TrailingTagPatterns display = trailingTagPatterns(kDisplayTagFragments);
    static const TrailingTagPatterns merge =
        trailingTagPatterns(kDisplayTagFragments + QStringLiteral("|U\\.H\\.D\\.?|F\\.H\\.D\\.?|H\\.D\\.?|S\\.D\\.?"));
    return family == StringCleaner::TrailingTagFamily::display ? display : merge;
}

} // namespace

QString StringCleaner::cleanMovieTitle(const QString &rawTitle)
{
    // Encoding is repaired before the patterns run, so that they see the decoded letters.
    // Separators are dropped last, since removing a tag can expose one: "Dune - (VF)" becomes
    // "Dune - " and then "Dune". A title made only of tags, such as "(2021)", comes back empty.
    QString text = fixEncoding(TextSpaces::trimmed(rawTitle));
    removeMovieTags(text);
    collapseAndDropTrailingSeparators(text);
    return text;
}

namespace {

// Every title of a catalogue of 200,000 films and series (some 230 bytes each): a memo smaller than the
// catalogue is emptied by each large search before the next one comes back to the same titles.
constexpr qsizetype kDisplayTitleMemoCapacity = 262144;

QString uncachedDisplayTitle(const QString &rawTitle, const QString &category)
{
    static const std::array<QRegularExpression, 8> patterns = {
        EcmaRegex::compile(u"^\\s*(?:NF|FR|EN|A\\+|D\\+|4K|D=)\\s*-\\s*", Case::insensitive),
        EcmaRegex::compile(u"^\\s*(?:HD|FHD|UHD|4K|8K|HEVC|HDR)\\s+", Case::insensitive),
        EcmaRegex::compile(u"^\\s*(?:\\|[^|]+\\|\\s*)+"),
        EcmaRegex::compile(u"^\\s*[A-Z]{2,4}\\|\\s*", Case::insensitive),
        EcmaRegex::compile(u"\\s*[\\(\\[\\{]\\s*(?:[A-Z]{2,3}(?:/[A-Z]{2,3})?|MULTI\\s*SUB)\\s*[\\)\\]\\}]", Case::insensitive),
        EcmaRegex::compile(u"[\\(\\[\\{]\\s*(?:19|20)\\d{2}\\s*-\\s*(?:19|20)\\d{2}\\s*[\\)\\]\\}]", Case::insensitive),
        categoryCommonPrefixes(),
        EcmaRegex::compile(u"\\s+(VOD|SERIES|SRS|LIVE|TV)$", Case::insensitive),
    };
    // As above: a hyphen, a quality tag, a bar, an opening bracket or a final kind word. A search ranks
    // thousands of titles, most of which hold none of them.
    QString text = StringCleaner::cleanMovieTitle(rawTitle);
    const auto possible = [&text](std::size_t pattern) {
        // These numbers are indexes into this function's own array and must follow its order. The
        // default serves patterns 4 and 5, which start with a bracket.
        switch (pattern) {
        case 0:
        case 6: return text.contains(u'-');
        case 1: return containsQualityTag(text);
        case 2:
        case 3: return text.contains(u'|');
        case 7: return endsWithKindWord(text);
        default: return containsOpeningBracket(text);
        }
    };
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (possible(i))
            EcmaRegex::removeAll(text, patterns[i]);
    }

    // "Uncategorized" is the name normalizeGroup gives to an empty group. It says nothing about
    // the title, so it is not removed, and the two spellings must stay equal.
    if (!category.isEmpty() && category != u"Uncategorized") {
        const QString cleanedCategory = StringCleaner::cleanCategoryName(category);
        // Both spellings are tried, as a title may carry either one. With category "VOD - Action",
        // the title "Dune - Action" does not hold the full value but does lose the cleaned
        // "Action".
        QStringList values{category};
        if (cleanedCategory != category)
            values.append(cleanedCategory);
        for (const QString &value : std::as_const(values)) {
            const QString word = TextSpaces::trimmed(value);
            // The plain search avoids compiling and caching a pattern for a category the title
            // does not hold. A blank replaces the match so that the words around it stay apart:
            // "Dune Action 2" becomes "Dune 2".
            if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive))
                EcmaRegex::replaceAll(text, categoryWordPattern(word), u" ");
        }
    }
    collapseAndDropTrailingSeparators(text);
    // A film called "Action" in the category "Action" would lose its whole name, so the raw title
    // is returned instead.
    return text.isEmpty() ? rawTitle : text;
}

} // namespace

// A search cleans the same titles for its duplicates and for its ranking (on other workers of the pool),
// and again at the next key.
QString StringCleaner::cleanDisplayTitle(const QString &rawTitle, const QString &category)
{
    // Never destroyed: a pool worker may still clean a title while the program exits.
    static auto *const memo = new SharedTitleMemo<std::pair<QString, QString>>(kDisplayTitleMemoCapacity);
    // The key holds the category as well, because the same title can be cleaned differently under
    // another one.
    return memo->title({}, {rawTitle, category}, [&] { return uncachedDisplayTitle(rawTitle, category); });
}

QString StringCleaner::cleanCategoryName(const QString &name)
{
    static const QRegularExpression pipePrefix = EcmaRegex::compile(u"^(\\s*\\|[^|]+\\|)+\\s*");
    static const QRegularExpression countryPipe = EcmaRegex::compile(u"^[A-Z]{2,4}\\|\\s*", Case::insensitive);
    QString text = fixEncoding(TextSpaces::trimmed(name));
    if (text.contains(u'|')) {
        // Removes a whole series of enclosed prefixes at once. The country prefix is tried
        // afterwards because it may stand behind them: "|HD| FR| Action" becomes "FR| Action" and
        // then "Action".
        EcmaRegex::removeAll(text, pipePrefix);
        EcmaRegex::removeFirst(text, countryPipe);
    }
    if (text.contains(u'-'))
        EcmaRegex::removeFirst(text, categoryCommonPrefixes());
    return TextSpaces::collapsed(text);
}

QString StringCleaner::stripCategoryTrailingTags(const QString &name, TrailingTagFamily family)
{
    const TrailingTagPatterns &patterns = trailingTagFamily(family);
    QString text = cleanCategoryName(name);
    // Repeats until a round changes nothing, since removing one tag can bring another to the end.
    // "Action | FR HD" loses " HD" in the first round and " | FR" in the second; the third
    // confirms "Action". The text comes in collapsed and rounds only shorten it, so the loop ends.
    while (true) {
        QString next = text;
        for (const QRegularExpression &pattern : patterns)
            EcmaRegex::removeAll(next, pattern);
        // A separator at the end can hide a tag from the patterns: "Action - FR -" becomes "Action
        // - FR" here, and the next round removes the tag.
        removeTrailingSeparators(next);
        next = TextSpaces::collapsed(next);
        if (next == text)
            return text;
        text = std::move(next);
    }
}

QString StringCleaner::canonicalizeCategoryForMerge(const QString &name)
{
    // Letters are folded before stripping, so that tags written in small capitals or superscripts
    // are recognised too.
    const QString key = stripCategoryTrailingTags(foldStylizedLetters(name), TrailingTagFamily::merge);
    // A name made only of tags, such as "(HD)", strips to nothing. Its cleaned name then serves as
    // key, so that it does not merge with every other such name.
    return key.isEmpty() ? cleanCategoryName(name) : key;
}

QString StringCleaner::mergedCategoryDisplayName(const QString &name)
{
    // Letters are not folded here, so the shown name keeps its own characters. The fallback for a
    // name made only of tags is the same as for the merge key.
    const QString shown = stripCategoryTrailingTags(name, TrailingTagFamily::display);
    return shown.isEmpty() ? cleanCategoryName(name) : shown;
}
