// Cleaning of live channel names and the memo of cleaned channel names.
//
// Every entry of every playlist passes through cleanChannelTitle: the tags that nearly every name meets
// are removed by the scans of TitleTagScans, and each pattern family sits behind a cheap test of a
// character it cannot match without.
#include "core/providers/bounded_lru_map.h"
#include "core/utils/channel_clean_rules_factory.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/name_characters.h"
#include "core/utils/shared_title_memo.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/string_cleaner_helpers.h"
#include "core/utils/text_case.h"
#include "core/utils/text_spaces.h"
#include "core/utils/title_tag_scans.h"
#include "core/utils/utf16_lanes.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <utility>
#include <vector>

using EcmaRegex::Case;
using TextSpaces::isPatternSpace;

namespace {

constexpr int kCompiledRulesCapacity = 8;
// The names of a catalogue of 100,000 channels and more: each search ranks tens of thousands of them, on
// whichever workers of the pool, and the next key ranks most of them again.
constexpr qsizetype kChannelTitleMemoCapacity = 131072;

struct CompiledSuffix {
    QString raw;
    bool ascii;
    // ASCII and not ending in a blank: matched by scans instead of the patterns, which stay empty.
    bool scannable;
    QRegularExpression bracketPattern;
    QRegularExpression separatorPattern;
};

// Which characters the configured prefixes start with, or the suffixes end with, so that most names are
// passed over without comparing any of them. An ASCII character matches in its ASCII case only; other
// characters could match in cases that are not tabled here, so a text past ASCII on either side may match.
struct EdgeCharacters {
    enum class Edge { first, last };

    std::array<bool, 128> lowered{};
    bool tabled = true;

    EdgeCharacters(const QStringList &texts, Edge edge)
    {
        for (const QString &text : texts) {
            const char16_t c = text.isEmpty() ? 0x80 : (edge == Edge::first ? text.front() : text.back()).unicode();
            if (c >= 0x80)
                tabled = false;
            else
                lowered[TextCase::asciiLower(c)] = true;
        }
    }
    bool mayMatch(char16_t c) const { return !tabled || c >= 0x80 || lowered[TextCase::asciiLower(c)]; }
};

// Each configured suffix without blanks, reduced to its letters, digits and plus signs, for suffixes
// glued to the name ("TF1HD").
QStringList attachedRemainders(const QStringList &suffixes)
{
    QStringList remainders;
    for (const QString &suffix : suffixes) {
        if (suffix.size() < 2 || std::any_of(suffix.begin(), suffix.end(), [](QChar c) { return isPatternSpace(c.unicode()); }))
            continue;
        QString remainder;
        for (const QChar c : suffix) {
            if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+')
                remainder.append(c);
        }
        if (!remainder.isEmpty())
            remainders.append(remainder);
    }
    return remainders;
}

// The patterns of one rule set, built once per distinct rule set.
struct CompiledCleanRules {
    EdgeCharacters prefixStarts;
    std::vector<CompiledSuffix> compiledSuffixes;
    EdgeCharacters suffixEnds;
    // ASCII, so matched without a pattern.
    QStringList attachedSuffixes;
    EdgeCharacters attachedSuffixEnds;

    explicit CompiledCleanRules(const ChannelCleanRules &rules)
        : prefixStarts(rules.prefixes(), EdgeCharacters::Edge::first),
          suffixEnds(rules.suffixes(), EdgeCharacters::Edge::last),
          attachedSuffixes(attachedRemainders(rules.suffixes())),
          attachedSuffixEnds(attachedSuffixes, EdgeCharacters::Edge::last)
    {
        for (const QString &suffix : rules.suffixes()) {
            const bool ascii = std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.unicode() < 0x80; });
            const bool scannable = ascii && !suffix.isEmpty() && !isPatternSpace(suffix.back().unicode());
            CompiledSuffix &compiled = compiledSuffixes.emplace_back(CompiledSuffix{suffix, ascii, scannable, {}, {}});
            // Each pool thread compiles its own copy of the rules, so the patterns that scans replace are
            // never compiled.
            if (scannable)
                continue;
            const QString escaped = EcmaRegex::escape(suffix);
            compiled.bracketPattern = EcmaRegex::compile(QStringLiteral("[\\s\\-\\|/]*[\\(\\[\\{]\\s*") + escaped
                                                             + QStringLiteral("\\s*[\\)\\]\\}]\\s*$"),
                                                         Case::insensitive);
            compiled.separatorPattern = EcmaRegex::compile(
                QStringLiteral("[\\s\\-\\|/]+\\s*") + escaped + QStringLiteral("\\s*$"), Case::insensitive);
        }
    }
};

