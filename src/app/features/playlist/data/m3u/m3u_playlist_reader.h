#pragma once

// The download and parse of one M3U playlist, as the import asks for it: conditional on the validators
// of the last download, in a background worker.
#include "core/network/cancel_token.h"
#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/m3u/m3u_parse_result.h"

#include <QCoro/QCoroTask>

#include <optional>

struct M3uReadRequest {
    QString url;
    qint64 playlistId = 0;
    std::optional<QString> etag;
    std::optional<QString> lastModified;
    std::optional<QString> previousHash;
    ChannelCleanRules cleanRules = ChannelCleanRules::defaults();
    std::optional<QString> userAgent;
    CancelToken cancel;
};

class M3uPlaylistReader {
public:
    virtual ~M3uPlaylistReader() = default;
    virtual QCoro::Task<M3UParseResult> read(M3uReadRequest request) = 0;
};

class M3UParser;

// The reader of the running application: the M3U parser's streaming download.
class ParserM3uReader final : public M3uPlaylistReader {
public:
    explicit ParserM3uReader(M3UParser &parser) : m_parser(parser) {}
    QCoro::Task<M3UParseResult> read(M3uReadRequest request) override;

private:
    M3UParser &m_parser;
};
