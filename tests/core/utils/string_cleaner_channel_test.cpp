#include "core/utils/channel_clean_rules.h"
#include "core/utils/string_cleaner.h"

#include "core/utils/text_case_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ChannelCleanRules storedRules(const QString &prefixes, const QString &suffixes)
{
    return ChannelCleanRules(true, true, true, ChannelCleanRules::parseRuleList(prefixes),
                             ChannelCleanRules::parseRuleList(suffixes));
}

void expectCleanedTitles(const std::vector<TextCase> &cases, const ChannelCleanRules &rules)
{
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle(QString::fromUtf8(c.raw), rules)), c.expected);
    }
}

} // namespace

TEST(StringCleanerRepair, FixEncodingUndoesOneLatin1Pass)
{
    const std::vector<TextCase> cases = {
        {"TÃ©lÃ©", "Télé"},
        {"Télé", "Télé"},       // genuine Latin-1 stays
        {"Ãx", "Ãx"},           // not valid UTF-8 once read back as bytes
        {"Чемпионат", "Чемпионат"}, // characters above U+00FF
        {"TF1", "TF1"},
        {"", ""},
        {"MÃ¶tley ï¿½", "Mötley �"}, // an encoded U+FFFD is valid UTF-8 as a whole
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::fixEncoding(QString::fromUtf8(c.raw))), c.expected);
    }
}

// The parser keeps the repaired name and its title; repairing once must give what repairing before and
// inside the cleaning gives, also where the second repair still changes something.
TEST(StringCleanerRepair, RepairAndCleanGiveTheRepairedNameAndItsTitle)
{
    struct Case {
        QString raw;
        const char *repaired;
        const char *title;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("TF1 HD"), "TF1 HD", "TF1"},
        {QString::fromUtf8("Télé 7 HD"), "Télé 7 HD", "Télé 7"},
        {QString::fromUtf8("TÃ©lÃ© 7 HD"), "Télé 7 HD", "Télé 7"},
        // Encoded twice: the cleaning's own repair undoes the second pass.
        {QString::fromUtf8("TÃ\u0083Â©lÃ\u0083Â© HD"), "TÃ©lÃ© HD", "Télé"},
        // Repairable only once the blank after it is trimmed.
        {QString::fromUtf8("TÃ©lÃ©\u0085"), "TÃ©lÃ©\u0085", "Télé"},
        {QString::fromUtf8("TÃ©lÃ©\u00A0"), "TÃ©lÃ©\u00A0", "Télé"},
        {QString::fromUtf8("ᴛꜰ1 ʜᴅ"), "ᴛꜰ1 ʜᴅ", "TF1"},
        {QString(), "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(utf8(c.raw));
        const StringCleaner::RepairedChannelName result =
            StringCleaner::repairAndCleanChannelName(c.raw, ChannelCleanRules::defaults());
        EXPECT_EQ(utf8(result.repaired), c.repaired);
        EXPECT_EQ(utf8(result.title), c.title);
    }
}

TEST(StringCleanerRepair, FoldStylizedLettersMapsTheTableOnly)
{
    EXPECT_EQ(utf8(StringCleaner::foldStylizedLetters(QString::fromUtf8("ᴛꜰ1 ʜᴅ"))), "TF1 HD");
    EXPECT_EQ(utf8(StringCleaner::foldStylizedLetters(QString::fromUtf8("ᶜᶠˢˣʸᶻ ᵃᵇ ⁴⁺"))), "CFSXYZ ab 4+");
    // Superscript one, two and three are not in the table.
    EXPECT_EQ(utf8(StringCleaner::foldStylizedLetters(QString::fromUtf8("M6 ¹²³ 😀"))), "M6 ¹²³ 😀");
}

TEST(StringCleanerChannel, DefaultRulesCleanPrefixesAndQualityTags)
{
    const std::vector<TextCase> cases = {
        {"FR| TF1 HD", "TF1"},
        {"|FR| M6 FHD (1080p)", "M6"},
        {"EU| EUROSPORT 1 FHD.(S)", "EUROSPORT 1"},
        {"DE| ZDF H.265", "ZDF"},
        {"CANAL+ 4K [VF]", "CANAL+"},
        {"TF1HD", "TF1"},
        {"RMC Sport 1BKP", "RMC Sport 1"},
        {"RMC Sport 1 BKP", "RMC Sport 1 BKP"},
        {"FR - France 2 (Résolution Exclusive)", "France 2"},
        {"FR TF1 HD", "TF1"},
        {"FR: TF1 | HD", "FR: TF1"},
        {"TÃ©lÃ© 7 HD", "Télé 7"},
        {"ᴛꜰ1 ʜᴅ", "TF1"},
        {"FR| |EN| TF1", "TF1"},
        {"  BBC   One  ", "BBC One"},
        {"Arte +", "Arte"},
        {"Sky Sport - 720p", "Sky Sport"},
        {"beIN | 1080P", "beIN"},
        {"HBO [x265] [FR]", "HBO"},
        {"France 24 (DOUBLE AUDIO)", "France 24"},
        {"", ""},
        {"HD", ""},
    };
    expectCleanedTitles(cases, ChannelCleanRules::defaults());
}

