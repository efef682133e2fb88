/*
 * Strips country codes, quality words and given suffixes from a title by index arithmetic over its
 * UTF-16 units. The code scans measure a prefix and cut it through removeHead, while the suffix
 * scans walk back from the end and truncate. The quality scans gather their matches as edits and
 * hand them to apply, so every offset stays valid until the walk is over. mayHoldQualityWord is a
 * cheap test to run before them: false rules all four out, true promises nothing. Each scan reads
 * its view only before the text is changed, since a change may move the buffer.
 */
#include "core/utils/title_tag_scans.h"

#include "core/utils/text_case.h"
#include "core/utils/text_spaces.h"
#include "core/utils/utf16_lanes.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>

using TextSpaces::isPatternSpace;

namespace {

// Lower-case words, and which ASCII characters start one of them: most positions of a name start none,
// so they are passed over without comparing any word.
template<std::size_t Count>
struct WordList {
    std::array<QLatin1StringView, Count> words;
    std::array<bool, 128> starts{};

    // Words must be non-empty, lower case and start with an ASCII character, since that character
    // indexes the 128 entries of starts. The lists below are constexpr, so an index out of range
    // stops the build.
    constexpr explicit WordList(std::array<QLatin1StringView, Count> list) : words(list)
    {
        for (const QLatin1StringView word : words)
            starts[std::size_t(word.front().unicode())] = true;
    }
};

constexpr WordList<7> kBracketedQualities({QLatin1StringView("sd"), QLatin1StringView("hd"), QLatin1StringView("fhd"),
                                          QLatin1StringView("uhd"), QLatin1StringView("4k"), QLatin1StringView("8k"),
                                          QLatin1StringView("hevc")});
constexpr WordList<6> kQualities({QLatin1StringView("sd"), QLatin1StringView("hd"), QLatin1StringView("fhd"),
                                  QLatin1StringView("uhd"), QLatin1StringView("4k"), QLatin1StringView("8k")});
constexpr WordList<7> kAttachedQualities({QLatin1StringView("hdr"), QLatin1StringView("uhd"), QLatin1StringView("4k"),
                                         QLatin1StringView("8k"), QLatin1StringView("hevc"), QLatin1StringView("fhd"),
                                         QLatin1StringView("bkp")});

constexpr bool isUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

constexpr bool isLetter(char16_t c)
{
    return isUpper(c) || (c >= u'a' && c <= u'z');
}

constexpr bool isAlnum(char16_t c)
{
    return isLetter(c) || (c >= u'0' && c <= u'9');
}

// `\w`, which is ASCII in these patterns.
constexpr bool isWordChar(char16_t c)
{
    return isAlnum(c) || c == u'_';
}

constexpr bool isOpening(char16_t c)
{
    return c == u'(' || c == u'[' || c == u'{';
}

constexpr bool isClosing(char16_t c)
{
    return c == u')' || c == u']' || c == u'}';
}

// `[\s\-\|/]`
constexpr bool isSuffixSeparator(char16_t c)
{
    return isPatternSpace(c) || c == u'-' || c == u'|' || c == u'/';
}

// Returns the index just past the run that begins at from, or from itself when the run is empty or
// from is already at the end. Callers subtract their start to get the run's length.
template<typename Predicate>
qsizetype runEnd(QStringView text, qsizetype from, Predicate belongs)
{
    while (from < text.size() && belongs(text[from].unicode()))
        ++from;
    return from;
}

qsizetype spacesEnd(QStringView text, qsizetype from)
{
    return runEnd(text, from, isPatternSpace);
}

// The length of the word of `list` that starts at `at` in any ASCII case, or 0. No word of these lists
// starts another, so at most one can match and the alternation needs no backtracking.
template<std::size_t Count>
inline qsizetype wordAt(QStringView text, qsizetype at, const WordList<Count> &list)
{
    if (at >= text.size())
        return 0;
    // Lowering touches ASCII only, so a unit of 128 or more stays there and the size check must
    // come before it is used as an index into starts.
    const char16_t first = TextCase::asciiLower(text[at].unicode());
    if (first >= list.starts.size() || !list.starts[first])
        return 0;
    for (const QLatin1StringView word : list.words) {
        // The length check comes before sliced, which must not reach past the end of the text.
        if (first == char16_t(word.front().unicode()) && at + word.size() <= text.size()
            && TextCase::equalsAsciiIgnoringCase(text.sliced(at, word.size()), word))
            return word.size();
    }
    return 0;
}

// Cuts the first end units. Callers pass the index where the kept text begins, so a title made of
// nothing but its tag becomes empty and still counts as changed.
bool removeHead(QString &text, qsizetype end)
{
    if (end <= 0)
        return false;
    text.remove(0, end);
    return true;
}

// A match to remove, or to replace by one blank.
struct Edit {
    qsizetype start;
    qsizetype end;
    // Set only by removeSpacedQuality, whose match can swallow the blanks on both sides of a word;
    // without the replacement "A HD B" would become "AB".
    bool blank = false;
};

using Edits = QVarLengthArray<Edit, 8>;

// Applies non-overlapping edits in ascending order; the text only shrinks, so it is rewritten in place.
bool apply(QString &text, const Edits &edits)
{
    if (edits.isEmpty())
        return false;
    QChar *data = text.data();
    // Text before the first edit is already in place, so both cursors start there. From then on
    // write never passes read, because an edit that adds a blank covers more than one unit. For "A
    // HD B" the edit is 1 to 5 with a blank: the blank goes to index 1, "B" moves from 5 to 2, and
    // the text is cut to 3.
    qsizetype write = edits.front().start;
    qsizetype read = write;
    for (const Edit &edit : edits) {
        // Source and target may overlap once something has been dropped, which rules out memcpy.
        std::memmove(data + write, data + read, std::size_t(edit.start - read) * sizeof(QChar));
        write += edit.start - read;
        if (edit.blank)
            data[write++] = QChar(u' ');
        read = edit.end;
    }
    std::memmove(data + write, data + read, std::size_t(text.size() - read) * sizeof(QChar));
    text.truncate(write + text.size() - read);
    return true;
}

// Whether `text.sliced(at, suffix.size())` is the ASCII `suffix` in any ASCII case.
bool suffixAt(QStringView text, qsizetype at, QStringView suffix)
{
    // Callers compute at by subtracting the suffix length from an end inside the text, so it goes
    // negative when the suffix is longer than what is left. The same subtraction keeps at + i
    // below the text's size, which is why no upper bound is checked.
    if (at < 0)
        return false;
    for (qsizetype i = 0; i < suffix.size(); ++i) {
        if (TextCase::asciiLower(text[at + i].unicode()) != TextCase::asciiLower(suffix[i].unicode()))
            return false;
    }
    return true;
}

// The two-letter pieces of mayHoldQualityWord, `first` then `second`, in lower case.
constexpr bool isQualityPair(char16_t first, char16_t second)
{
    // Two letters are enough for every listed word: "fhd" and "uhd" contain "hd", "hdr" starts
    // with it, "hevc" starts with "he" and "bkp" with "bk". A new word in any list needs its pair
    // here and in holdsQualityPair, or callers relying on the test would skip it.
    return (second == u'd' && (first == u's' || first == u'h')) || (second == u'e' && first == u'h')
        || (second == u'k' && (first == u'4' || first == u'8' || first == u'b'));
}

#ifdef ORVIK_UTF16_LANES

// Whether a pair starts at one of the eight lanes of `units`, which holds at least nine units. The
// controls that lowering turns into digits only make the test say "may" where it need not.
bool holdsQualityPair(const char16_t *units)
{
    using Utf16Lanes::equal;
    const __m128i first = Utf16Lanes::lowered(Utf16Lanes::load(units));
    // Loading one unit further on puts each unit's right-hand neighbour in the same lane, so lane
    // i of both vectors together is the pair at i and i + 1.
    const __m128i second = Utf16Lanes::lowered(Utf16Lanes::load(units + 1));
    const __m128i beforeD = _mm_or_si128(equal(first, u's'), equal(first, u'h'));
    const __m128i beforeK = _mm_or_si128(_mm_or_si128(equal(first, u'4'), equal(first, u'8')), equal(first, u'b'));
    const __m128i pairs = _mm_or_si128(_mm_or_si128(_mm_and_si128(equal(second, u'd'), beforeD),
                                                    _mm_and_si128(equal(second, u'e'), equal(first, u'h'))),
                                       _mm_and_si128(equal(second, u'k'), beforeK));
    return Utf16Lanes::any(pairs);
}

#endif

} // namespace

