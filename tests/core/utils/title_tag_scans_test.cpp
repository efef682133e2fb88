// Each scan must remove exactly what its pattern removes. The patterns are compiled here as the
// reference and both are run over hand-picked names and over many names put together from the pieces
// that make the patterns hesitate: quality words in every case, blanks of several kinds, brackets,
// separators, word characters and letters that fold to ASCII only outside ECMAScript.
#include "core/utils/ecma_regex.h"
#include "core/utils/title_tag_scans.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using EcmaRegex::Case;

namespace {

using Scan = std::function<bool(QString &)>;
using Reference = std::function<void(QString &)>;

// Both functions edit the text in place. The scan also returns whether it changed anything; the
// reference returns nothing, so the comparison works that out itself.
struct ScanCase {
    const char *name;
    Scan scan;
    Reference reference;
};

// The lambda holds its own copy of the compiled expression, so the pattern is compiled once per
// case and outlives this call.
Reference removeFirstOf(const char16_t *pattern, Case matching)
{
    const QRegularExpression expression = EcmaRegex::compile(pattern, matching);
    return [expression](QString &text) { EcmaRegex::removeFirst(text, expression); };
}

Reference removeAllOf(const char16_t *pattern)
{
    const QRegularExpression expression = EcmaRegex::compile(pattern, Case::insensitive);
    return [expression](QString &text) { EcmaRegex::removeAll(text, expression); };
}

std::vector<ScanCase> scanCases()
{
    // Each case runs alone on the raw name, so the order here is no cleaning order. Letter case is
    // part of each rule: the first three codes match in any case, the next three in capitals only.
    // "|fr|TF1" therefore loses its code to the first scan but not to the spaced pipe one.
    return {
        {"pipe wrapped code", TitleTagScans::removePipeWrappedCode, removeFirstOf(u"^\\|[A-Z]{2,4}\\|\\s*", Case::insensitive)},
        {"pipe ended code", TitleTagScans::removePipeEndedCode, removeFirstOf(u"^[A-Z]{2,4}\\|\\s*", Case::insensitive)},
        {"dashed code", TitleTagScans::removeDashedCode, removeFirstOf(u"^[A-Z]{2,4}\\s*-\\s+", Case::insensitive)},
        {"spaced pipe wrapped code", TitleTagScans::removeSpacedPipeWrappedCode,
         removeFirstOf(u"^\\|\\s*[A-Z]{2}\\s*\\|\\s*", Case::sensitive)},
        {"region code", TitleTagScans::removeRegionCode,
         removeFirstOf(u"^[A-Z]{2}(?:-[A-Z]{2,3})?\\s*\\|\\s*", Case::sensitive)},
        {"french marker", TitleTagScans::removeFrenchMarker, removeFirstOf(u"^FR\\s+(?=[A-Z])", Case::sensitive)},
        {"bracketed quality", TitleTagScans::removeBracketedQuality,
         removeAllOf(u"[\\(\\[\\{]\\s*(SD|HD|FHD|UHD|4K|8K|HEVC)\\s*[\\)\\]\\}]")},
        {"spaced quality", TitleTagScans::removeSpacedQuality,
         [expression = EcmaRegex::compile(u"\\s+(SD|HD|FHD|UHD|4K|8K)(\\s|$)", Case::insensitive)](QString &text) {
             // The match takes the blank behind the word with it, so one plain blank is put back
             // unless the text ended there: "TF1 HD 1" becomes "TF1 1". That blank is then used up
             // for the next match: with a single blank between HD and SD, SD stays, while "TF1 HD
             // SD" loses both and ends in a blank.
             EcmaRegex::replaceEach(text, expression, [](QString &out, const QRegularExpressionMatch &match) {
                 if (match.capturedLength(2) > 0)
                     out.append(u' ');
             });
         }},
        {"quality word", TitleTagScans::removeQualityWord, removeAllOf(u"\\b(SD|HD|FHD|UHD|4K|8K)\\b")},
        {"attached quality", TitleTagScans::removeAttachedQuality,
         [expression = EcmaRegex::compile(u"([a-zA-Z0-9])(HDR|UHD|4K|8K|HEVC|FHD|BKP)(?=$|[\\s\\(\\[\\{])",
                                          Case::insensitive)](QString &text) {
             // Group 1 is the letter or digit before the word and must survive: "TF14K(VF)"
             // becomes "TF1(VF)", with the bracket only looked at, not taken. Plain HD and SD are
             // not among these words, so "TF1HD" stays as it is.
             EcmaRegex::replaceAllWithGroup(text, expression, 1);
         }},
    };
}

// Suffix scans, against the patterns built from the escaped suffix as the configured rules build them.
std::vector<ScanCase> suffixScanCases(const QString &suffix)
{
    // Without escaping, the dot of "H.265" would match any character and the brackets of "(VIP)"
    // would form a group.
    const QString escaped = EcmaRegex::escape(suffix);
    // The brackets need not be of the same kind, and separators before them go too: with the
    // suffix HD, "TF1 - (HD) " becomes "TF1".
    const QRegularExpression bracket = EcmaRegex::compile(
        QStringLiteral("[\\s\\-\\|/]*[\\(\\[\\{]\\s*") + escaped + QStringLiteral("\\s*[\\)\\]\\}]\\s*$"), Case::insensitive);
    // At least one separator must stand before the suffix, so "TF1HD" is left alone here.
    const QRegularExpression separator =
        EcmaRegex::compile(QStringLiteral("[\\s\\-\\|/]+\\s*") + escaped + QStringLiteral("\\s*$"), Case::insensitive);
    // The suffix is captured by copy because the returned cases outlive the parameter.
    return {
        {"bracketed suffix", [suffix](QString &text) { return TitleTagScans::removeBracketedSuffix(text, suffix); },
         [bracket](QString &text) { EcmaRegex::removeFirst(text, bracket); }},
        {"separated suffix", [suffix](QString &text) { return TitleTagScans::removeSeparatedSuffix(text, suffix); },
         [separator](QString &text) { EcmaRegex::removeFirst(text, separator); }},
    };
}

// Most of these sit on the edge of a pattern: "FR-BEL| RTL" has the longest region allowed and
// "FR-BELG| RTL" one letter more, "UK -BBC" lacks the blank behind the dash, and "FR " has no
// capital following.
const QStringList kHandPicked = {
    QString(), QStringLiteral("HD"), QStringLiteral("|FR| TF1"), QStringLiteral("|fr|TF1"), QStringLiteral("|FRANCE| TF1"),
    QStringLiteral("FR| TF1"), QStringLiteral("FRANC| TF1"), QStringLiteral("UK - BBC"), QStringLiteral("UK -BBC"),
    QStringLiteral("UK-  BBC"), QStringLiteral("| FR | TF1"), QStringLiteral("|FR |x"), QStringLiteral("FR-BE | RTL"),
    QStringLiteral("FR-BEL| RTL"), QStringLiteral("FR-BELG| RTL"), QStringLiteral("FR-B | RTL"), QStringLiteral("FR TF1"),
    QStringLiteral("FR  tf1"), QStringLiteral("FR "), QStringLiteral("TF1 (HD)"), QStringLiteral("TF1 ( fhd ) [4k]"),
    QStringLiteral("TF1 (HDR)"), QStringLiteral("TF1 HD 1"), QStringLiteral("TF1 HD  SD"), QStringLiteral("TF1\u00A0HD\u2003SD"),
    QStringLiteral("TF1 HDR"), QStringLiteral("TF1HD"), QStringLiteral("_HD_"), QStringLiteral("HD-SD"),
    QStringLiteral("AFHDR"), QStringLiteral("TF14K(VF)"), QStringLiteral("M6HEVC [x]"), QStringLiteral("Sport 1BKP"),
    QStringLiteral("\u212Aids 4\u212A"), QStringLiteral("Émission ſD H\u0130"), QStringLiteral("Canal+ HD\tHD\n"),
};

// Names made of pieces chosen by a fixed seed, so a failure reproduces.
QStringList generatedNames(int count)
{
    // Pieces are joined with nothing between them, so blanks and brackets come only from the list.
    // FR, BE and | give the four-letter code "FRBE|", still within the limit, while FR, BEL and |
    // give five letters, one too many.
    const QStringList pieces = {
        QStringLiteral("HD"), QStringLiteral("hd"), QStringLiteral("Hd"), QStringLiteral("FHD"), QStringLiteral("SD"),
        QStringLiteral("UHD"), QStringLiteral("4K"), QStringLiteral("8k"), QStringLiteral("HEVC"), QStringLiteral("HDR"),
        QStringLiteral("BKP"), QStringLiteral("FR"), QStringLiteral("fr"), QStringLiteral("BE"), QStringLiteral("BEL"),
        QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("_"), QStringLiteral(" "),
        QStringLiteral("  "), QStringLiteral("\u00A0"), QStringLiteral("\t"), QStringLiteral("\u2028"), QStringLiteral("\u0085"),
        QStringLiteral("("), QStringLiteral("["), QStringLiteral("{"), QStringLiteral(")"), QStringLiteral("]"),
        QStringLiteral("}"), QStringLiteral("|"), QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(":"),
        QStringLiteral("."), QStringLiteral("é"), QStringLiteral("\u212A"), QStringLiteral("\u017F"), QStringLiteral("😀"),
        QStringLiteral("H.265"), QStringLiteral("DOLBY DIGITAL"),
    };
    // The engine starts afresh on each call, so a shorter list is the beginning of a longer one.
    // Adding or moving a piece changes the generated names.
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<int> length(1, 8);
    std::uniform_int_distribution<qsizetype> piece(0, pieces.size() - 1);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int n = length(random); n > 0; --n)
            name += pieces[piece(random)];
        names.append(name);
    }
    return names;
}

