/*
 * Feeds written-out HTTP/1.1 answers to Http1ResponseParser and checks the body it hands out, the
 * framing it chose and what it refuses. The parser takes bytes in pieces of any size and appends
 * body bytes to the caller's array, so its state must carry over from one feed() to the next. A
 * broken answer makes feed() throw Http1ProtocolError.
 */
#include "core/network/http1_response_parser.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// What is known once feeding stops. After a refusal it still holds the body and state reached
// before the error.
struct Read {
    QByteArray body;
    bool complete = false;
    Http1ResponseParser::Framing framing = Http1ResponseParser::Framing::none;
    int status = 0;
    bool refused = false;
};

// Feeds `answer` in pieces of `piece` bytes, as a slow server sends it.
Read readIn(const QByteArray &answer, qsizetype piece, bool answersHead = false)
{
    Http1ResponseParser parser(answersHead);
    Read read;
    try {
        // `piece` must be at least 1, or the loop would not move on. The last piece is cut to what
        // is left: 5 bytes in pieces of 2 go as 2, 2 and 1.
        for (qsizetype at = 0; at < answer.size(); at += piece)
            parser.feed(QByteArrayView(answer).sliced(at, std::min(piece, answer.size() - at)), read.body);
    } catch (const Http1ProtocolError &) {
        read.refused = true;
    }
    read.complete = parser.complete();
    read.framing = parser.framing();
    read.status = parser.status();
    return read;
}

} // namespace

// How each answer frames its body, read whole and a byte at a time: the body, whether it reached the end
// its framing marks, and which answers are refused as no HTTP/1.1.
TEST(Http1ResponseParser, FramesTheBodyAsItsHeadersSayWhereverThePiecesEnd)
{
    using Framing = Http1ResponseParser::Framing;
    // Some rows turn on a detail. "hello and more" with length 5 yields only "hello". The lengths
    // "2" and "2, 2" agree, while 2 and 3 are refused. Chunk sizes are hexadecimal, so "A"
    // announces ten bytes, and sixteen f digits exceed what a signed 64-bit size can hold.
    const struct {
        const char *name;
        QByteArray answer;
        // A reply to HEAD may announce a length of 40 and still be complete with no body at all.
        bool answersHead;
        std::optional<QByteArray> body; // none: refused
        // False with a body present means cut off, or ended by the connection closing, which the
        // parser alone cannot tell from a cut. Refused rows are not checked for this or for the
        // framing.
        bool complete;
        Framing framing;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello and more", false, "hello", true, Framing::length},
        {"length not met", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", false, "hello", false, Framing::length},
        {"length given twice alike", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\ncontent-length: 2, 2\r\n\r\nhi", false, "hi", true, Framing::length},
        {"length given twice differently", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nhi", false, std::nullopt, false, Framing::none},
        {"length no number", "HTTP/1.1 200 OK\r\nContent-Length: -2\r\n\r\nhi", false, std::nullopt, false, Framing::none},
        {"empty by length", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, "", true, Framing::length},
        {"chunks, bare line feeds, an extension and a trailer",
         "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n3;name=value\nabc\n0\nExpires: 0\n\n", false, "abc", true, Framing::chunked},
        {"chunks win over a length", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: Chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n", false,
         "0123456789", true, Framing::chunked},
        {"chunks without the blank line after the last", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n", false, "ab", false,
         Framing::chunked},
        {"a chunk longer than its size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", false, std::nullopt, false,
         Framing::chunked},
        {"a size too large", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n", false, std::nullopt, false, Framing::chunked},
        {"another transfer coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", false, std::nullopt, false, Framing::none},
        {"until the connection closes", "HTTP/1.0 200 OK\r\nServer: x\r\n  folded\r\n\r\nall of it", false, "all of it", false, Framing::untilClose},
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, "ok", true, Framing::length},
        {"not modified", "HTTP/1.1 304 Not Modified\r\nContent-Length: 40\r\n\r\n", false, "", true, Framing::none},
        {"the answer to HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n", true, "", true, Framing::none},
        {"no status line", "<html>hello</html>\r\n\r\n", false, std::nullopt, false, Framing::none},
        {"a header without a colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", false, std::nullopt, false, Framing::none},
        {"switching protocols unasked", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false, std::nullopt, false, Framing::none},
    };
    for (const auto &[name, answer, answersHead, body, complete, framing] : cases) {
        // A single byte at a time puts a break inside every line end, size line and header name,
        // where state lost between calls would show.
        for (const qsizetype piece : {answer.size(), qsizetype(1)}) {
            SCOPED_TRACE(std::string(name) + (piece == 1 ? ", a byte at a time" : ", whole"));
            const Read read = readIn(answer, piece, answersHead);
            // Tests whether the optional holds a body, so the rows with an empty one still count
            // as accepted.
            EXPECT_EQ(read.refused, !body);
            if (!body)
                continue;
            EXPECT_EQ(read.body, *body);
            EXPECT_EQ(read.complete, complete);
            EXPECT_EQ(read.framing, framing);
        }
    }
}

TEST(Http1ResponseParser, KeepsTheStatusAndEveryHeaderInOrder)
{
    Http1ResponseParser parser;
    QByteArray body;
    parser.feed("HTTP/1.1 302 Found\r\nSet-Cookie: a=1\r\nLocation: /next\r\nset-cookie: b=2\r\nContent-Length: 0\r\n\r\n", body);
    EXPECT_EQ(parser.status(), 302);
    EXPECT_EQ(parser.reasonPhrase(), "Found");
    EXPECT_EQ(parser.header("location"), "/next");
    // Names match in any case, and repeated fields are joined in order of arrival.
    EXPECT_EQ(parser.header("SET-COOKIE"), "a=1, b=2");
    // Both cookies remain separate entries here, although header() joins them.
    EXPECT_EQ(parser.headers().size(), 4);
    EXPECT_TRUE(parser.complete());
}

TEST(Http1ResponseParser, RefusesAHeadThatNeverEnds)
{
    Http1ResponseParser parser;
    QByteArray body;
    parser.feed("HTTP/1.1 200 OK\r\n", body);
    // Each field is 1013 bytes (11 + 1000 + 2) and no blank line follows, so the loop offers about
    // 1 MB of head. The parser has to give up on the way and not go on storing it.
    const QByteArray field = "X-Padding: " + QByteArray(1000, 'x') + "\r\n";
    EXPECT_THROW(
        {
            for (int i = 0; i < 1000; ++i)
                parser.feed(field, body);
        },
        Http1ProtocolError);
}
