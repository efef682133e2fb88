/*
 * Pins how StringCleaner rewrites titles, categories, groups, URLs and file names, mostly through
 * tables that pair a raw text with the exact result. Raw text is decoded from UTF-8 before the
 * call, and most results are compared as UTF-8 strings, so a failure prints readable text, with
 * SCOPED_TRACE naming the row. The tests share no fixture or state, so a row can be added without
 * touching the others. Many rows hold what must stay beside what must go, so loosening a rule
 * fails as surely as tightening it.
 */
#include "core/utils/string_cleaner.h"

#include "core/utils/text_case_table.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StringCleanerTitles, MovieTitlesLoseLanguageYearQualityAndEditionTags)
{
    // A final year goes after a blank or a closing bracket, but not after a dot, so "Avatar.2009"
    // stays whole. The rule cannot tell a year from a number that belongs to the name: "Blade
    // Runner 2049" loses its 2049, while the 4 of "Toy Story 4" stays. An unbracketed 1080p stays
    // too.
    const std::vector<TextCase> cases = {
        {"Le Parrain (1972) VOSTFR", "Le Parrain"},
        {"Dune [4K] (HDR) - VF", "Dune"},
        {"Matrix [Directors Cut]", "Matrix"},
        {"Toy Story 4 (EXTENDED) [DTS]", "Toy Story 4"},
        {"Blade Runner 2049", "Blade Runner"},
        {"Inception (2010) [MULTI] 1080p", "Inception 1080p"},
        {"Avatar.2009", "Avatar.2009"},
        {"Heat (Remake)2020 [WEB-DL]", "Heat (Remake)"},
        {"Heat (1995)2020", "Heat"},
        {"AmÃ©lie HD -", "Amélie"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::cleanMovieTitle(QString::fromUtf8(c.raw))), c.expected);
    }
}

TEST(StringCleanerTitles, DisplayTitlesDropSourcePrefixesAndTheCategoryWords)
{
    struct Case {
        const char *raw;
        const char *category;
        const char *expected;
    };
    // The category counts by whole words: "Drama" is cut from "Drama Queens" but not from
    // "Dramatic Tales". A title made of tags alone comes back untouched, outer blanks included,
    // instead of empty.
    const std::vector<Case> cases = {
        {"NF - Stranger Things (2016-2025) [EN]", "SERIES - NETFLIX", "Stranger Things"},
        {"Netflix: The Crown", "Netflix", "The Crown"},
        {"Breaking Bad SRS", "SRS - Drama", "Breaking Bad"},
        {"HD Batman", "", "Batman"},
        {"|FR| Lupin (MULTI SUB)", "Uncategorized", "Lupin"},
        {" [HD] (FR) ", "", " [HD] (FR) "},
        {"Drama Queens", "Drama", "Queens"},
        {"Dramatic Tales", "Drama", "Dramatic Tales"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::cleanDisplayTitle(QString::fromUtf8(c.raw), QString::fromUtf8(c.category))),
                  c.expected);
    }
}

TEST(StringCleanerTitles, CategoryNamesLoseLeadingPipeBlocksOnly)
{
    // Stacked blocks go one after the other, but a block behind the name stays, as |HD| does after
    // CINEMA.
    const std::vector<TextCase> cases = {
        {"FR| SPORTS", "SPORTS"},
        {"|EU| |FR| DOCS", "DOCS"},
        {"VOD - Action", "Action"},
        {"|FR| CINEMA |HD|", "CINEMA |HD|"},
        {"  Kids  Zone ", "Kids Zone"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::cleanCategoryName(QString::fromUtf8(c.raw))), c.expected);
    }
}

TEST(StringCleanerTitles, MergeKeysStripStackedTagsWhileDisplayNamesKeepDottedAndStylisedForms)
{
    // Keys keep their letter case, so "SPORTS [FHD]" and "Sports [FHD]" give two different keys. A
    // name that is nothing but a tag is kept, so "HD" does not become an empty key.
    const std::vector<TextCase> keys = {
        {"FR| SPORTS HD", "SPORTS"},
        {"SPORTS [FHD]", "SPORTS"},
        {"Sports [FHD]", "Sports"},
        {"CINÉMA - VOSTFR", "CINÉMA"},
        {"Kids | H.265", "Kids"},
        {"News U.H.D", "News"},
        {"ᴄɪɴᴇᴍᴀ ꜰʜᴅ", "CINEMA"},
        {"Sports FHD - VF", "Sports"},
        {"HD", "HD"},
    };
    for (const TextCase &c : keys) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::canonicalizeCategoryForMerge(QString::fromUtf8(c.raw))), c.expected);
    }
    using Family = StringCleaner::TrailingTagFamily;
    // The display family still strips stacked tags, but neither knows the dotted form nor folds
    // stylised letters; the same three names lose their tags as merge keys above.
    EXPECT_EQ(utf8(StringCleaner::stripCategoryTrailingTags("News U.H.D", Family::display)), "News U.H.D");
    EXPECT_EQ(utf8(StringCleaner::stripCategoryTrailingTags(QString::fromUtf8("ᴄɪɴᴇᴍᴀ ꜰʜᴅ"), Family::display)), "ᴄɪɴᴇᴍᴀ ꜰʜᴅ");
    EXPECT_EQ(utf8(StringCleaner::stripCategoryTrailingTags("Sports FHD - VF", Family::display)), "Sports");
}