thread_local BoundedLruMap<ChannelCleanRules, std::shared_ptr<const CompiledCleanRules>> t_compiledCache(
    kCompiledRulesCapacity);

// The rule set of the previous call: one import passes the same rules for every entry, and comparing
// lists that share their data costs nothing, while hashing them for the cache costs a pass over each.
struct LastCompiledRules {
    std::optional<ChannelCleanRules> rules;
    std::shared_ptr<const CompiledCleanRules> compiled;
};

thread_local LastCompiledRules t_lastCompiled;

std::shared_ptr<const CompiledCleanRules> compiledFor(const ChannelCleanRules &rules)
{
    if (t_lastCompiled.rules && *t_lastCompiled.rules == rules)
        return t_lastCompiled.compiled;
    std::shared_ptr<const CompiledCleanRules> compiled;
    if (auto cached = t_compiledCache.get(rules)) {
        compiled = *cached;
    } else {
        compiled = std::make_shared<const CompiledCleanRules>(rules);
        t_compiledCache.set(rules, compiled);
    }
    t_lastCompiled = {rules, compiled};
    return compiled;
}

constexpr bool isAsciiAlnum(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// `[\s\-\|/:_.,]`: what decorates a prefix or a suffix.
constexpr bool isDecorator(char16_t c)
{
    return isPatternSpace(c) || c == u'-' || c == u'|' || c == u'/' || c == u':' || c == u'_' || c == u'.' || c == u',';
}

void removeLeadingDecorators(QString &text)
{
    qsizetype count = 0;
    while (count < text.size() && isDecorator(std::as_const(text)[count].unicode()))
        ++count;
    text.remove(0, count);
}

void removeTrailingDecorators(QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isDecorator(std::as_const(text)[end - 1].unicode()))
        --end;
    text.truncate(end);
}

// `\s+\++\s*$`: a run of plus signs after a blank; "CANAL+" keeps its plus.
void removeTrailingPlus(QString &text)
{
    qsizetype end = TextSpaces::endWithoutPatternSpaces(text, text.size());
    const qsizetype plusEnd = end;
    while (end > 0 && std::as_const(text)[end - 1] == u'+')
        --end;
    if (end == plusEnd)
        return;
    const qsizetype spacesStart = TextSpaces::endWithoutPatternSpaces(text, end);
    if (spacesStart != end)
        text.truncate(spacesStart);
}

// A digit followed by "p": the only way into the resolution patterns.
bool containsResolution(QStringView text)
{
    for (qsizetype i = 1; i < text.size(); ++i) {
        if ((text[i] == u'p' || text[i] == u'P') && text[i - 1] >= u'0' && text[i - 1] <= u'9')
            return true;
    }
    return false;
}

bool containsIgnoringCase(QStringView text, const char *lowerWord)
{
    return TextCase::containsAsciiIgnoringCase(text, QLatin1StringView(lowerWord));
}

void removeConfiguredPrefixes(QString &text, const QStringList &prefixes, const EdgeCharacters &starts)
{
    text = TextSpaces::trimmedStart(text);
    bool cut = true;
    while (cut && !text.isEmpty() && starts.mayMatch(std::as_const(text).front().unicode())) {
        cut = false;
        for (const QString &prefix : prefixes) {
            if (TextCase::startsWithIgnoringCase(text, prefix)) {
                text.remove(0, prefix.size());
                removeLeadingDecorators(text);
                cut = true;
                break;
            }
        }
    }
    text = TextSpaces::trimmed(text);
}

void removeLegacyPrefixes(QString &text, const NameCharacters &characters)
{
    const bool pipe = characters.hasAny(NameCharacters::pipe);
    if (pipe) {
        TitleTagScans::removePipeWrappedCode(text);
        TitleTagScans::removePipeEndedCode(text);
    }
    if (characters.hasAny(NameCharacters::dash))
        TitleTagScans::removeDashedCode(text);
    if (pipe) {
        TitleTagScans::removeSpacedPipeWrappedCode(text);
        TitleTagScans::removeRegionCode(text);
    }
    TitleTagScans::removeFrenchMarker(text);
}

