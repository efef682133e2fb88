// The streamed read of a guide (the document cut into runs of children read on several threads, and the
// rest read by the head) gives what one reader of the whole document gives: the same channels and
// programmes in the same order when one reader accepts the document, a refusal when it refuses it,
// whatever the document and however it arrives in pieces.
#include "fuzz_target.h"

#include "domain/guide/epg_errors.h"
#include "features/epg/data/parse/xmltv_parallel_reader.h"

#include <QStringList>

namespace {

struct Outcome {
    QStringList events;
    bool refused = false;
};

XmltvEventStateMachine::ChannelCallback channelsInto(QStringList &events)
{
    return [&events](const QString &id, const QString &name) { events << QStringLiteral("channel|") + id + u'|' + name; };
}

XmltvEventStateMachine::ProgramCallback programmesInto(QStringList &events)
{
    return [&events](EpgProgram &&program) {
        events << QStringLiteral("programme|%1|%2|%3|%4|%5|%6|%7|%8")
                      .arg(program.channelId, program.title, program.description.value_or(QStringLiteral("-")),
                           program.category.value_or(QStringLiteral("-")), program.icon.value_or(QStringLiteral("-")))
                      .arg(program.start.toMSecsSinceEpoch())
                      .arg(program.end.toMSecsSinceEpoch())
                      .arg(program.description.has_value());
    };
}

Outcome readWhole(QByteArrayView document)
{
    Outcome outcome;
    try {
        XmltvEventStateMachine events(channelsInto(outcome.events), programmesInto(outcome.events));
        XmltvDocumentReader reader(events);
        reader.feed(document.data(), document.size());
        reader.finish();
    } catch (const XmltvSyntaxException &) {
        outcome.refused = true;
    }
    return outcome;
}

Outcome readStreamed(QByteArrayView document, qsizetype segmentBytes, qsizetype largestChildBytes, quint32 seed)
{
    Outcome outcome;
    try {
        XmltvParallelReader reader(channelsInto(outcome.events), programmesInto(outcome.events), segmentBytes,
                                   largestChildBytes);
        fuzz::ChunkSizes chunks(seed);
        for (qsizetype at = 0; at < document.size();) {
            const qsizetype length = std::min(chunks.next(), document.size() - at);
            reader.feed(document.data() + at, length);
            at += length;
        }
        reader.finish();
    } catch (const XmltvSyntaxException &) {
        outcome.refused = true;
    }
    return outcome;
}

} // namespace

std::vector<std::string> fuzz::verdicts()
{
    return {"accepted", "refused"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint32 seed = quint32(input.byte()) | quint32(input.byte()) << 8;
    // Small runs and a small largest child, so that short inputs are cut and sent to the head too.
    const qsizetype segmentBytes = qsizetype(input.byte() % 64) + 1;
    const qsizetype largestChildBytes = qsizetype(input.byte() % 16 + 1) * 32;
    const QByteArrayView document = input.rest();

    const Outcome whole = readWhole(document);
    const Outcome streamed = readStreamed(document, segmentBytes, largestChildBytes, seed);
    ORVIK_FUZZ_CHECK(whole.refused == streamed.refused);
    fuzz::reach(whole.refused ? "refused" : "accepted");
    if (!whole.refused)
        ORVIK_FUZZ_CHECK(whole.events == streamed.events);
    return 0;
}
