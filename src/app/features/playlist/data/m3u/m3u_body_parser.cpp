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

M3UParseResult M3uBodyParser::finish(M3uBodyEnd end)
{
    switch (conclude(end)) {
    case M3uBodyVerdict::playlist:
        break;
    case M3uBodyVerdict::webPage:
        throw M3uNotPlaylistException(true);
    case M3uBodyVerdict::notPlaylist:
        throw M3uNotPlaylistException(false);
    case M3uBodyVerdict::cutShort:
        throw M3uCutShortException();
    }
    return takeResult();
}

M3uBodyVerdict M3uBodyParser::conclude(M3uBodyEnd end)
{
    m_sink.addChunk(m_decoder.finish());
    m_digest = m_sink.finish();
    if (m_sink.format() == M3uFormat::html)
        return M3uBodyVerdict::webPage;
    if (m_sink.format() != M3uFormat::m3u)
        return M3uBodyVerdict::notPlaylist;
    // Real playlists end on an entry without its address too; only a body that may have been cut is
    // refused for it.
    if (m_sink.endedInsideEntry() && end == M3uBodyEnd::unannounced)
        return M3uBodyVerdict::cutShort;
    return M3uBodyVerdict::playlist;
}

M3UParseResult M3uBodyParser::takeResult()
{
    M3UParseResult result;
    result.channels = std::move(m_channels);
    result.epgUrl = m_sink.epgUrl();
    result.contentHash = std::move(m_digest);
    return result;
}

const char *m3uBodyVerdictCode(M3uBodyVerdict verdict)
{
    switch (verdict) {
    case M3uBodyVerdict::playlist:
        return "M3U_PLAYLIST";
    case M3uBodyVerdict::webPage:
        return M3uNotPlaylistException::kWebPageCode;
    case M3uBodyVerdict::notPlaylist:
        return M3uNotPlaylistException::kNotPlaylistCode;
    case M3uBodyVerdict::cutShort:
        return M3uCutShortException::kCode;
    }
    return nullptr;
}

QThreadPool *M3uBodyParser::entryBuilders()
{
    // The reading, line and digest threads are serial chains that the whole parse waits for, but the
    // builders' work is several times theirs: the three share two cores, and the builders get the rest.
    struct BuilderPool : QThreadPool {
        BuilderPool() { setMaxThreadCount(std::max(1, QThread::idealThreadCount() - kSerialThreads)); }
    };
    static BuilderPool pool;
    return &pool;
}