namespace TitleTagScans {

bool mayHoldQualityWord(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
#ifdef ORVIK_UTF16_LANES
    // Each step tests eight pairs but reads nine units, hence the extra one in the bound. With 10
    // units, one step covers the pairs starting at 0 to 7 and the loop below tests the one at 8.
    for (; at + Utf16Lanes::kCount + 1 <= size; at += Utf16Lanes::kCount) {
        if (holdsQualityPair(units + at))
            return true;
    }
#endif
    for (; at + 1 < size; ++at) {
        if (isQualityPair(TextCase::asciiLower(units[at]), TextCase::asciiLower(units[at + 1])))
            return true;
    }
    return false;
}

bool removePipeWrappedCode(QString &text)
{
    const QStringView view(text);
    if (!text.startsWith(u'|'))
        return false;
    const qsizetype letters = runEnd(text, 1, isLetter) - 1;
    // A run of five or more letters is refused outright, since the pipe would have to follow at
    // most four. "|FR| TF1" has 2 letters and its second pipe at index 3, and is cut at 5 to
    // "TF1".
    if (letters < 2 || letters > 4 || 1 + letters >= text.size() || view[1 + letters] != u'|')
        return false;
    return removeHead(text, spacesEnd(text, 2 + letters));
}

bool removePipeEndedCode(QString &text)
{
    const QStringView view(text);
    const qsizetype letters = runEnd(text, 0, isLetter);
    if (letters < 2 || letters > 4 || letters >= text.size() || view[letters] != u'|')
        return false;
    return removeHead(text, spacesEnd(text, letters + 1));
}

bool removeDashedCode(QString &text)
{
    const QStringView view(text);
    const qsizetype letters = runEnd(text, 0, isLetter);
    if (letters < 2 || letters > 4)
        return false;
    const qsizetype dash = spacesEnd(text, letters);
    if (dash >= text.size() || view[dash] != u'-')
        return false;
    const qsizetype end = spacesEnd(text, dash + 1);
    // At least one blank must follow the dash, so "FR - TF1" becomes "TF1" while "FR-TF1" is left
    // alone.
    return end > dash + 1 && removeHead(text, end);
}

bool removeSpacedPipeWrappedCode(QString &text)
{
    const QStringView view(text);
    if (!text.startsWith(u'|'))
        return false;
    const qsizetype code = spacesEnd(text, 1);
    // Unlike the two pipe scans above, this one takes capitals only and exactly two of them, but
    // allows blanks inside the pipes, as in "| FR | TF1".
    if (runEnd(text, code, isUpper) - code != 2)
        return false;
    const qsizetype pipe = spacesEnd(text, code + 2);
    if (pipe >= text.size() || view[pipe] != u'|')
        return false;
    return removeHead(text, spacesEnd(text, pipe + 1));
}

bool removeRegionCode(QString &text)
{
    const QStringView view(text);
    if (runEnd(text, 0, isUpper) < 2)
        return false;
    // Only two capitals are taken even if the run is longer: in "FRA|" the unit at 2 is "A",
    // neither dash, blank nor pipe, so the pipe check below fails as it should.
    qsizetype at = 2;
    if (at < text.size() && view[at] == u'-') {
        // The optional "-XX" or "-XXX": a longer run of letters leaves no blank or pipe after three.
        const qsizetype letters = runEnd(text, 3, isUpper) - 3;
        if (letters < 2)
            return false;
        at = 3 + std::min<qsizetype>(letters, 3);
    }
    const qsizetype pipe = spacesEnd(text, at);
    if (pipe >= text.size() || view[pipe] != u'|')
        return false;
    return removeHead(text, spacesEnd(text, pipe + 1));
}

bool removeFrenchMarker(QString &text)
{
    const QStringView view(text);
    if (!text.startsWith(u"FR"))
        return false;
    const qsizetype next = spacesEnd(text, 2);
    // The capital after the blanks is required but kept: "FR TF1" becomes "TF1", while "FR 24" and
    // "FR" alone do not change.
    return next > 2 && next < text.size() && isUpper(view[next].unicode()) && removeHead(text, next);
}

bool removeBracketedQuality(QString &text)
{
    const QStringView view(text);
    Edits edits;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!isOpening(view[at].unicode()))
            continue;
        const qsizetype word = spacesEnd(text, at + 1);
        const qsizetype length = wordAt(text, word, kBracketedQualities);
        if (length == 0)
            continue;
        const qsizetype close = spacesEnd(text, word + length);
        // Any closing bracket ends the match, whatever the opening one was, so "[HD)" goes too.
        if (close < text.size() && isClosing(view[close].unicode())) {
            edits.append({at, close + 1});
            // The loop's increment then resumes just past the bracket, which keeps the edits
            // ascending and apart, as apply needs.
            at = close;
        }
    }
    return apply(text, edits);
}

