/*
 * Works out a country key from the first words of a category name, then groups live, movie and
 * series categories by that key and turns a choice of keys into lists to show and hide. A name is
 * first folded to plain upper-case letters and cut into a few tokens, which are matched in order
 * against the lookup tables until one settles the key. A live group that yields only "EU" can be
 * narrowed by applying the same reading to its channels' names. Choices built this way feed both
 * directions: reading the chosen keys back from the hidden sets, and producing the hide and show
 * lists. Nothing is stored between calls except constant lookup tables.
 */
#include "features/categories/domain/category_country.h"

#include "core/utils/string_cleaner.h"
#include "features/categories/domain/category_country_tables.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kMaxLeadingTokens = 5;
constexpr int kMinKeyedChannelNames = 3;

// The flag records whether a tag separator comes right after the token, spaces and tabs allowed:
// in "FR| SPORTS" it is true for "FR" and false for "SPORTS".
struct Token {
    QString text;
    bool separatorFollows = false;
};

// Quality and access labels that say nothing of the country. They are stepped over, yet still use
// up one of the leading token places.
const QSet<QString> &ignoredTokens()
{
    static const QSet<QString> tokens{QStringLiteral("VIP"), QStringLiteral("EST"), QStringLiteral("24/7"), QStringLiteral("4K"), QStringLiteral("8K"),
                                      QStringLiteral("HD"),  QStringLiteral("FHD"), QStringLiteral("UHD"),  QStringLiteral("VOD"), QStringLiteral("PPV"),
                                      QStringLiteral("+18"), QStringLiteral("18"),  QStringLiteral("XXX")};
    return tokens;
}

// Keys too broad to settle a name: the scan remembers the first one and goes on looking for a
// country.
const QSet<QString> &regionKeys()
{
    static const QSet<QString> keys{QStringLiteral("EU"), QStringLiteral("ASIA"), QStringLiteral("NAM"), QStringLiteral("LATAM")};
    return keys;
}

// Keys that end the scan at once, even when a country name follows.
const QSet<QString> &groupKeys()
{
    static const QSet<QString> keys{QStringLiteral("ARB"),  QStringLiteral("AFR"), QStringLiteral("CARIB"), QStringLiteral("EXYU"),
                                    QStringLiteral("KURD"), QStringLiteral("EN"),  QStringLiteral("MULTI")};
    return keys;
}

// Knows capitals only, so the text must be in upper case before it gets here; a letter outside the
// table comes back unchanged.
QChar foldAccent(QChar c)
{
    static const QHash<QChar, QChar> folding = [] {
        QHash<QChar, QChar> table;
        const auto add = [&table](const QString &letters, QChar plain) {
            for (const QChar letter : letters)
                table.insert(letter, plain);
        };
        add(QStringLiteral("ÀÁÂÃÄ"), u'A');
        add(QStringLiteral("Ç"), u'C');
        add(QStringLiteral("ÈÉÊË"), u'E');
        add(QStringLiteral("ÌÍÎÏ"), u'I');
        add(QStringLiteral("Ñ"), u'N');
        add(QStringLiteral("ÒÓÔÕÖ"), u'O');
        add(QStringLiteral("ÙÚÛÜ"), u'U');
        return table;
    }();
    return folding.value(c, c);
}

// Tokens are matched as plain A-Z, so an accent left in place would cut a word in two: "Français"
// must become "FRANCAIS", not "FRAN" and "AIS".
QString prepared(const QString &name)
{
    QString text = StringCleaner::foldStylizedLetters(StringCleaner::fixEncoding(name)).toUpper();
    for (QChar &c : text)
        c = foldAccent(c);
    return text;
}

QList<Token> leadingTokens(const QString &text)
{
    // The optional slash part keeps "24/7" as one token, so that it can match the ignored label.
    static const QRegularExpression tokenPattern(QStringLiteral("[A-Z0-9+]+(?:/[0-9]+)?"));
    static const QRegularExpression separatorAhead(QStringLiteral("^[ \\t]*[|\\-:\\]/)]"));
    QList<Token> tokens;
    QRegularExpressionMatchIterator it = tokenPattern.globalMatch(text);
    while (it.hasNext() && tokens.size() < kMaxLeadingTokens) {
        const QRegularExpressionMatch match = it.next();
        const QString after = text.mid(match.capturedEnd());
        tokens.append({match.captured(), separatorAhead.match(after).hasMatch()});
    }
    return tokens;
}

