#include "features/playlist/data/m3u/m3u_body_parser.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

M3uBodyParser::M3uBodyParser(qint64 playlistId, ChannelCleanRules cleanRules, QThreadPool *builders)
    : m_sink(playlistId, [this](M3uEntryBlock &&block) { m_channels.append(std::move(block)); },
             std::move(cleanRules), builders)
{
}

bool M3uBodyParser::addBytes(QByteArrayView bytes)
{
    // Decoded pieces stay small enough to come from the heap's free lists; larger ones are mapped and
    // zeroed afresh by the system every time, which costs more than the decoding itself.
    for (qsizetype at = 0; at < bytes.size(); at += kDecodeSliceBytes) {
        m_sink.addChunk(m_decoder.decode(bytes.sliced(at, std::min(kDecodeSliceBytes, bytes.size() - at))));
        if (m_sink.format() == M3uFormat::html || m_sink.format() == M3uFormat::unrecognized)
            return false;
    }
    return true;
}

M3UParseResult M3uBodyParser::finish()
{
    m_sink.addChunk(m_decoder.finish());
    const QString digest = m_sink.finish();
    if (m_sink.format() != M3uFormat::m3u)
        throw M3uNotPlaylistException(m_sink.format() == M3uFormat::html);
    if (m_sink.endedInsideEntry())
        throw M3uCutShortException();
    M3UParseResult result;
    result.channels = std::move(m_channels);
    result.epgUrl = m_sink.epgUrl();
    result.contentHash = digest;
    return result;
}

QThreadPool *M3uBodyParser::entryBuilders()
{
    // The reading, line and digest threads are each one serial chain that the whole parse waits for:
    // they keep a core each instead of sharing one with the builders.
    struct BuilderPool : QThreadPool {
        BuilderPool() { setMaxThreadCount(std::max(1, QThread::idealThreadCount() - kSerialThreads)); }
    };
    static BuilderPool pool;
    return &pool;
}
