// The details answers of an Xtream portal ("get_series_info", "get_vod_info"), whose shapes differ
// widely between portals: any bytes must be read without failing, and a runtime is a positive number of
// minutes or none.
#include "fuzz_target.h"

#include "features/playlist/data/xtream/xtream_details_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint8 mode = input.byte();
    const QByteArray body = input.rest().toByteArray();
    if (mode % 2 == 0) {
        XtreamDetailsParsing::parseSeriesInfo(body, QStringLiteral("http://portal.example"), QStringLiteral("u"),
                                              QStringLiteral("p"));
    } else if (const auto vod = XtreamDetailsParsing::parseVodInfo(body)) {
        ORVIK_FUZZ_CHECK(!vod->runtimeMinutes || *vod->runtimeMinutes > 0);
    }
    return 0;
}