void removeSpamAndResolutions(QString &text, const NameCharacters &characters)
{
    if (characters.hasAny(NameCharacters::letterX) && containsIgnoringCase(text, "exclu")) {
        static const QRegularExpression spam = EcmaRegex::compile(
            u"\\s*[\\(\\[\\{]\\s*(?:R[eé]solution\\s+)?Exclu[^)\\]\\}]*[\\)\\]\\}]", Case::insensitive);
        EcmaRegex::removeAll(text, spam);
    }
    if (characters.hasAny(NameCharacters::letterP) && containsResolution(text)) {
        static const std::array<QRegularExpression, 3> resolutions = {
            EcmaRegex::compile(u"\\s*-\\s*\\d+p", Case::insensitive),
            EcmaRegex::compile(u"\\s*\\(\\d+p\\)", Case::insensitive),
            EcmaRegex::compile(u"\\s*\\|\\s*\\d+p", Case::insensitive),
        };
        for (const QRegularExpression &pattern : resolutions)
            EcmaRegex::removeAll(text, pattern);
    }
}

// A word pattern ending in `(\s|$)` eats the blank after the word; put one back between the words it
// separated, so that "BEIN SPORTS HD 1" becomes "BEIN SPORTS 1" and not "BEIN SPORTS1".
void removeSpacedWord(QString &text, const QRegularExpression &pattern)
{
    EcmaRegex::replaceEach(text, pattern, [](QString &out, const QRegularExpressionMatch &match) {
        if (match.capturedLength(2) > 0)
            out.append(u' ');
    });
}

// Whether "dolby", "digital" or "double audio", in any ASCII case, starts at `at`.
bool startsAudioWord(QStringView text, qsizetype at)
{
    static constexpr std::array<QLatin1StringView, 3> kWords = {
        QLatin1StringView("dolby"), QLatin1StringView("digital"), QLatin1StringView("double audio")};
    for (const QLatin1StringView word : kWords) {
        if (at + word.size() <= text.size() && TextCase::equalsAsciiIgnoringCase(text.sliced(at, word.size()), word))
            return true;
    }
    return false;
}

// All three audio words start with a "d": most names hold none or one, so the "d"s are found eight units
// at a time and only they are compared.
bool containsAudioWord(QStringView text)
{
    qsizetype at = 0;
#ifdef ORVIK_UTF16_LANES
    const auto *units = reinterpret_cast<const char16_t *>(text.data());
    for (; at + Utf16Lanes::kCount <= text.size(); at += Utf16Lanes::kCount) {
        // Only "D" and "d" turn into "d" when lowered; the mask keeps one of the two bits of each lane.
        const __m128i lanes = Utf16Lanes::lowered(Utf16Lanes::load(units + at));
        for (auto found = unsigned(_mm_movemask_epi8(Utf16Lanes::equal(lanes, u'd'))) & 0x5555u; found != 0; found &= found - 1) {
            if (startsAudioWord(text, at + std::countr_zero(found) / 2))
                return true;
        }
    }
#endif
    for (; at < text.size(); ++at) {
        if (TextCase::asciiLower(text[at].unicode()) == u'd' && startsAudioWord(text, at))
            return true;
    }
    return false;
}

void removeLegacySuffixes(QString &text, const NameCharacters &characters)
{
    // Every audio word holds a "d".
    const bool audio = characters.hasAny(NameCharacters::letterD);
    if (characters.hasAny(NameCharacters::openingParenthesis | NameCharacters::openingBracket | NameCharacters::openingBrace)
        && StringCleanerHelpers::containsOpeningBracket(text)) {
        static const QRegularExpression bracketedAudio = EcmaRegex::compile(
            u"[\\(\\[\\{]\\s*(DOUBLE AUDIO|DOLBY DIGITAL|DOLBY|DIGITAL)\\s*[\\)\\]\\}]", Case::insensitive);
        if (TitleTagScans::mayHoldQualityWord(text))
            TitleTagScans::removeBracketedQuality(text);
        if (audio && containsAudioWord(text))
            EcmaRegex::removeAll(text, bracketedAudio);
    }
    if (characters.hasAny(NameCharacters::openingBracket) && text.contains(u'[')) {
        struct SquareTag {
            const char *needs;
            QRegularExpression pattern;
        };
        static const std::array<SquareTag, 11> squareTags = {{
            {"[hd]", EcmaRegex::compile(u"\\[HD\\]", Case::insensitive)},
            {"[fhd]", EcmaRegex::compile(u"\\[FHD\\]", Case::insensitive)},
            {"[4k]", EcmaRegex::compile(u"\\[4K\\]", Case::insensitive)},
            {"[fr]", EcmaRegex::compile(u"\\[FR\\]", Case::insensitive)},
            {"[en]", EcmaRegex::compile(u"\\[EN\\]", Case::insensitive)},
            {"[vf]", EcmaRegex::compile(u"\\[VF\\]", Case::insensitive)},
            {"[vostfr]", EcmaRegex::compile(u"\\[VOSTFR\\]", Case::insensitive)},
            {"265]", EcmaRegex::compile(u"\\[H\\.?265\\]", Case::insensitive)},
            {"[hevc]", EcmaRegex::compile(u"\\[HEVC\\]", Case::insensitive)},
            {"[x264]", EcmaRegex::compile(u"\\[x264\\]", Case::insensitive)},
            {"[x265]", EcmaRegex::compile(u"\\[x265\\]", Case::insensitive)},
        }};
        for (const SquareTag &tag : squareTags) {
            if (containsIgnoringCase(text, tag.needs))
                EcmaRegex::removeAll(text, tag.pattern);
        }
    }
    if (TitleTagScans::mayHoldQualityWord(text))
        TitleTagScans::removeSpacedQuality(text);
    if (audio && containsAudioWord(text)) {
        static const QRegularExpression spacedAudio =
            EcmaRegex::compile(u"\\s+(DOLBY DIGITAL|DOLBY|DIGITAL|DOUBLE AUDIO)(\\s|$)", Case::insensitive);
        removeSpacedWord(text, spacedAudio);
    }
    // The spaced form takes the only quality word of most names.
    if (!TitleTagScans::mayHoldQualityWord(text))
        return;
    TitleTagScans::removeQualityWord(text);
    TitleTagScans::removeAttachedQuality(text);
}

