// Group names, decorative separator rows, URLs and file names.
#include "core/utils/ecma_regex.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/string_cleaner_helpers.h"
#include "core/utils/text_case.h"
#include "core/utils/text_spaces.h"

#include <array>

using EcmaRegex::Case;

namespace {

constexpr qsizetype kMaxFileNameLength = 120;
const QString kUncategorized = QStringLiteral("Uncategorized");
const QString kUntitled = QStringLiteral("untitled");

// `[#=\-\*_~|.]`
constexpr bool isDecorationMark(QChar c)
{
    return c == u'#' || c == u'=' || c == u'-' || c == u'*' || c == u'_' || c == u'~' || c == u'|' || c == u'.';
}

// `[▓█■▇▆▅▄▃▂▁▼▲►◄]`
constexpr bool isBlockMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x2593 || u == 0x2588 || u == 0x25A0 || (u >= 0x2581 && u <= 0x2587) || u == 0x25BC || u == 0x25B2
        || u == 0x25BA || u == 0x25C4;
}

// Counts in UTF-16 units. The running count falls back to zero at each unit that does not belong,
// so only unbroken stretches add up; empty text gives 0.
template<typename Predicate>
qsizetype longestRun(QStringView text, Predicate belongs)
{
    qsizetype longest = 0;
    qsizetype current = 0;
    for (const QChar c : text) {
        current = belongs(c) ? current + 1 : 0;
        longest = std::max(longest, current);
    }
    return longest;
}

constexpr bool isForbiddenInFileName(QChar c)
{
    // Slash and backslash are in the set, so "AC/DC" becomes "ACDC" instead of a folder and a
    // file.
    return c.unicode() <= 0x1F || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"'
        || c == u'<' || c == u'>' || c == u'|';
}

// Windows refuses these device names as a file name, also with an extension ("Con.Air").
bool isReservedDeviceName(QStringView stem)
{
    static const std::array<QStringView, 4> kDevices = {u"CON", u"PRN", u"AUX", u"NUL"};
    for (const QStringView device : kDevices) {
        if (TextCase::equalsIgnoringCase(stem, device))
            return true;
    }
    // Exactly four units ending in 1 to 9: "com1" and "LPT9" count as reserved, "COM0" and "COM10"
    // do not.
    return stem.size() == 4 && (TextCase::startsWithIgnoringCase(stem, u"COM") || TextCase::startsWithIgnoringCase(stem, u"LPT"))
        && stem[3] >= u'1' && stem[3] <= u'9';
}

} // namespace

QString StringCleaner::normalizeGroup(const QString &group, bool smartGrouping)
{
    if (group.isEmpty())
        return kUncategorized;
    // Repair comes before trimming because decoding can itself yield white space at an end, such
    // as U+00A0 from the units C2 A0.
    const QString repaired = TextSpaces::trimmed(fixEncoding(group));
    return smartGrouping ? simplifyGroupName(repaired) : repaired;
}

QString StringCleaner::simplifyGroupName(const QString &group)
{
    // Bracketed tags come first so that their brackets go with them; the bare-word patterns
    // further down would leave an empty pair. "Sports (HD) | FHD" loses "(HD)", then "| FHD", and
    // the final collapse leaves "Sports".
    static const std::array<QRegularExpression, 8> patterns = {
        EcmaRegex::compile(u"[\\(\\[\\{]\\s*(FR|FRANCE|EN|UK|US|FULL)\\s*[\\)\\]\\}]", Case::insensitive),
        EcmaRegex::compile(u"\\s*[\\(\\[\\{]\\s*R[eé]solution Exclu[^)\\]\\}]*[\\)\\]\\}]", Case::insensitive),
        EcmaRegex::compile(u"[\\(\\[\\{]\\s*(SD|HD|FHD|UHD|4K|8K|HEVC|H\\.?265)\\s*[\\)\\]\\}]", Case::insensitive),
        EcmaRegex::compile(u"\\|\\s*(SD|HD|FHD|UHD|4K|8K|HEVC|H\\.?265)", Case::insensitive),
        EcmaRegex::compile(u"\\-\\s*(SD|HD|FHD|UHD|4K|8K|HEVC|H\\.?265)", Case::insensitive),
        EcmaRegex::compile(u"\\b(SD|HD|FHD|UHD|4K|8K)\\b", Case::insensitive),
        EcmaRegex::compile(u"\\b(HEVC|H\\.?265|H\\.?264|AVC)\\b", Case::insensitive),
        EcmaRegex::compile(u"\\b(FULL)\\b", Case::insensitive),
    };
    static const QRegularExpression trailingSeparator = EcmaRegex::compile(u"\\s+[-|]\\s*$");
    QString text = group;
    const bool bracketed = StringCleanerHelpers::containsOpeningBracket(text);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        // Patterns 0 to 2 begin with an opening bracket, so this bound must follow any change in
        // the array's order. One test before the loop is enough, since removals add no bracket.
        if (i < 3 && !bracketed)
            continue;
        EcmaRegex::removeAll(text, patterns[i]);
    }
    // A bare-word pattern leaves the separator before its tag behind: "Sport - FULL" is "Sport - "
    // by now and becomes "Sport". White space before the separator is required.
    EcmaRegex::removeFirst(text, trailingSeparator);
    return TextSpaces::collapsed(text);
}

