#pragma once

// The conversion of Xtream stream lists ("get_live_streams", "get_vod_streams", "get_series") into
// records, run in a worker: the answer's bytes are decoded there and the entries converted on several
// threads, in the portal's order.
#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/xtream/xtream_channel_list.h"
#include "features/playlist/data/xtream/xtream_records.h"

#include <QByteArray>
#include <QHash>
#include <QList>

struct XtreamChannelParseRequest {
    // The answer's body; anything but a JSON list gives no entries.
    QByteArray body;
    QHash<qint64, QString> categoryNames;
    QString baseUrl;
    QString username;
    QString password;
    qint64 playlistId = 0;
    ChannelCleanRules cleanRules = ChannelCleanRules::defaults();
    bool isVod = false;
};

struct XtreamSeriesParseRequest {
    QByteArray body;
    std::optional<qint64> categoryId;
};

namespace XtreamStreamParsing {

// None when the body is no JSON list (a malformed or cut-off answer).
std::optional<XtreamChannelList> parseChannelList(const XtreamChannelParseRequest &request);
std::optional<QList<XtreamSeriesItem>> parseSeriesList(const XtreamSeriesParseRequest &request);
// The same, with nothing for a body that is no list.
QList<Channel> parseChannels(const XtreamChannelParseRequest &request);
QList<XtreamSeriesItem> parseSeries(const XtreamSeriesParseRequest &request);
// The number of elements of a JSON list body, 0 for anything else.
qsizetype countElements(const QByteArray &body);
// scheme://host[:port] of an absolute URL, none otherwise.
std::optional<QString> extractOrigin(const QString &text);

} // namespace XtreamStreamParsing