// Removing a quality word in the middle of a name must not glue the words around it together.
TEST(StringCleanerChannel, QualityWordInsideANameLeavesOneBlank)
{
    const ChannelCleanRules &rules = ChannelCleanRules::defaults();
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("BEIN SPORTS HD 1", rules)), "BEIN SPORTS 1");
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("Canal+ DOLBY Cinema", rules)), "Canal+ Cinema");
}

// The audio words are looked for eight characters at a time: one is found at every place of a name, in
// any case, also past the last whole group of eight; a word that only starts like one stays.
TEST(StringCleanerChannel, AudioWordsInsideANameAreFoundWhereverTheyStand)
{
    const ChannelCleanRules &rules = ChannelCleanRules::defaults();
    for (int width = 1; width <= 18; ++width) {
        const QString lead(width, u'a');
        SCOPED_TRACE(width);
        EXPECT_EQ(StringCleaner::cleanChannelTitle(lead + QStringLiteral(" dOlBy Cinema"), rules), lead + QStringLiteral(" Cinema"));
        EXPECT_EQ(StringCleaner::cleanChannelTitle(lead + QStringLiteral(" Digital Radio"), rules), lead + QStringLiteral(" Radio"));
        EXPECT_EQ(StringCleaner::cleanChannelTitle(lead + QStringLiteral(" Dodo Doubled"), rules), lead + QStringLiteral(" Dodo Doubled"));
        EXPECT_EQ(StringCleaner::cleanChannelTitle(lead + QStringLiteral(" (Double Audio) Kids"), rules), lead + QStringLiteral(" Kids"));
    }
}

TEST(StringCleanerChannel, StoredListsSwitchTheBuiltInFamiliesOff)
{
    const ChannelCleanRules rules = storedRules("UK:", "SD, HD");
    const std::vector<TextCase> cases = {
        {"UK: BBC One 4K HD", "BBC One 4K"},
        {"ITVHD", "ITV"},
        {"Channel 5 - hd", "Channel 5"},
        {"ITV1 (HD)", "ITV1"},
        {"FR| TF1", "FR| TF1"},
        {"Sky (Exclu VIP)", "Sky"},
    };
    expectCleanedTitles(cases, rules);
}

// Prefixes compare in any case, also where a character outside ASCII folds to an ASCII one (the Kelvin
// sign to "k").
TEST(StringCleanerChannel, StoredPrefixesMatchInAnyCase)
{
    const ChannelCleanRules rules = storedRules(QString::fromUtf8("UK:, éq|, \u212A|"), QString());
    const std::vector<TextCase> cases = {
        {"uk: BBC One", "BBC One"},
        {"ÉQ| Arte", "Arte"},
        {"k| Arte", "Arte"},
        {"Arte", "Arte"},
    };
    expectCleanedTitles(cases, rules);
}

TEST(StringCleanerChannel, AnEmptyStoredPrefixListRemovesNoPrefix)
{
    const ChannelCleanRules rules(true, true, false, {}, ChannelCleanRules::parseRuleList(ChannelCleanRules::kDefaultSuffixText));
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("DE| ZDF HD", rules)), "DE| ZDF");
}

TEST(StringCleanerChannel, ConfiguredSuffixesMatchLiterallyAndRepeatedly)
{
    const ChannelCleanRules rules = storedRules("", "H.265, HD, (VIP)");
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("ZDF H.265", rules)), "ZDF");
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("ZDF H2650", rules)), "ZDF H2650");
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("ZDFH.265", rules)), "ZDF");
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("ZDF HD / H.265", rules)), "ZDF");
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("Sky [(VIP)]", rules)), "Sky");
    EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle("M6 HD\u00A0", rules)), "M6");
}

TEST(StringCleanerResolveTitle, PrefersTmdbTitleAndHonoursTheSwitch)
{
    const ChannelCleanRules on = ChannelCleanRules::defaults();
    const ChannelCleanRules off(false, false, false, on.prefixes(), on.suffixes());

    EXPECT_EQ(utf8(StringCleaner::resolveTitle("Films", "Dune [4K]", {false, on, QStringLiteral("  Dune  ")})), "Dune");
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("", "FR| TF1 HD", {true, on, QStringLiteral("TF1 Séries")})), "TF1 Séries");
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("", " TÃ©lÃ© HD ", {true, off, QStringLiteral("Ignored")})), "Télé HD");
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("", "FR| TF1 HD", {true, on, QStringLiteral("  ")})), "TF1");
}

