// The details answers of an Xtream portal ("get_series_info", "get_vod_info"), whose shapes differ
// widely between portals: any bytes must be read without failing, and a runtime is a positive number of
// minutes or none.
#include "fuzz_target.h"

#include "features/playlist/data/xtream/xtream_answer_form.h"
#include "features/playlist/data/xtream/xtream_details_parsing.h"

std::vector<std::string> fuzz::verdicts()
{
    return {"series info", "no series info", "movie info", "no movie info"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint8 mode = input.byte();
    QByteArray body = input.rest().toByteArray();
    // As the client reads the answer.
    XtreamAnswers::dropByteOrderMark(body);
    if (mode % 2 == 0) {
        const auto series = XtreamDetailsParsing::parseSeriesInfo(body, QStringLiteral("http://portal.example"),
                                                                  QStringLiteral("u"), QStringLiteral("p"));
        fuzz::reach(series ? "series info" : "no series info");
    } else {
        const auto vod = XtreamDetailsParsing::parseVodInfo(body);
        fuzz::reach(vod ? "movie info" : "no movie info");
        ORVIK_FUZZ_CHECK(!vod || !vod->runtimeMinutes || *vod->runtimeMinutes > 0);
    }
    return 0;
}