bool removeSpacedQuality(QString &text)
{
    const QStringView view(text);
    Edits edits;
    qsizetype at = 0;
    while (at < text.size()) {
        if (!isPatternSpace(view[at].unicode())) {
            ++at;
            continue;
        }
        // Every start inside one run of blanks reaches the same word, so the run is tried once.
        const qsizetype word = spacesEnd(text, at);
        const qsizetype length = wordAt(text, word, kQualities);
        const qsizetype after = word + length;
        if (length > 0 && (after == text.size() || isPatternSpace(view[after].unicode()))) {
            const bool ateBlank = after < text.size();
            edits.append({at, after + (ateBlank ? 1 : 0), ateBlank});
            // The blank after the word belongs to this match and cannot open the next one. In "A
            // HD 4K B" the edit is 1 to 5 and the walk resumes at "4", so the result is "A 4K B".
            at = after + (ateBlank ? 1 : 0);
        } else {
            at = word;
        }
    }
    return apply(text, edits);
}

bool removeQualityWord(QString &text)
{
    const QStringView view(text);
    Edits edits;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Each listed word begins with a word character, so a boundary exists here exactly when
        // the unit before is not one. "TF1_HD" therefore stays, and in "FHD" the inner "hd" is
        // never tried.
        if (at > 0 && isWordChar(view[at - 1].unicode()))
            continue;
        const qsizetype length = wordAt(text, at, kQualities);
        if (length == 0)
            continue;
        const qsizetype after = at + length;
        if (after == text.size() || !isWordChar(view[after].unicode())) {
            // The blanks around the word are kept, so "A HD B" is left with two blanks in a row.
            edits.append({at, after});
            at = after - 1;
        }
    }
    return apply(text, edits);
}

