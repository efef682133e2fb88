#pragma once

// Parses one M3U body from its raw bytes as they arrive: UTF-8 decoding, the line machine and the verdict
// on whether the body is a playlist at all. Used inside the download worker and by the benchmarks.
#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/m3u/m3u_parse_result.h"
#include "features/playlist/data/m3u/m3u_stream_sink.h"

// How a body ended: the transfer said where (a length that was met, the zero-size chunk, the end of a
// compressed body, a body already in memory), or it stopped without saying, which is also how a cut body
// ends.
enum class M3uBodyEnd { announced, unannounced };

// What a whole body is. Values run from 0 without gaps; `m3uBodyVerdictCode` names each.
enum class M3uBodyVerdict { playlist, webPage, notPlaylist, cutShort };

// The failure code of each verdict ("M3U_WEB_PAGE", ...; "M3U_PLAYLIST" for a playlist); null for a value
// that is no verdict.
const char *m3uBodyVerdictCode(M3uBodyVerdict verdict);

class M3uBodyParser {
public:
    M3uBodyParser(qint64 playlistId, ChannelCleanRules cleanRules, QThreadPool *builders = nullptr);

    // False once the body is known to be no playlist: the caller stops reading and calls `finish`.
    bool addBytes(QByteArrayView bytes);
    // The entries, the guide URL and the digest; throws M3uNotPlaylistException for a web page or a body
    // without playlist markers, M3uCutShortException for one whose end was not announced and whose last
    // entry has no address. A body whose end was announced arrived whole: an address-less last entry is
    // only dropped.
    M3UParseResult finish(M3uBodyEnd end);

    // `finish` in two steps: the verdict on the whole body, then, for a playlist, its result.
    M3uBodyVerdict conclude(M3uBodyEnd end);
    M3UParseResult takeResult();

    // The pool that builds entries off the reading thread, shared by every parse of the process.
    static QThreadPool *entryBuilders();

    // The slices a body is decoded in.
    static constexpr qsizetype kDecodeSliceBytes = 16 * 1024;

private:
    // The cores left to the reading thread, the line thread and the digest thread, which together keep
    // about one and a half busy.
    static constexpr int kSerialThreads = 2;

    Utf8ChunkDecoder m_decoder;
    QString m_digest;
    M3uEntryList m_channels;
    M3uStreamSink m_sink;
};