// A failed ASSERT leaves only this function, so it stops at the first difference while the caller
// carries on, for instance with the next suffix.
void expectSameAsReference(const std::vector<ScanCase> &cases, const QStringList &names)
{
    for (const ScanCase &c : cases) {
        for (const QString &name : names) {
            QString scanned = name;
            QString expected = name;
            const bool changed = c.scan(scanned);
            c.reference(expected);
            ASSERT_EQ(scanned.toStdString(), expected.toStdString()) << c.name << " on \"" << name.toStdString() << '"';
            // The return value must be exact both ways: true for an unchanged name fails just like
            // false for a changed one.
            ASSERT_EQ(changed, expected != name) << c.name << " on \"" << name.toStdString() << '"';
        }
    }
}

} // namespace

TEST(TitleTagScans, RemoveWhatTheirPatternsRemove)
{
    expectSameAsReference(scanCases(), kHandPicked + generatedNames(40000));
}

TEST(TitleTagScans, SuffixScansRemoveWhatTheirPatternsRemove)
{
    // The last three begin with a separator or a blank, which the separator run before the suffix
    // can swallow and must then give back. With "-HD", "M6 -HD" is cut to "M6", but "M6-HD" stays,
    // since its only dash belongs to the suffix.
    const QStringList suffixes = {QStringLiteral("HD"), QStringLiteral("H.265"), QStringLiteral("DOLBY DIGITAL"),
                                  QStringLiteral("(VIP)"), QStringLiteral("-HD"), QStringLiteral("/ 4k"),
                                  QStringLiteral(" x")};
    QStringList names = kHandPicked + generatedNames(15000);
    for (const QString &suffix : suffixes) {
        SCOPED_TRACE(suffix.toStdString());
        // Names that end with the suffix in the shapes the patterns look for, among the generated ones.
        QStringList withSuffix = names;
        // The step of three makes i alternate between even and odd, so both spellings of the
        // suffix occur. The tail is up to two units of another name: a blank there still allows a
        // match, a letter forbids it. For HD, i = 3 gives "|fr|TF1hdTF". The length is capped
        // because first() must not ask for more than the name holds.
        for (qsizetype i = 0; i < names.size(); i += 3)
            withSuffix.append(names[i] + (i % 2 ? suffix.toLower() : suffix) + names[(i * 7) % names.size()].first(
                                  std::min<qsizetype>(2, names[(i * 7) % names.size()].size())));
        // Another third of the names gets the bracketed shape, with blanks inside and behind the
        // bracket: "HD" becomes "HD(HD ) ".
        for (qsizetype i = 1; i < names.size(); i += 3)
            withSuffix.append(names[i] + u'(' + suffix + QStringLiteral(" ) "));
        expectSameAsReference(suffixScanCases(suffix), withSuffix);
    }
}

