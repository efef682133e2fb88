/*
 * Runs one table of titles through each way of splitting text into search words and checks that
 * the results agree. Every row goes through of, typed, forEach and withJoinedForms, so a change to
 * the splitting or folding in one of them breaks the row that shows the difference.
 */
#include "core/search/search_words.h"

#include <gtest/gtest.h>

// The index stores the words `forEach` gives, titles are compared by `withJoinedForms` and queries are
// read by `typed`: they must split and fold alike, whatever the script, and a word joined by an
// apostrophe must meet the same word typed without it.
TEST(SearchWordsTest, IndexTitlesAndQueriesSplitAndFoldAlike)
{
    // words are the plain pieces, joined the extra forms made across an apostrophe, and typed what
    // a query yields, where a joined form replaces its pieces.
    struct Case {
        const char *text;
        QStringList words;
        QStringList joined;
        QStringList typed;
    };
    // An apostrophe joins only with a letter or digit on both sides: "it's 90's" gives its and
    // 90s, but the n in "rock 'n' roll" stays alone.
    const Case cases[] = {
        {"L'Équipe", {"l", "equipe"}, {"lequipe"}, {"lequipe"}},
        {"Ocean\u2019s Eleven", {"ocean", "s", "eleven"}, {"oceans"}, {"oceans", "eleven"}},
        {"Grey's Anatomy", {"grey", "s", "anatomy"}, {"greys"}, {"greys", "anatomy"}},
        {"Côte d'Azur", {"cote", "d", "azur"}, {"dazur"}, {"cote", "dazur"}},
        {"rock 'n' roll", {"rock", "n", "roll"}, {}, {"rock", "n", "roll"}},
        {"it's 90's", {"it", "s", "90", "s"}, {"its", "90s"}, {"its", "90s"}},
        {"AC/DC", {"ac", "dc"}, {}, {"ac", "dc"}},
        {"U.S. Open", {"u", "s", "open"}, {}, {"u", "s", "open"}},
        {"TVP Łódź", {"tvp", "lodz"}, {}, {"tvp", "lodz"}},
        {"Straße", {"strasse"}, {}, {"strasse"}},
        {"Æon Flux", {"aeon", "flux"}, {}, {"aeon", "flux"}},
        {"#arte*", {"arte"}, {}, {"arte"}},
        {"Canal+ Sport-HD", {"canal", "sport", "hd"}, {}, {"canal", "sport", "hd"}},
        {"Первый канал", {"первыи", "канал"}, {}, {"первыи", "канал"}},
        {"ΕΡΤ Ελληνικά", {"ερτ", "ελληνικα"}, {}, {"ερτ", "ελληνικα"}},
        {"NHK 総合", {"nhk", "総合"}, {}, {"nhk", "総合"}},
        {"\"x\" OR NEAR(y)", {"x", "or", "near", "y"}, {}, {"x", "or", "near", "y"}},
        {" ,;- ", {}, {}, {}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::string shown = c.text;
        EXPECT_EQ(SearchWords::of(text), c.words) << shown;
        QStringList typed;
        // Collects the pieces behind joined words. A word typed without a join has no parts, so
        // the list is empty exactly when the row has no joined forms.
        QStringList parts;
        for (const SearchWords::TypedWord &word : SearchWords::typed(text)) {
            typed << word.word;
            parts << word.parts;
        }
        EXPECT_EQ(typed, c.typed) << shown;
        // The parts of the joined words are the words of their runs.
        for (const QString &part : parts)
            EXPECT_TRUE(c.words.contains(part)) << shown;
        EXPECT_EQ(parts.isEmpty(), c.joined.isEmpty()) << shown;
        QStringList indexed;
        QStringList joined;
        SearchWords::forEach(text, [&](const QString &word, qsizetype begin, qsizetype end, SearchWords::Form form) {
            (form == SearchWords::Form::joined ? joined : indexed) << word;
            // The range is held against the original text, not the folded word, which can be
            // longer: "Straße" has 6 characters and folds to 7.
            EXPECT_TRUE(begin >= 0 && begin < end && end <= text.size()) << shown;
            EXPECT_TRUE(form == SearchWords::Form::word || !indexed.isEmpty()) << "a joined form follows a word: " << shown;
        });
        EXPECT_EQ(indexed, c.words) << shown;
        EXPECT_EQ(joined, c.joined) << shown;
        // Joined forms are added to the plain words and replace none: "Grey's Anatomy" gives 3 + 1
        // = 4.
        EXPECT_EQ(SearchWords::withJoinedForms(text).size(), c.words.size() + c.joined.size()) << shown;
        for (const QString &word : c.joined)
            EXPECT_TRUE(SearchWords::withJoinedForms(text).contains(word)) << shown;
    }
}