TEST(StringCleanerTitles, GroupNames)
{
    const std::vector<TextCase> smart = {
        {"Sports (FR) FHD", "Sports"},
        {"Films FULL HD", "Films"},
        {"Docs [Résolution Exclusive]", "Docs"},
        {"Kids | HEVC", "Kids"},
        {"Séries H.264 -", "Séries"},
    };
    for (const TextCase &c : smart) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::normalizeGroup(QString::fromUtf8(c.raw))), c.expected);
    }
    // A null and an empty name both get the fallback group. With false as second argument, blanks
    // give an empty name, and only the encoding and the ends are repaired: HD stays.
    EXPECT_EQ(utf8(StringCleaner::normalizeGroup(QString())), "Uncategorized");
    EXPECT_EQ(utf8(StringCleaner::normalizeGroup("")), "Uncategorized");
    EXPECT_EQ(utf8(StringCleaner::normalizeGroup("   ", false)), "");
    EXPECT_EQ(utf8(StringCleaner::normalizeGroup(QString::fromUtf8(" SÃ©ries HD "), false)), "Séries HD");
}

TEST(StringCleanerTitles, DecorativeSeparatorRows)
{
    for (const char *row : {"####### SPORTS #######", "=====", "---- FR ----", "▓▓ FRANCE ▓▓", "- - - - -", "VIP *****"}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(StringCleaner::isDecorativeSeparator(QString::fromUtf8(row)));
    }
    // Near misses: three stars alone are too few where five equals signs suffice, and one block
    // mark on each side of a name is too few where two suffice.
    for (const char *name : {"***", "TF1", "", "   ", "A-B-C", "▓ TF1 ▓"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(StringCleaner::isDecorativeSeparator(QString::fromUtf8(name)));
    }
}

TEST(StringCleanerTitles, UrlsLoseEveryBlank)
{
    EXPECT_EQ(utf8(StringCleaner::cleanUrl(QString::fromUtf8(" http://host.tv/ get.php?u=a\u00A0b\n "))),
              "http://host.tv/get.php?u=ab");
}

TEST(StringCleanerTitles, FileNamesAreSafeAndShort)
{
    // The last literal is split because a hex escape takes every hex digit that follows: unsplit,
    // the "c" of "control" would join the \x01.
    const std::vector<TextCase> cases = {
        {"Le Parrain: Partie 2 / Version *FR*?", "Le Parrain Partie 2 Version FR"},
        {"...", "untitled"},
        {"Film. . ", "Film"},
        {"", "untitled"},
        {"Tab\tand\x01" "control", "Tabandcontrol"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::sanitizeFileName(QString::fromUtf8(c.raw))), c.expected);
    }
    // 130 characters are cut to the first 120. In the second title the cut falls just behind the
    // blank, at character 120, so trimming must come after cutting to leave 119.
    const QString longTitle = QString(125, u'a') + QStringLiteral(" bcde");
    EXPECT_EQ(StringCleaner::sanitizeFileName(longTitle), QString(120, u'a'));
    const QString cutAtBlank = QString(119, u'a') + QStringLiteral(" bcdefghij");
    EXPECT_EQ(StringCleaner::sanitizeFileName(cutAtBlank), QString(119, u'a'));
}

// Windows refuses device names as file names, with or without an extension.
TEST(StringCleanerTitles, FileNamesNeverNameAWindowsDevice)
{
    // Only the whole part before the first dot counts, so "Console" and "Aux Frontières" stay.
    // "NUL " shows that the trimmed name is the one tested.
    const std::vector<TextCase> cases = {
        {"Aux", "_Aux"}, {"con", "_con"}, {"Con.Air", "_Con.Air"}, {"NUL ", "_NUL"}, {"COM1", "_COM1"},
        {"lpt9.part", "_lpt9.part"}, {"COM0", "COM0"}, {"Console", "Console"}, {"Aux Frontières", "Aux Frontières"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(utf8(StringCleaner::sanitizeFileName(QString::fromUtf8(c.raw))), c.expected);
    }
}