std::optional<QString> countryNamed(const QString &word)
{
    if (const auto it = CategoryCountryTables::countryNames().constFind(word); it != CategoryCountryTables::countryNames().cend())
        return *it;
    // Only the spelling without the cedilla is needed, because the name has already been folded.
    if (word == QLatin1String("FRENCH") || word == QLatin1String("FRANCAIS"))
        return QStringLiteral("FR");
    return std::nullopt;
}

// The code a token stands for: an entry of the code table (which may name none), else a two-letter code.
std::optional<std::optional<QString>> codeOf(const QString &token)
{
    const auto &codes = CategoryCountryTables::codes();
    if (const auto it = codes.constFind(token); it != codes.cend())
        return *it;
    if (token.size() == 2 && CategoryCountryTables::twoLetterCodes().contains(token))
        return std::optional<QString>(token);
    return std::nullopt;
}

} // namespace

std::optional<QString> categoryCountryKey(const QString &categoryName)
{
    const QList<Token> tokens = leadingTokens(prepared(categoryName));
    if (tokens.isEmpty())
        return std::nullopt;
    // The hyphen splits "EX-YU" into two tokens, so the pair is tested before the loop, which
    // would judge "EX" alone.
    if (tokens.size() >= 2 && tokens.at(0).text == QLatin1String("EX") && tokens.at(1).text == QLatin1String("YU"))
        return QStringLiteral("EXYU");
    std::optional<QString> fallback;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        const Token *next = i + 1 < tokens.size() ? &tokens.at(i + 1) : nullptr;
        if (ignoredTokens().contains(token.text))
            continue;
        // Without a separator, a first word such as "NO" or "IT" may be ordinary text, so it
        // counts only as a full country name. The test looks at position 0 alone: after a skipped
        // label, as in "VIP FR SPORTS", the code needs no separator.
        if (i == 0 && !token.separatorFollows) {
            if (token.text == QLatin1String("EU") || token.text == QLatin1String("ASIA")) {
                fallback = token.text;
                continue;
            }
            return countryNamed(token.text);
        }
        const std::optional<std::optional<QString>> code = codeOf(token.text);
        // A token without a usable code ends the scan, whatever the outcome, so words deeper in
        // the title can't supply a country. Its own name is tried first, then the next token if a
        // separator marks this one as a tag, and last the region seen earlier.
        if (!code || !*code) {
            if (const std::optional<QString> named = countryNamed(token.text))
                return named;
            if (token.separatorFollows && next) {
                if (const std::optional<QString> named = countryNamed(next->text))
                    return named;
            }
            return fallback;
        }
        const QString key = **code;
        if (regionKeys().contains(key)) {
            if (!fallback)
                fallback = key;
            continue;
        }
        if (groupKeys().contains(key))
            return key;
        // A country name after the code wins over the code, but "FRENCH" is taken as the language
        // there: "CA| FRENCH" stays "CA" when "CA" is a known code, instead of turning into "FR".
        if (!next || next->text == QLatin1String("FRENCH") || next->text == QLatin1String("FRANCAIS"))
            return key;
        return countryNamed(next->text).value_or(key);
    }
    return fallback;
}

QString categoryCountryName(const QString &key, const QString &languageCode)
{
    const auto &names = CategoryCountryTables::displayNames();
    const auto it = names.constFind(key);
    if (it == names.cend())
        return key;
    return languageCode == QLatin1String("fr") ? it->french : it->english;
}

bool categoryCountryNeedsChannels(const QString &categoryName)
{
    return categoryCountryKey(categoryName) == QStringLiteral("EU");
}

std::optional<QString> categoryCountryKeyFromChannels(const QStringList &channelNames)
{
    QStringList order;
    QHash<QString, int> counts;
    int total = 0;
    for (const QString &name : channelNames) {
        const std::optional<QString> key = categoryCountryKey(name);
        if (!key || key->isEmpty())
            continue;
        if (!counts.contains(*key))
            order << *key;
        ++counts[*key];
        ++total;
    }
    // Of 10 names, 5 with a key are enough and 4 are not (8 < 10).
    if (total < kMinKeyedChannelNames || 2 * total < channelNames.size())
        return std::nullopt;
    QString best;
    int bestCount = 0;
    for (const QString &key : order) {
        if (counts.value(key) > bestCount) {
            best = key;
            bestCount = counts.value(key);
        }
    }
    // Integer form of the 90 % test: 9 of 10 passes (90 against 90), 8 of 9 fails (80 against 81),
    // so below 10 keyed names all must agree. A region as winner would be no narrower than the
    // "EU" being resolved.
    if (bestCount * 10 < total * 9 || regionKeys().contains(best))
        return std::nullopt;
    return best;
}

