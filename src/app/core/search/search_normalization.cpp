/*
 * Folds text into the form that searches compare, and orders, measures and scans such text by code
 * point. The text is lower-cased whole, then walked one code point at a time: combining marks are
 * dropped, the rest is decomposed through the table or by Hangul arithmetic, and each resulting
 * character goes to a writer that decides between word and blank. Two separator modes share this
 * path, so a change to the folding alters both normal forms. Lower-casing must come first, because
 * the spelled letters are matched in lower case only.
 */
#include "core/search/search_normalization.h"

#include "core/search/search_decomposition_table.h"
#include "core/utils/text_spaces.h"

#include <algorithm>

namespace {

// Characters below this skip the table search, which spares ASCII text a lookup per character.
constexpr char32_t kFirstDecomposableKey = 0xE0;
constexpr char32_t kHangulFirst = 0xAC00;
constexpr char32_t kHangulLast = 0xD7A3;
constexpr char32_t kHangulLeadBase = 0x1100;
constexpr char32_t kHangulVowelBase = 0x1161;
// One below the first trailing consonant, so that trail index 0 can mean "no trailing consonant".
constexpr char32_t kHangulTrailBase = 0x11A7;
constexpr char32_t kHangulVowelCount = 21;
constexpr char32_t kHangulTrailCount = 28;
constexpr char32_t kHangulBlockSize = kHangulVowelCount * kHangulTrailCount;

constexpr bool isCombiningDiacritic(char32_t c)
{
    // Tested before decomposition, so an "e" followed by U+0301 folds to "e", as the precomposed
    // letter does through the table.
    return c >= 0x0300 && c <= 0x036F;
}

constexpr bool isPunctuation(char32_t c)
{
    // Apostrophes are in this list, so "ocean's" becomes "ocean s"; joining them is left to
    // joinApostrophes.
    switch (c) {
    case u'\'': case 0x2019: case 0x2018: case u'`': case 0x00B4: case u'-': case 0x2013: case 0x2014:
    case u'_': case u'.': case u',': case u';': case u':': case u'!': case u'?': case u'(': case u')':
    case u'[': case u']': case u'{': case u'}': case u'/': case u'\\': case u'|': case u'"': case 0x00AB:
    case 0x00BB: case 0x2026:
        return true;
    default:
        return false;
    }
}

// The ligatures and the letters without a decomposition that search spells out in ASCII.
const char *spelledLetter(char32_t c)
{
    switch (c) {
    case 0x0153: return "oe";
    case 0x00E6: return "ae";
    case 0x00F8: return "o";
    case 0x00DF: return "ss";
    case 0x0111: return "d";
    case 0x0142: return "l";
    case 0x00F0: return "d";
    case 0x00FE: return "th";
    default: return nullptr;
    }
}

// Letters, digits and their marks, of any script.
bool isWordCharacter(char32_t c)
{
    // Marks count as word characters so that a letter typed with a separate accent does not break
    // its word in two.
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase: case QChar::Letter_Lowercase: case QChar::Letter_Titlecase: case QChar::Letter_Modifier:
    case QChar::Letter_Other: case QChar::Number_DecimalDigit: case QChar::Number_Letter: case QChar::Number_Other:
    case QChar::Mark_NonSpacing: case QChar::Mark_SpacingCombining: case QChar::Mark_Enclosing: case QChar::Other_PrivateUse:
        return true;
    default:
        return false;
    }
}

// Which characters separate words: the listed punctuation and white space, or everything but word characters.
enum class Separators { punctuation, nonWord };

// Builds the normal form one character at a time: blanks are held back until the next word starts, so
// runs collapse and the ends come out trimmed.
class NormalFormWriter {
public:
    // The capacity is only a first guess: "ß" or a Hangul syllable writes more units than it
    // reads, and the string then grows.
    NormalFormWriter(qsizetype capacity, Separators separators) : m_separators(separators) { m_out.reserve(capacity); }

    void put(char32_t c)
    {
        // Most titles are ASCII: their word characters are the letters and digits alone.
        if (m_separators == Separators::nonWord && c < 0x80) {
            // In this mode "&" falls to the blank branch, so "q&a" gives "q a"; the other mode
            // gives "q and a".
            if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) {
                startWord();
                m_out.append(QChar(char16_t(c)));
            } else {
                m_pendingBlank = true;
            }
            return;
        }
        if (m_separators == Separators::nonWord && !isWordCharacter(c)) {
            m_pendingBlank = true;
            return;
        }
        // The range check must come before the cast, which keeps only the low 16 bits: U+10020
        // would otherwise be taken for the blank U+0020.
        if (c <= 0xFFFF && TextSpaces::isPatternSpace(char16_t(c))) {
            m_pendingBlank = true;
            return;
        }
        if (isPunctuation(c)) {
            m_pendingBlank = true;
            return;
        }
        if (c == u'&') {
            // A blank is asked for on both sides of the word, so "q&a" and "q & a" both give "q
            // and a".
            m_pendingBlank = true;
            appendWord("and");
            m_pendingBlank = true;
            return;
        }
        // Spelled letters continue the current word: "straße" gives "strasse", with no blank
        // around the "ss".
        if (const char *spelled = spelledLetter(c)) {
            appendWord(spelled);
            return;
        }
        startWord();
        if (QChar::requiresSurrogates(c)) {
            m_out.append(QChar(QChar::highSurrogate(c)));
            m_out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            m_out.append(QChar(char16_t(c)));
        }
    }

    QString take() { return TextSpaces::trimmed(m_out); }

