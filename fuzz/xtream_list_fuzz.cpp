// A stream list answer of an Xtream portal ("get_live_streams", "get_vod_streams", "get_series"): any
// bytes must convert without failing, and every channel made must carry a name and an address.
#include "fuzz_target.h"

#include "features/playlist/data/xtream/xtream_stream_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint8 mode = input.byte();
    const QByteArray body = input.rest().toByteArray();
    if (mode % 3 == 2) {
        XtreamSeriesParseRequest request;
        request.body = body;
        if (mode & 0x10)
            request.categoryId = 8;
        XtreamStreamParsing::parseSeries(request);
        return 0;
    }
    XtreamChannelParseRequest request;
    request.body = body;
    request.categoryNames = {{1, QStringLiteral("News")}, {2, QStringLiteral("Films")}};
    request.baseUrl = QStringLiteral("http://portal.example:8080");
    request.username = QStringLiteral("us er");
    request.password = QStringLiteral("p@ss");
    request.playlistId = 4;
    request.isVod = mode % 3 == 1;
    for (const Channel &channel : XtreamStreamParsing::parseChannels(request)) {
        ORVIK_FUZZ_CHECK(!channel.name.isEmpty());
        ORVIK_FUZZ_CHECK(!channel.streamUrl.isEmpty());
    }
    XtreamStreamParsing::countElements(body);
    return 0;
}