// The quick test may say "may" where no scan cuts, but never "no" where one does; names of every length
// go through both its vector and its one-by-one parts.
TEST(TitleTagScans, QualityWordTestPassesEveryNameAQualityScanCuts)
{
    const std::vector<Scan> qualityScans = {TitleTagScans::removeBracketedQuality, TitleTagScans::removeSpacedQuality,
                                            TitleTagScans::removeQualityWord, TitleTagScans::removeAttachedQuality};
    for (const QString &name : kHandPicked + generatedNames(40000)) {
        for (const Scan &scan : qualityScans) {
            // The scan cuts a copy, because the quick test has to be asked about the name as it
            // was before the cut.
            QString scanned = name;
            if (scan(scanned))
                ASSERT_TRUE(TitleTagScans::mayHoldQualityWord(name)) << '"' << name.toStdString() << '"';
        }
    }
    // A test that always answered "may" would pass the loop above; these rows rule that out. Split
    // letters such as "H-D" and the number 1080p must not count.
    for (const char *name : {"", "H", "Musique Planète 0", "Arte DOLBY DIGITAL", "Sky Sports Main Event 24/7 (1080p)",
                             "H-D S_D 4 K"})
        EXPECT_FALSE(TitleTagScans::mayHoldQualityWord(QString::fromUtf8(name))) << name;
    // The last two rows are answered "may" although none of the four scans cuts them: hevc and bkp
    // stand behind a blank, without brackets. In the long row the word comes at the very end, and
    // the same name without it is refused above.
    for (const char *name : {"hd", "TF1 4k", "Sky Sports Main Event 24/7 (1080p) hevc", "Eurosport 2 bkp"})
        EXPECT_TRUE(TitleTagScans::mayHoldQualityWord(QString::fromUtf8(name))) << name;
}
