/*
 * Trims, collapses and removes white space while avoiding allocations for text that is already in
 * order. The trims narrow a view and make a new string only if something was cut. Collapsing first
 * scans for runs, a vector at a time where the platform allows, and rebuilds the text only when it
 * finds one. Trimming and pattern matching each have their own test for white space, and the two
 * are not interchangeable.
 */
#include "core/utils/text_spaces.h"

#include "core/utils/utf16_lanes.h"

namespace TextSpaces {

namespace {

QString viewAsString(const QString &text, QStringView view)
{
    // The view must come from this same text. Equal length then means nothing was cut, and the
    // implicitly shared string is returned without copying its characters.
    if (view.size() == text.size())
        return text;
    return view.toString();
}

#ifdef ORVIK_UTF16_LANES

// The lanes that hold a `\s` character other than the blank, as isPatternSpace lists them.
__m128i otherPatternSpaces(__m128i units)
{
    using Utf16Lanes::equal;
    using Utf16Lanes::within;
    // This set must agree with isPatternSpace, or the vector loop and the scalar loop would judge
    // the same character differently depending on its position.
    const __m128i controls = within(units, 0x09, 0x0D);
    const __m128i latin = _mm_or_si128(equal(units, 0xA0), equal(units, 0x1680));
    const __m128i general = _mm_or_si128(within(units, 0x2000, 0x200A), within(units, 0x2028, 0x2029));
    const __m128i narrow = _mm_or_si128(equal(units, 0x202F), equal(units, 0x205F));
    const __m128i wide = _mm_or_si128(equal(units, 0x3000), equal(units, 0xFEFF));
    return _mm_or_si128(_mm_or_si128(controls, latin), _mm_or_si128(general, _mm_or_si128(narrow, wide)));
}

#endif

// Whether collapsing changes more than the ends: a `\s` at the start, one other than the blank, or a
// blank after a blank. A `\s` other than the blank is caught where it stands, so the blank after it
// need not be.
bool hasRunsToCollapse(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    if (size == 0)
        return false;
    if (isPatternSpace(units[0]))
        return true;
    // Starts at the second unit, as the first was tested above and both loops look one unit back.
    qsizetype at = 1;
#ifdef ORVIK_UTF16_LANES
    for (; at + Utf16Lanes::kCount <= size; at += Utf16Lanes::kCount) {
        const __m128i current = Utf16Lanes::load(units + at);
        // The second load begins one unit earlier, so each lane compares a unit with the one
        // before it, also across the border between two blocks.
        const __m128i doubled =
            _mm_and_si128(Utf16Lanes::equal(current, u' '), Utf16Lanes::equal(Utf16Lanes::load(units + at - 1), u' '));
        if (Utf16Lanes::any(_mm_or_si128(otherPatternSpaces(current), doubled)))
            return true;
    }
#endif
    // Handles what is too short for a full vector, or the whole text where there are no lanes.
    for (; at < size; ++at) {
        const char16_t c = units[at];
        if (isPatternSpace(c) && (c != u' ' || units[at - 1] == u' '))
            return true;
    }
    return false;
}

} // namespace

QStringView trimmedStartView(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isTrimSpace(text[start].unicode()))
        ++start;
    return text.sliced(start);
}

QStringView trimmedEndView(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isTrimSpace(text[end - 1].unicode()))
        --end;
    return text.first(end);
}

QStringView trimmedView(QStringView text)
{
    return trimmedEndView(trimmedStartView(text));
}

QString trimmed(const QString &text)
{
    return viewAsString(text, trimmedView(text));
}

QString trimmedStart(const QString &text)
{
    return viewAsString(text, trimmedStartView(text));
}

QString trimmedEnd(const QString &text)
{
    return viewAsString(text, trimmedEndView(text));
}

QString collapsed(const QString &text)
{
    // A single blank at the end is not reported as a run, so the trim has to remove it: "Film "
    // becomes "Film" without a rebuild.
    if (!hasRunsToCollapse(text))
        return viewAsString(text, trimmedView(text));

    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar ch : text) {
        if (isPatternSpace(ch.unicode())) {
            pendingSpace = true;
            continue;
        }
        // A run is only remembered, and written as one blank when another character follows. Runs
        // at the start and end therefore vanish: " A\t B " becomes "A B".
        if (pendingSpace && !out.isEmpty())
            out.append(u' ');
        pendingSpace = false;
        out.append(ch);
    }
    return trimmed(out);
}

QString withoutSpaces(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && !isPatternSpace(text[first].unicode()))
        ++first;
    // Nothing to remove, so the same shared string goes back. Otherwise the part before the first
    // space is copied in one piece.
    if (first == text.size())
        return text;
    QString out;
    out.reserve(text.size());
    out.append(QStringView(text).first(first));
    for (qsizetype i = first + 1; i < text.size(); ++i) {
        if (!isPatternSpace(text[i].unicode()))
            out.append(text[i]);
    }
    return out;
}

} // namespace TextSpaces