bool StringCleaner::isDecorativeSeparator(const QString &name)
{
    static const QRegularExpression wrapped = EcmaRegex::compile(u"^[#=\\-\\*_~|.]{3,}\\s*.+\\s*[#=\\-\\*_~|.]{3,}$");
    constexpr qsizetype kBlockMarks = 4;
    constexpr qsizetype kWrappingMarks = 3;
    constexpr qsizetype kLongRun = 5;

    // Every form needs at least two marks; most names have fewer, and are passed without a copy. Every
    // name passes here, so its ASCII characters are looked up in a table.
    static constexpr auto kAsciiMarks = [] {
        std::array<bool, 128> marks{};
        for (char16_t c = 0; c < marks.size(); ++c)
            marks[c] = isDecorationMark(QChar(c));
        return marks;
    }();
    qsizetype marks = 0;
    for (const QChar c : name)
        marks += c.unicode() < kAsciiMarks.size() ? kAsciiMarks[c.unicode()] : isBlockMark(c);
    if (marks < 2)
        return false;
    const QString trimmed = TextSpaces::trimmed(name);
    if (trimmed.isEmpty())
        return false;
    // Blanks are taken out so that spaced marks count as neighbours: "# # # #" becomes four marks
    // and nothing else, which is enough.
    const QString compact = TextSpaces::withoutSpaces(trimmed);
    if (compact.size() >= kBlockMarks && std::all_of(compact.begin(), compact.end(), isDecorationMark))
        return true;
    // The pattern needs three marks at the start, so this cheap test rejects nothing it would
    // match. "### SPORT ###" passes both; "## SPORT ##" stops here because its third unit is a
    // blank.
    const QStringView start = QStringView(trimmed).first(std::min(kWrappingMarks, trimmed.size()));
    if (start.size() == kWrappingMarks && std::all_of(start.begin(), start.end(), isDecorationMark)
        && wrapped.match(trimmed).hasMatch())
        return true;
    // Block marks are rare in real names, so two side by side are enough, and here blanks do break
    // a run.
    if (longestRun(trimmed, isBlockMark) >= 2)
        return true;
    // Ordinary marks need five in a row, with blanks ignored: "News - - - - -" qualifies, while a
    // name with a single hyphen does not.
    return longestRun(compact, isDecorationMark) >= kLongRun;
}

QString StringCleaner::cleanUrl(const QString &url)
{
    // White space inside goes too, so a URL broken by a line feed is joined again.
    return TextSpaces::withoutSpaces(TextSpaces::trimmed(url));
}

QString StringCleaner::sanitizeFileName(const QString &title)
{
    if (title.isEmpty())
        return kUntitled;
    QString text;
    text.reserve(title.size());
    for (const QChar c : title) {
        if (!isForbiddenInFileName(c))
            text.append(c);
    }
    // Collapsing must follow the removal, since a dropped character can leave two blanks side by
    // side: "A / B" is "A  B" here and becomes "A B".
    text = TextSpaces::collapsed(text);
    qsizetype end = text.size();
    // Windows does not keep dots or blanks at the end of a name. "What?..." ends as "What", and a
    // title of dots alone ends empty and gets the fallback name.
    while (end > 0 && (text[end - 1] == u'.' || text[end - 1] == u' '))
        --end;
    text.truncate(end);
    if (text.isEmpty())
        return kUntitled;

    // Only the part before the first dot decides, without its trailing blanks, so "Con.Air"
    // becomes "_Con.Air" and "CON .txt" is caught as well.
    const qsizetype stemEnd = text.indexOf(u'.');
    if (isReservedDeviceName(TextSpaces::trimmedEndView(QStringView(text).first(stemEnd < 0 ? text.size() : stemEnd))))
        text.insert(0, u'_');
    // The limit counts UTF-16 units and includes an underscore added above. The cut can fall just
    // after a blank, hence the second trim.
    if (text.size() > kMaxFileNameLength)
        text = TextSpaces::trimmedEnd(text.first(kMaxFileNameLength));
    return text;
}
