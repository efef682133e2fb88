// An M3U body in arbitrary chunks, as the network delivers it, its end announced by the transfer or not:
// the parse must not fail, and its verdict, entries, guide URL and digest must be those of the same body
// read in one piece.
#include "fuzz_target.h"

#include "core/models/channel.h"
#include "features/playlist/data/m3u/m3u_body_parser.h"

#include <optional>

namespace {

struct Outcome {
    M3uBodyVerdict verdict = M3uBodyVerdict::playlist;
    std::optional<M3UParseResult> result;
};

Outcome parse(QByteArrayView body, M3uBodyEnd end, std::optional<quint32> chunkSeed, QThreadPool *builders)
{
    M3uBodyParser parser(7, ChannelCleanRules::defaults(), builders);
    fuzz::ChunkSizes sizes(chunkSeed.value_or(0));
    for (qsizetype at = 0; at < body.size();) {
        const qsizetype size = chunkSeed ? std::min(sizes.next(), body.size() - at) : body.size();
        if (!parser.addBytes(body.sliced(at, size)))
            break;
        at += size;
    }
    Outcome outcome;
    outcome.verdict = parser.conclude(end);
    if (outcome.verdict == M3uBodyVerdict::playlist)
        outcome.result = parser.takeResult();
    return outcome;
}

} // namespace

std::vector<std::string> fuzz::verdicts()
{
    return namesOf(m3uBodyVerdictCode);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint32 seed = quint32(input.byte()) | quint32(input.byte()) << 8 | quint32(input.byte()) << 16;
    const M3uBodyEnd end = seed & 0x800000 ? M3uBodyEnd::unannounced : M3uBodyEnd::announced;
    const Outcome whole = parse(input.rest(), end, std::nullopt, nullptr);
    const Outcome chunked = parse(input.rest(), end, seed, M3uBodyParser::entryBuilders());
    ORVIK_FUZZ_CHECK(whole.verdict == chunked.verdict);
    const char *verdict = m3uBodyVerdictCode(whole.verdict);
    ORVIK_FUZZ_CHECK(verdict);
    fuzz::reach(verdict);
    if (!whole.result)
        return 0;
    ORVIK_FUZZ_CHECK(whole.result->contentHash == chunked.result->contentHash);
    ORVIK_FUZZ_CHECK(whole.result->epgUrl == chunked.result->epgUrl);
    ORVIK_FUZZ_CHECK(whole.result->channels.size() == chunked.result->channels.size());
    auto other = chunked.result->channels.begin();
    for (const Channel &channel : whole.result->channels) {
        ORVIK_FUZZ_CHECK(channel == *other);
        ++other;
    }
    return 0;
}
