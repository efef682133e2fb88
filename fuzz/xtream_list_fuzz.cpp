// A stream list answer of an Xtream portal ("get_live_streams", "get_vod_streams", "get_series"), taken
// as the client takes it (its form told, a byte order mark dropped): any bytes must convert without
// failing, an answer that is no JSON is no list, and every channel made must carry a name and an address.
#include "fuzz_target.h"

#include "features/playlist/data/xtream/xtream_answer_form.h"
#include "features/playlist/data/xtream/xtream_stream_parsing.h"

std::vector<std::string> fuzz::verdicts()
{
    std::vector<std::string> verdicts = namesOf(xtreamAnswerFormCode);
    for (const char *list : {"live list", "no live list", "movie list", "no movie list", "series list", "no series list"})
        verdicts.emplace_back(list);
    return verdicts;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint8 mode = input.byte();
    QByteArray body = input.rest().toByteArray();
    const XtreamAnswerForm form = XtreamAnswers::formOf(body);
    const char *formCode = xtreamAnswerFormCode(form);
    ORVIK_FUZZ_CHECK(formCode);
    fuzz::reach(formCode);
    XtreamAnswers::dropByteOrderMark(body);
    if (mode % 3 == 2) {
        XtreamSeriesParseRequest request;
        request.body = body;
        if (mode & 0x10)
            request.categoryId = 8;
        const auto series = XtreamStreamParsing::parseSeriesList(request);
        fuzz::reach(series ? "series list" : "no series list");
        ORVIK_FUZZ_CHECK(form == XtreamAnswerForm::json || !series);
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
    const auto list = XtreamStreamParsing::parseChannelList(request);
    fuzz::reach(std::string(list ? "" : "no ") + (request.isVod ? "movie list" : "live list"));
    ORVIK_FUZZ_CHECK(form == XtreamAnswerForm::json || !list);
    for (const Channel &channel : list ? list->toList() : QList<Channel>()) {
        ORVIK_FUZZ_CHECK(!channel.name.isEmpty());
        ORVIK_FUZZ_CHECK(!channel.streamUrl.isEmpty());
    }
    XtreamStreamParsing::countElements(body);
    return 0;
}
