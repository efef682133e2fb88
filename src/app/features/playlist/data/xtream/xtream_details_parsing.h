#pragma once

// The answers of "get_series_info" and "get_vod_info", whose shapes differ widely between portals, read
// into `XtreamSeriesInfo` and `XtreamVodInfo`.
#include "features/playlist/data/xtream/xtream_records.h"

#include <QByteArray>

namespace XtreamDetailsParsing {

// None when the body is not a JSON object.
std::optional<XtreamSeriesInfo> parseSeriesInfo(const QByteArray &body, const QString &baseUrl,
                                                const QString &username, const QString &password);
// None when the body is not a JSON object or has neither "info" nor "movie_data".
std::optional<XtreamVodInfo> parseVodInfo(const QByteArray &body);

} // namespace XtreamDetailsParsing
