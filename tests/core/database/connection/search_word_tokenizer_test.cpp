/*
 * Puts titles through the tokenizer in an in-memory FTS5 table and compares the result with what
 * SearchWords reports for the same text. index() stores one title, reads its terms back through a
 * vocabulary table and has highlight() bracket a searched word. The term list checks the words
 * themselves, and the brackets check the offsets handed to FTS5.
 */
#include "core/database/connection/search_word_tokenizer.h"
#include "core/search/search_words.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// A full-text table on the tokenizer, in memory.
class SearchWordTokenizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        // The tokenizer is registered on this connection before the table that names it is
        // created, since FTS5 looks the name up at that moment.
        SearchWordTokenizer::install(m_db);
        run("CREATE VIRTUAL TABLE titles USING fts5(title, tokenize='orvik_words')");
        // The 'instance' form has one row for each occurrence, so a word that stands twice in a
        // title is listed twice.
        run("CREATE VIRTUAL TABLE title_words USING fts5vocab(titles, 'instance')");
    }
    void TearDown() override { sqlite3_close(m_db); }

    void run(const char *sql) { ASSERT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db); }

    // The words stored for `title`, sorted, and the title with the places of `word` marked.
    std::pair<QStringList, QString> index(const QByteArray &text, const QString &word)
    {
        // One title at a time: the terms read below then belong to this text alone, and rowid 1 is
        // free again.
        run("DELETE FROM titles");
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT INTO titles(rowid, title) VALUES (1, ?)", -1, &statement, nullptr);
        // The length is passed in bytes, so malformed UTF-8 reaches the tokenizer as it stands.
        sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        QStringList words;
        sqlite3_prepare_v2(m_db, "SELECT term FROM title_words", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            words.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
        words.sort();
        QString marked;
        // The quotes make the word an FTS5 string instead of query syntax. With no match, as for "
        // ,;- ", no row comes back and the marked title stays empty.
        const QByteArray query = ('"' + word + '"').toUtf8();
        sqlite3_prepare_v2(m_db, "SELECT highlight(titles, 0, '[', ']') FROM titles WHERE titles MATCH ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, query.constData(), int(query.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            marked = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return {words, marked};
    }

    sqlite3 *m_db = nullptr;
};

} // namespace

// Titles without apostrophes take a shorter road than the others, which the malformed ones take too:
// both store the words that SearchWords finds, at the places where they stand in the title.
TEST_F(SearchWordTokenizerTest, StoresTheWordsSearchFindsAtTheirPlaces)
{
    struct Case {
        const char *title;
        const char *word;
        const char *marked;
    };
    // Offsets count bytes of the title, not of the stored word: in "TVP Łódź 4K" the word lodz has
    // 4 bytes, but its place runs over 7, from byte 4 up to 11.
    const Case cases[] = {
        {"FR| TF1 HD", "tf1", "FR| [TF1] HD"},
        {"  Canal+ Sport-HD ", "sport", "  Canal+ [Sport]-HD "},
        {"AC/DC Live 1991", "dc", "AC/[DC] Live 1991"},
        {"#arte*", "arte", "#[arte]*"},
        {"x_y.z", "z", "x_y.[z]"},
        {"Grey's Anatomy", "anatomy", "Grey's [Anatomy]"},
        {"Café Crème Live", "live", "Café Crème [Live]"},
        {"Ocean`s Eleven", "eleven", "Ocean`s [Eleven]"},
        {"TVP Łódź 4K", "lodz", "TVP [Łódź] 4K"},
        {" ,;- ", "a", ""},
        {"RU - Le Voyage FHD ᴴᴰ MULTI", "multi", "RU - Le Voyage FHD ᴴᴰ [MULTI]"},
        {"Cœur|Ïle_Straße", "strasse", "Cœur|Ïle_[Straße]"},
        {"Ǆemal ½ Ⅻ Zone", "zone", "Ǆemal ½ Ⅻ [Zone]"},
        {"한국 TV", "tv", "한국 [TV]"},
        {"𠀀𠀁 🎬 Film", "film", "𠀀𠀁 🎬 [Film]"},
        {"L’Équipe 21", "equipe", "L’[Équipe] 21"},
        {"Tom\xCA\xBCs Club", "club", "Tom\xCA\xBCs [Club]"},
        {"Né B\xED\xA0\x80 A\xFF\xC3", "ne", "[Né] B\xED\xA0\x80 A\xFF\xC3"},
        {"Fin\xE2\x82", "fin", "[Fin]\xE2\x82"},
    };
    for (const Case &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        QStringList expected;
        SearchWords::forEach(title, [&](const QString &word, qsizetype, qsizetype, SearchWords::Form) { expected.append(word); });
        expected.sort();
        // The tokenizer gets the raw bytes, while SearchWords got the decoded QString; both must
        // arrive at the same words.
        const auto [words, marked] = index(QByteArray(c.title), QString::fromUtf8(c.word));
        EXPECT_EQ(words, expected) << c.title;
        EXPECT_EQ(marked, QString::fromUtf8(c.marked)) << c.title;
    }
}
