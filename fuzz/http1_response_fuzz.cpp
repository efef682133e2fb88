// An HTTP/1.1 answer in arbitrary pieces, as a server sends it: the reader must not fail otherwise than by
// refusing it, and its verdict, head and body must be those of the same answer read in one piece.
#include "fuzz_target.h"

#include "core/network/http1_response_parser.h"

#include <optional>

namespace {

struct Read {
    std::optional<QByteArray> body; // none: refused
    bool complete = false;
    Http1ResponseParser::Framing framing = Http1ResponseParser::Framing::none;
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
};

Read read(QByteArrayView answer, bool answersHead, std::optional<quint32> pieceSeed)
{
    Http1ResponseParser parser(answersHead);
    fuzz::ChunkSizes sizes(pieceSeed.value_or(0));
    Read outcome;
    QByteArray body;
    try {
        for (qsizetype at = 0; at < answer.size();) {
            const qsizetype size = pieceSeed ? std::min(sizes.next(), answer.size() - at) : answer.size();
            parser.feed(answer.sliced(at, size), body);
            at += size;
        }
        outcome.body = body;
    } catch (const Http1ProtocolError &) {
    }
    outcome.complete = parser.complete();
    outcome.framing = parser.framing();
    outcome.status = parser.status();
    outcome.headers = parser.headers();
    return outcome;
}

const char *verdictOf(const Read &outcome)
{
    if (!outcome.body)
        return "not HTTP/1";
    if (outcome.complete)
        return "whole";
    return outcome.framing == Http1ResponseParser::Framing::untilClose ? "until the connection closes" : "cut short";
}

} // namespace

std::vector<std::string> fuzz::verdicts()
{
    return {"whole", "until the connection closes", "cut short", "not HTTP/1"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint32 seed = quint32(input.byte()) | quint32(input.byte()) << 8 | quint32(input.byte()) << 16;
    const bool answersHead = seed & 0x800000;
    const Read whole = read(input.rest(), answersHead, std::nullopt);
    const Read pieces = read(input.rest(), answersHead, seed);
    ORVIK_FUZZ_CHECK(whole.body.has_value() == pieces.body.has_value());
    fuzz::reach(verdictOf(whole));
    if (!whole.body)
        return 0;
    ORVIK_FUZZ_CHECK(whole.body == pieces.body);
    ORVIK_FUZZ_CHECK(whole.complete == pieces.complete);
    ORVIK_FUZZ_CHECK(whole.framing == pieces.framing);
    ORVIK_FUZZ_CHECK(whole.status == pieces.status);
    ORVIK_FUZZ_CHECK(whole.headers == pieces.headers);
    return 0;
}
