#pragma once

// Parses one M3U body from its raw bytes as they arrive: UTF-8 decoding, the line machine and the verdict
// on whether the body is a playlist at all. Used inside the download worker and by the benchmarks.
#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/m3u/m3u_parse_result.h"
#include "features/playlist/data/m3u/m3u_stream_sink.h"

class M3uBodyParser {
public:
    M3uBodyParser(qint64 playlistId, ChannelCleanRules cleanRules, QThreadPool *builders = nullptr);

    // False once the body is known to be no playlist: the caller stops reading and calls `finish`.
    bool addBytes(QByteArrayView bytes);
    // The entries, the guide URL and the digest; throws M3uNotPlaylistException for a web page or a body
    // without playlist markers, M3uCutShortException for one whose last entry has no address.
    M3UParseResult finish();

    // The pool that builds entries off the reading thread, shared by every parse of the process.
    static QThreadPool *entryBuilders();

private:
    static constexpr qsizetype kDecodeSliceBytes = 16 * 1024;
    // The reading thread, the line thread and the digest thread.
    static constexpr int kSerialThreads = 3;

    Utf8ChunkDecoder m_decoder;
    M3uEntryList m_channels;
    M3uStreamSink m_sink;
};