void removeAttachedConfiguredSuffixes(QString &text, const QStringList &attachedSuffixes, const EdgeCharacters &ends)
{
    bool cut = true;
    while (cut && !text.isEmpty() && ends.mayMatch(std::as_const(text).back().unicode())) {
        cut = false;
        for (const QString &suffix : attachedSuffixes) {
            const qsizetype start = text.size() - suffix.size();
            if (start >= 1 && isAsciiAlnum(std::as_const(text)[start - 1].unicode()) && TextCase::equalsIgnoringCase(QStringView(text).sliced(start), suffix)) {
                text = TextSpaces::trimmedEnd(text.first(start));
                cut = true;
                break;
            }
        }
    }
}

bool hasOuterTrimSpace(QStringView text)
{
    return !text.isEmpty()
        && (TextSpaces::isTrimSpace(text.front().unicode()) || TextSpaces::isTrimSpace(text.back().unicode()));
}

// Form 1 or 2 of a configured suffix: the first match removed and the result trimmed, when that changes
// the text (also when only the trimming does).
template<typename RemoveFirstMatch>
bool applySuffixForm(QString &text, RemoveFirstMatch removeFirstMatch)
{
    QString candidate = text;
    removeFirstMatch(candidate);
    candidate = TextSpaces::trimmed(candidate);
    if (candidate == text)
        return false;
    text = std::move(candidate);
    return true;
}

// What every configured suffix looks at first, the same for all of them until one cuts.
struct TextEnd {
    bool untrimmed;
    // The text without its trailing blanks.
    QStringView body;
    bool endsWithBracket;

    explicit TextEnd(const QString &text)
        : untrimmed(hasOuterTrimSpace(text)),
          body(QStringView(text).first(TextSpaces::endWithoutPatternSpaces(text, text.size()))),
          endsWithBracket(!body.isEmpty() && (body.back() == u')' || body.back() == u']' || body.back() == u'}'))
    {
    }
};

bool removeOneConfiguredSuffix(QString &text, const CompiledSuffix &suffix, const TextEnd &end)
{
    const auto bracketForm = [&suffix](QString &candidate) {
        if (suffix.scannable)
            TitleTagScans::removeBracketedSuffix(candidate, suffix.raw);
        else
            EcmaRegex::removeFirst(candidate, suffix.bracketPattern);
    };
    if ((end.untrimmed || end.endsWithBracket) && applySuffixForm(text, bracketForm))
        return true;
    const bool endsWithSuffix = suffix.ascii ? TextCase::endsWithIgnoringCase(end.body, suffix.raw)
                                             : end.body.endsWith(suffix.raw, Qt::CaseInsensitive);
    const auto separatorForm = [&suffix](QString &candidate) {
        if (suffix.scannable)
            TitleTagScans::removeSeparatedSuffix(candidate, suffix.raw);
        else
            EcmaRegex::removeFirst(candidate, suffix.separatorPattern);
    };
    if ((end.untrimmed || endsWithSuffix) && applySuffixForm(text, separatorForm))
        return true;
    if (TextCase::endsWithIgnoringCase(text, suffix.raw)) {
        text.chop(suffix.raw.size());
        return true;
    }
    return false;
}

