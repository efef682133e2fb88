/*
 * Unpacks a read request into the parser's arguments; the parser is held by reference, so it must
 * outlive the read.
 */
#include "features/playlist/data/m3u/m3u_playlist_reader.h"

#include "features/playlist/data/m3u/m3u_parser.h"

QCoro::Task<M3UParseResult> ParserM3uReader::read(M3uReadRequest request)
{
    co_return co_await m_parser.parseStreaming(request.url, request.playlistId, request.etag, request.lastModified,
                                               request.previousHash, request.cleanRules, request.userAgent, request.cancel);
}
