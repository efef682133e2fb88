#include "core/database/connection/search_word_tokenizer.h"

#include "core/search/search_normalization.h"
#include "core/search/search_words.h"
#include "core/utils/utf8_sequence.h"

#include <QByteArray>
#include <QString>
#include <QStringTokenizer>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The one instance every table shares; the tokenizer holds no state.
int createTokenizer(void *, const char **, int argc, Fts5Tokenizer **out)
{
    if (argc != 0)
        return SQLITE_ERROR;
    static char instance = 0;
    *out = reinterpret_cast<Fts5Tokenizer *>(&instance);
    return SQLITE_OK;
}

void deleteTokenizer(Fts5Tokenizer *) {}

int utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

using EmitToken = int (*)(void *, int, const char *, int, int, int);

bool isAsciiWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A title without apostrophes (most are): its words are those of each run of word characters on its
// own, as SearchWords finds them, and a run of ASCII letters and digits is its own word, lower-cased.
// Gives SQLite's code, or none (having emitted nothing) for a title the general walk must take: an
// apostrophe joins the runs around it, and malformed UTF-8 decodes with replacements there (as does a
// byte order mark, which the decoding may drop).
std::optional<int> tokenizeRuns(void *context, const char *text, int length, EmitToken emitToken)
{
    struct Run {
        int begin;
        int end;
        bool ascii;
    };
    std::vector<Run> runs;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    std::optional<Run> open;
    for (qsizetype at = 0; at < length;) {
        const int begin = int(at);
        const std::optional<char32_t> c = Utf8Sequence::next(bytes, length, at);
        if (!c || *c == 0xFEFF || isSearchApostrophe(*c))
            return std::nullopt;
        const bool ascii = *c < 0x80;
        if (ascii ? isAsciiWordCharacter(char(*c)) : isSearchWordCharacter(*c)) {
            if (!open)
                open = Run{begin, int(at), ascii};
            open->end = int(at);
            open->ascii = open->ascii && ascii;
            continue;
        }
        if (open)
            runs.push_back(*open);
        open.reset();
    }
    if (open)
        runs.push_back(*open);
    std::string word;
    for (const Run &run : runs) {
        if (run.ascii) {
            word.assign(text + run.begin, std::size_t(run.end - run.begin));
            for (char &c : word)
                c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            if (const int rc = emitToken(context, 0, word.data(), int(word.size()), run.begin, run.end); rc != SQLITE_OK)
                return rc;
            continue;
        }
        const QString words = normalizeSearchWords(QString::fromUtf8(text + run.begin, run.end - run.begin));
        for (const QStringView each : QStringTokenizer(words, u' ', Qt::SkipEmptyParts)) {
            const QByteArray utf8 = each.toUtf8();
            if (const int rc = emitToken(context, 0, utf8.constData(), int(utf8.size()), run.begin, run.end); rc != SQLITE_OK)
                return rc;
        }
    }
    return SQLITE_OK;
}

int tokenize(Fts5Tokenizer *, void *context, int, const char *text, int length, EmitToken emitToken)
{
    if (length <= 0)
        return SQLITE_OK;
    if (const std::optional<int> rc = tokenizeRuns(context, text, length, emitToken))
        return *rc;
    const QString decoded = QString::fromUtf8(text, length);
    // Byte offsets of each UTF-16 position, for the places SQLite records.
    std::vector<int> byteAt(std::size_t(decoded.size()) + 1, 0);
    int bytes = 0;
    for (qsizetype i = 0; i < decoded.size();) {
        char32_t c = decoded[i].unicode();
        const qsizetype units = QChar::isHighSurrogate(c) && i + 1 < decoded.size() && decoded[i + 1].isLowSurrogate() ? 2 : 1;
        if (units == 2)
            c = QChar::surrogateToUcs4(decoded[i], decoded[i + 1]);
        for (qsizetype k = 0; k < units; ++k)
            byteAt[std::size_t(i + k)] = bytes;
        bytes = std::min(length, bytes + utf8Length(c));
        i += units;
    }
    byteAt.back() = length;
    int rc = SQLITE_OK;
    bool emitted = false;
    SearchWords::forEach(decoded, [&](const QString &word, qsizetype begin, qsizetype end, SearchWords::Form form) {
        if (rc != SQLITE_OK)
            return;
        // A joined form ("oceans" of "Ocean's") is a second word at the place of the last one.
        const int flags = form == SearchWords::Form::joined && emitted ? FTS5_TOKEN_COLOCATED : 0;
        const QByteArray utf8 = word.toUtf8();
        rc = emitToken(context, flags, utf8.constData(), int(utf8.size()), byteAt[std::size_t(begin)], byteAt[std::size_t(end)]);
        emitted = true;
    });
    return rc;
}

fts5_api *fullTextApi(sqlite3 *db)
{
    fts5_api *api = nullptr;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_bind_pointer(statement, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    return api;
}

} // namespace

namespace SearchWordTokenizer {

void install(sqlite3 *db)
{
    // Without it the full-text statements fail, and every search falls back to its substring path.
    if (fts5_api *api = fullTextApi(db)) {
        fts5_tokenizer tokenizer{createTokenizer, deleteTokenizer, tokenize};
        api->xCreateTokenizer(api, kName, nullptr, &tokenizer, nullptr);
    }
}

} // namespace SearchWordTokenizer