QList<CategoryCountryChoice> categoryCountryChoices(const QStringList &liveCategories, const QHash<QString, QStringList> &liveChannelNames,
                                                    const QStringList &movieCategories, const QStringList &seriesCategories)
{
    QList<CategoryCountryChoice> choices;
    QHash<QString, qsizetype> indexOf;
    // The hash holds positions, not pointers, because appending may move the choices. For the same
    // reason the returned reference must be used before the next call.
    const auto choiceFor = [&choices, &indexOf](const QString &key) -> CategoryCountryChoice & {
        if (!indexOf.contains(key)) {
            indexOf.insert(key, choices.size());
            choices.append(CategoryCountryChoice{key, {}, {}, {}});
        }
        return choices[indexOf.value(key)];
    };
    for (const QString &category : liveCategories) {
        std::optional<QString> key = categoryCountryKey(category);
        // When the channels give no clear answer, or none are supplied for the group, the category
        // stays under "EU".
        if (key == QStringLiteral("EU") && liveChannelNames.contains(category)) {
            if (const std::optional<QString> fromChannels = categoryCountryKeyFromChannels(liveChannelNames.value(category)))
                key = fromChannels;
        }
        choiceFor(key.value_or(kNoCountryKey)).liveCategories << category;
    }
    for (const QString &category : movieCategories)
        choiceFor(categoryCountryKey(category).value_or(kNoCountryKey)).movieCategories << category;
    for (const QString &category : seriesCategories)
        choiceFor(categoryCountryKey(category).value_or(kNoCountryKey)).seriesCategories << category;
    std::stable_sort(choices.begin(), choices.end(), [](const CategoryCountryChoice &a, const CategoryCountryChoice &b) {
        if ((a.key == kNoCountryKey) != (b.key == kNoCountryKey))
            return b.key == kNoCountryKey;
        if (a.count() != b.count())
            return a.count() > b.count();
        return a.key < b.key;
    });
    return choices;
}

// For example, with "FR" wholly shown and both "UK" categories hidden the result is {"FR"}; with
// just one of the two hidden it is empty. It is also empty when nothing is hidden, so an empty set
// can't be read as "everything is hidden".
QSet<QString> categoryCountryChoicesInForce(const QList<CategoryCountryChoice> &choices, const QSet<QString> &hiddenLive,
                                            const QSet<QString> &hiddenMovies, const QSet<QString> &hiddenSeries)
{
    QSet<QString> shown;
    bool someWhollyHidden = false;
    for (const CategoryCountryChoice &choice : choices) {
        int hidden = 0;
        for (const QString &name : choice.liveCategories)
            hidden += hiddenLive.contains(name);
        for (const QString &name : choice.movieCategories)
            hidden += hiddenMovies.contains(name);
        for (const QString &name : choice.seriesCategories)
            hidden += hiddenSeries.contains(name);
        // Tested before the wholly hidden case, so a choice without categories counts as shown.
        if (hidden == 0)
            shown.insert(choice.key);
        else if (hidden == choice.count())
            someWhollyHidden = true;
        else
            return {};
    }
    return someWhollyHidden ? shown : QSet<QString>();
}

// Each category of the choices lands in exactly one list of its kind, so an empty set of keys
// hides them all. Chosen keys that match no choice have no effect.
CategoryCountryVisibilities categoryCountryVisibility(const QList<CategoryCountryChoice> &choices, const QSet<QString> &chosenKeys)
{
    CategoryCountryVisibilities result;
    for (const CategoryCountryChoice &choice : choices) {
        const bool chosen = chosenKeys.contains(choice.key);
        (chosen ? result.live.show : result.live.hide) << choice.liveCategories;
        (chosen ? result.movies.show : result.movies.hide) << choice.movieCategories;
        (chosen ? result.series.show : result.series.hide) << choice.seriesCategories;
    }
    return result;
}
