#include "core/search/search_words.h"

#include <gtest/gtest.h>

// The index stores the words `forEach` gives and the queries search for the words `of` gives: the two
// must split and fold alike, whatever the script.
TEST(SearchWordsTest, IndexAndQueriesSplitAndFoldAlike)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"L'Équipe", {"l", "equipe"}},
        {"AC/DC", {"ac", "dc"}},
        {"U.S. Open", {"u", "s", "open"}},
        {"TVP Łódź", {"tvp", "lodz"}},
        {"Straße", {"strasse"}},
        {"Æon Flux", {"aeon", "flux"}},
        {"#arte*", {"arte"}},
        {"Canal+ Sport-HD", {"canal", "sport", "hd"}},
        {"Первый канал", {"первыи", "канал"}},
        {"ΕΡΤ Ελληνικά", {"ερτ", "ελληνικα"}},
        {"NHK 総合", {"nhk", "総合"}},
        {"\"x\" OR NEAR(y)", {"x", "or", "near", "y"}},
        {" ,;- ", {}},
    };
    for (const auto &[typed, words] : cases) {
        const QString text = QString::fromUtf8(typed);
        const std::string shown = typed;
        EXPECT_EQ(SearchWords::of(text), words) << typed;
        QStringList indexed;
        SearchWords::forEach(text, [&](const QString &word, qsizetype begin, qsizetype end) {
            indexed << word;
            EXPECT_TRUE(begin >= 0 && begin < end && end <= text.size()) << shown;
        });
        EXPECT_EQ(indexed, words) << typed;
    }
}