// Whether no suffix can match: each form needs blanks around the text, a closing bracket or the suffix's
// last character at its end.
bool endsWithNoSuffix(const QString &text, const TextEnd &end, const EdgeCharacters &ends)
{
    return !end.untrimmed && !end.endsWithBracket && !end.body.isEmpty() && !ends.mayMatch(end.body.back().unicode())
        && !ends.mayMatch(text.back().unicode());
}

void removeConfiguredSuffixes(QString &text, const std::vector<CompiledSuffix> &suffixes, const EdgeCharacters &ends)
{
    text = TextSpaces::trimmedEnd(text);
    bool cut = true;
    while (cut && !text.isEmpty()) {
        cut = false;
        const TextEnd end(text);
        if (endsWithNoSuffix(text, end, ends))
            break;
        for (const CompiledSuffix &suffix : suffixes) {
            if (removeOneConfiguredSuffix(text, suffix, end)) {
                removeTrailingDecorators(text);
                cut = true;
                break;
            }
        }
    }
    text = TextSpaces::trimmed(text);
}

SharedTitleMemo<QString, ChannelCleanRules> &channelTitleMemo()
{
    // Never destroyed: a pool worker may still clean a title while the program exits.
    static auto *const memo = new SharedTitleMemo<QString, ChannelCleanRules>(kChannelTitleMemoCapacity);
    return *memo;
}

// The cleaning of a name already trimmed, repaired and folded.
QString cleanFoldedName(QString text, const ChannelCleanRules &rules)
{
    const std::shared_ptr<const CompiledCleanRules> compiled = compiledFor(rules);
    // Every step below only removes characters or puts blanks in, so these stay a superset of the text's.
    const NameCharacters characters(text);
    removeConfiguredPrefixes(text, rules.prefixes(), compiled->prefixStarts);
    if (!rules.prefixesConfigured())
        removeLegacyPrefixes(text, characters);
    if (characters.hasAny(NameCharacters::openingParenthesis) && text.contains(u".(S)"))
        text.replace(QStringLiteral(".(S)"), QStringLiteral(" "));
    removeSpamAndResolutions(text, characters);
    if (!rules.suffixesConfigured())
        removeLegacySuffixes(text, characters);
    removeAttachedConfiguredSuffixes(text, compiled->attachedSuffixes, compiled->attachedSuffixEnds);
    removeConfiguredSuffixes(text, compiled->compiledSuffixes, compiled->suffixEnds);
    StringCleanerHelpers::removeTrailingSeparators(text);
    removeTrailingPlus(text);
    return TextSpaces::collapsed(text);
}

} // namespace

QString StringCleaner::cleanChannelTitle(const QString &rawName)
{
    return cleanChannelTitle(rawName, *ChannelCleanRulesFactory::instance().currentRules());
}

QString StringCleaner::cleanChannelTitle(const QString &rawName, const ChannelCleanRules &rules)
{
    return cleanFoldedName(foldStylizedLetters(fixEncoding(TextSpaces::trimmed(rawName))), rules);
}

StringCleaner::RepairedChannelName StringCleaner::repairAndCleanChannelName(const QString &rawName,
                                                                           const ChannelCleanRules &rules)
{
    QString repaired = fixEncoding(rawName);
    const QString trimmed = TextSpaces::trimmed(repaired);
    // A repair that left a trimmed name as it was leaves it so a second time. A name encoded twice is
    // repairable again once repaired, and trimming may make a name repairable: those are repaired anew.
    const bool settled = repaired.constData() == rawName.constData() && trimmed.size() == repaired.size();
    QString title = cleanFoldedName(foldStylizedLetters(settled ? trimmed : fixEncoding(trimmed)), rules);
    return {std::move(repaired), std::move(title)};
}

QString StringCleaner::resolveTitle(const QString &group, const QString &rawTitle, const ResolveTitleOptions &options)
{
    const std::shared_ptr<const ChannelCleanRules> currentRules =
        options.rules ? nullptr : ChannelCleanRulesFactory::instance().currentRules();
    const ChannelCleanRules &rules = options.rules ? *options.rules : *currentRules;
    if (!rules.cleanPlaylistNames())
        return fixEncoding(TextSpaces::trimmed(rawTitle));
    if (options.tmdbTitle) {
        const QString tmdbTitle = TextSpaces::trimmed(*options.tmdbTitle);
        if (!tmdbTitle.isEmpty())
            return tmdbTitle;
    }

    // Display titles have a memo of their own, which every thread shares.
    if (!options.isChannel)
        return cleanDisplayTitle(rawTitle, group);
    return channelTitleMemo().title(rules, rawTitle, [&] { return cleanChannelTitle(rawTitle, rules); });
}