bool removeAttachedQuality(QString &text)
{
    const QStringView view(text);
    Edits edits;
    // Here at is the character the word is attached to, and it is kept: for "TF1UHD" the match is
    // found at 2, the edit is 3 to 6 and "TF1" remains. Plain "hd" and "sd" are not in this list,
    // so "TF1HD" is untouched.
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (!isAlnum(view[at].unicode()))
            continue;
        const qsizetype length = wordAt(text, at + 1, kAttachedQualities);
        if (length == 0)
            continue;
        const qsizetype after = at + 1 + length;
        if (after == text.size() || isPatternSpace(view[after].unicode()) || isOpening(view[after].unicode())) {
            edits.append({at + 1, after});
            at = after - 1;
        }
    }
    return apply(text, edits);
}

bool removeBracketedSuffix(QString &text, QStringView suffix)
{
    const QStringView view(text);
    // Everything is located from the end backwards. For "RTL - [VIP]" with suffix "vip", close is
    // 10, start 7 and open 6; the separators before the bracket then lead back to 3, leaving
    // "RTL". An empty or blank text gives close = -1.
    const qsizetype close = TextSpaces::endWithoutPatternSpaces(text, text.size()) - 1;
    if (close < 0 || !isClosing(view[close].unicode()))
        return false;
    const qsizetype start = TextSpaces::endWithoutPatternSpaces(text, close) - suffix.size();
    if (!suffixAt(text, start, suffix))
        return false;
    const qsizetype open = TextSpaces::endWithoutPatternSpaces(text, start) - 1;
    if (open < 0 || !isOpening(view[open].unicode()))
        return false;
    qsizetype from = open;
    while (from > 0 && isSuffixSeparator(view[from - 1].unicode()))
        --from;
    text.truncate(from);
    return true;
}

bool removeSeparatedSuffix(QString &text, QStringView suffix)
{
    const QStringView view(text);
    const qsizetype start = TextSpaces::endWithoutPatternSpaces(text, text.size()) - suffix.size();
    if (!suffixAt(text, start, suffix))
        return false;
    qsizetype from = start;
    while (from > 0 && isSuffixSeparator(view[from - 1].unicode()))
        --from;
    // Without a separator the suffix is part of a longer word, or the whole text, and stays: "RTL
    // VIP" loses "VIP" but "RTLVIP" does not.
    if (from == start)
        return false;
    text.truncate(from);
    return true;
}

} // namespace TitleTagScans