TEST(StringCleanerResolveTitle, MemoKeysOnGroupForItemsButNotForChannels)
{
    const ChannelCleanRules rules = ChannelCleanRules::defaults();
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("Netflix", "Netflix: The Crown", {false, rules, {}})), "The Crown");
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("Drama", "Netflix: The Crown", {false, rules, {}})), "Netflix: The Crown");
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("News", "FR| TF1 HD", {true, rules, {}})), "TF1");
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("Sports", "FR| TF1 HD", {true, rules, {}})), "TF1");

    // A new rule set empties the memo, so the same raw title is cleaned under the new rules.
    const ChannelCleanRules stored = storedRules("FR|", "");
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("News", "FR| TF1 HD", {true, stored, {}})), "TF1 HD");
    EXPECT_EQ(utf8(StringCleaner::resolveTitle("News", "FR| TF1 HD", {true, rules, {}})), "TF1");
}

// The names the fast paths of the cleaning were written for, with what each rule set makes of them:
// emoji and other scripts pass through, stylised letters fold, bracketed, spaced and attached quality
// words go, and the country codes go only in their recognised shapes.
TEST(StringCleanerChannel, NamesKeepTheirCleanedFormUnderBothRuleSets)
{
    struct Row {
        const char *raw;
        const char *withDefaults;
        const char *withStoredLists;
    };
    const std::vector<Row> rows = {
        {"🔥 VIP CINEMA HD", "🔥 VIP CINEMA", "🔥 VIP CINEMA"},
        {"⚽ SPORT 24/7 FHD", "⚽ SPORT 24/7", "⚽ SPORT 24/7 F"},
        {"FR| 📺 TF1 (HD) 😀", "📺 TF1 😀", "📺 TF1 (HD) 😀"},
        {"ᴛꜰ1 ꜱᴇʀɪᴇꜱ ʜᴅ", "TF1 SERIES", "TF1 SERIES"},
        {"ᶜᴀɴᴀʟ⁺ 4K", "CANAL+", "CANAL+"},
        {"TF1 [ hevc ]", "TF1", "TF1"},
        {"TF1 (HD", "TF1 (", "TF1 ("},
        {"TF1 (HDR)", "TF1", "TF1"},
        {"TF1 ( 4K ) [8K]", "TF1", "TF1"},
        {"beIN Sports hd 2 sd", "beIN Sports 2", "beIN Sports hd 2"},
        {"M6 FHD+", "M6", "M6 FHD+"},
        {"M6 4K HDR", "M6", "M6"},
        {"Canal+HEVC", "Canal+", "Canal+"},
        {"ARTE_HD", "ARTE", "ARTE"},
        {"HD_ARTE", "HD_ARTE", "HD_ARTE"},
        {"HD-ARTE", "-ARTE", "HD-ARTE"},
        {"ARTE/HD", "ARTE", "ARTE"},
        {"AR| الجزيرة HD", "الجزيرة", "AR| الجزيرة"},
        {"RU| Россия 1 FHD", "Россия 1", "RU| Россия 1 F"},
        {"|AR| قناة 4K", "قناة", "|AR| قناة"},
        {"FR-BE | RTL TVI", "RTL TVI", "FR-BE | RTL TVI"},
        {"FR-BEL | La Une", "La Une", "FR-BEL | La Une"},
        {"FR-BELG | La Une", "FR-BELG | La Une", "FR-BELG | La Une"},
        {"UK -BBC Two", "BBC Two", "BBC Two"},
        {"FR tf1", "FR tf1", "FR tf1"},
        {"FR  M6", "M6", "FR M6"},
        {"| FR | France 3", "France 3", "| FR | France 3"},
        {"|FRANCE| France 4", "|FRANCE| France 4", "|FRANCE| France 4"},
        {"TÃ©lÃ© Monte Carlo HD", "Télé Monte Carlo", "Télé Monte Carlo"},
        {"Ciné+ Frisson 4K", "Ciné+ Frisson", "Ciné+ Frisson"},
        {"\u212Aids 4\u212A", "\u212Aids", "\u212Aids"},
        {" FHD ", "", "F"},
        {"TF1 ( HD )  ", "TF1", "TF1"},
        {"Sky Sports\u00A0HD", "Sky Sports", "Sky Sports"},
        {"Sky\u2003Sports HD", "Sky Sports", "Sky Sports"},
        {"TF1 DOLBY DIGITAL HD", "TF1", "TF1"},
        {"France 24 (DOLBY) [FR]", "France 24", "France 24 (DOLBY) [FR]"},
        {"M6 | HD | FHD", "M6 |", "M6 | HD | F"},
        {"NRJ 12 hd-", "NRJ 12", "NRJ 12 hd"},
        // Audio words hold no quality word, and a removal may join the letters of one.
        {"Arte DOLBY DIGITAL", "Arte", "Arte"},
        {"TF1 H(Exclu)D", "TF1", "TF1"},
        {"M6 - 720p", "M6", "M6"},
    };
    const ChannelCleanRules stored = storedRules(ChannelCleanRules::kDefaultPrefixText, ChannelCleanRules::kDefaultSuffixText);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.raw);
        const QString raw = QString::fromUtf8(row.raw);
        EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle(raw, ChannelCleanRules::defaults())), row.withDefaults);
        EXPECT_EQ(utf8(StringCleaner::cleanChannelTitle(raw, stored)), row.withStoredLists);
    }
}