private:
    void startWord()
    {
        // A blank is written only between two words. Leading separators find the output empty, and
        // trailing ones stay pending and are never written.
        if (m_pendingBlank && !m_out.isEmpty())
            m_out.append(u' ');
        m_pendingBlank = false;
    }

    void appendWord(const char *letters)
    {
        startWord();
        m_out.append(QLatin1String(letters));
    }

    Separators m_separators;
    QString m_out;
    bool m_pendingBlank = false;
};

void putDecomposed(NormalFormWriter &writer, char32_t c)
{
    using namespace search_decomposition;
    // Hangul syllables are computed, not looked up. U+D55C has index 10588: 10588 / 588 = 18 gives
    // lead U+1112, the remainder 4 / 28 = 0 gives vowel U+1161, and 10588 % 28 = 4 gives trail
    // U+11AB.
    if (c >= kHangulFirst && c <= kHangulLast) {
        const char32_t index = c - kHangulFirst;
        writer.put(kHangulLeadBase + index / kHangulBlockSize);
        writer.put(kHangulVowelBase + (index % kHangulBlockSize) / kHangulTrailCount);
        if (index % kHangulTrailCount != 0)
            writer.put(kHangulTrailBase + index % kHangulTrailCount);
        return;
    }
    if (c >= kFirstDecomposableKey) {
        // The binary search relies on the table's ascending keys; a key out of order could be
        // missed and its letter left unfolded.
        const auto it = std::lower_bound(kKeys.begin(), kKeys.end(), c);
        if (it != kKeys.end() && *it == c) {
            const std::size_t entry = std::size_t(it - kKeys.begin());
            // The offsets hold one entry more than the keys, so entry + 1 is valid for the last
            // key too.
            const QStringView value(kValueUnits.data() + kValueOffsets[entry], kValueOffsets[entry + 1] - kValueOffsets[entry]);
            for (qsizetype i = 0; i < value.size();)
                writer.put(nextCodePoint(value, i));
            return;
        }
    }
    writer.put(c);
}

QString normalForm(const QString &text, Separators separators)
{
    if (text.isEmpty())
        return {};
    // Lower-casing first, with the full mapping; only U+0130 lower-cases to two characters, and its dot is
    // a combining mark that the walk drops.
    const QString lower = text.toLower();
    NormalFormWriter writer(lower.size(), separators);
    for (qsizetype i = 0; i < lower.size();) {
        const char32_t c = nextCodePoint(lower, i);
        if (!isCombiningDiacritic(c))
            putDecomposed(writer, c);
    }
    return writer.take();
}

} // namespace

QString normalizeSearchText(const QString &text)
{
    return normalForm(text, Separators::punctuation);
}

QString normalizeSearchWords(const QString &text)
{
    return normalForm(text, Separators::nonWord);
}

char32_t nextCodePoint(QStringView text, qsizetype &index)
{
    // The caller must pass an index below the text's size. It moves by one unit, or by two for a
    // surrogate pair, so loops built on it always end.
    const char16_t unit = text[index++].unicode();
    if (QChar::isHighSurrogate(unit) && index < text.size() && QChar::isLowSurrogate(text[index].unicode()))
        return QChar::surrogateToUcs4(unit, text[index++].unicode());
    return unit;
}

bool isSearchWordCharacter(char32_t c)
{
    return isWordCharacter(c);
}

bool isSearchApostrophe(char32_t c)
{
    // U+02BC is also a word character by its category, so callers must ask this question
    // separately from the word test.
    return c == u'\'' || c == 0x2019 || c == 0x2018 || c == 0x02BC || c == u'`' || c == 0x00B4;
}

bool holdsSearchApostrophe(QStringView text)
{
    for (qsizetype i = 0; i < text.size();)
        if (isSearchApostrophe(nextCodePoint(text, i)))
            return true;
    return false;
}

QString joinApostrophes(const QString &text)
{
    QString joined;
    qsizetype copied = 0;
    // The last character kept; 0 is no word character, so an apostrophe at the start of the text
    // stays.
    char32_t before = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        const char32_t c = nextCodePoint(text, i);
        // For "Ocean's" the apostrophe at 5 has "n" before and "s" after: "Ocean" is copied and
        // copying resumes at 6. In "dogs'" nothing follows, so it stays.
        if (isSearchApostrophe(c) && isWordCharacter(before) && i < text.size()) {
            qsizetype next = i;
            if (isWordCharacter(nextCodePoint(text, next))) {
                joined += QStringView(text).sliced(copied, at - copied);
                copied = i;
                continue;
            }
        }
        before = c;
    }
    // A removal needs a word character before it, so `copied` is above 0 after one, and 0 means
    // the text is unchanged.
    if (copied == 0)
        return text;
    joined += QStringView(text).sliced(copied);
    return joined;
}

int compareSearchNormalized(QStringView a, QStringView b)
{
    // Equal titles are common in a catalogue, and the equality test is vectorised.
    if (a == b)
        return 0;
    // UTF-16 units order as code points do unless a surrogate is where the texts first differ.
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype first = 0;
    while (first < common && a[first] == b[first])
        ++first;
    if (first == common)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Surrogates are units D800 to DFFF but stand for code points above U+FFFF: U+1F600 starts
    // with D83D, which is below FF5E as a unit although the code point is larger.
    if (!a[first].isSurrogate() && !b[first].isSurrogate())
        return a[first].unicode() < b[first].unicode() ? -1 : 1;
    // The walk restarts at 0 because the first differing unit may be the second half of a pair,
    // which cannot be decoded alone.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = nextCodePoint(a, i);
        const char32_t y = nextCodePoint(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

qsizetype searchNormalizedLength(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++count)
        nextCodePoint(text, i);
    return count;
}
