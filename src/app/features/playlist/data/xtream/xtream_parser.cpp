/*
 * Asks an Xtream portal's player API for lists, account data and details, and turns the JSON
 * answers into typed records. Every request goes through getProviderJson, which ties the deadline,
 * the pace limit and the caller's stop to one cancel token. Channel, movie and series lists pass
 * through fetchList, which guards whole-catalogue fetches during startup and rejects answers that
 * are not JSON, and are then parsed on a worker. For a list, the answer mode decides whether
 * unreadable JSON throws or counts as empty; `whole` lets several requests share one pace.
 */
#include "features/playlist/data/xtream/xtream_parser.h"

#include "core/concurrency/worker_future.h"
#include "core/config/http_options.h"
#include "core/config/user_agent_resolver.h"
#include "core/network/cancel_relay.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/startup/startup_gate.h"
#include "core/utils/channel_clean_rules_factory.h"
#include "core/utils/string_cleaner.h"
#include "features/playlist/data/m3u/m3u_stream_worker.h"
#include "features/playlist/data/xtream/xtream_details_parsing.h"
#include "features/playlist/data/xtream/xtream_json.h"
#include "features/playlist/data/xtream/xtream_stream_parsing.h"
#include "features/playlist/data/xtream/xtream_urls.h"

#include <QElapsedTimer>

using namespace XtreamJson;

namespace {

// The returned map points into the parser's document, so the caller owns the parser and has to
// keep it, unused for another parse, as long as it reads the map. An empty body, broken JSON and a
// root that is not an object all give nullopt.
std::optional<JsonMap> parseObject(simdjson::dom::parser &parser, const QByteArray &body)
{
    simdjson::dom::element root;
    // The flag `true` lets simdjson copy the body into a padded buffer, since a QByteArray does
    // not promise the spare bytes it may read past the end.
    if (body.isEmpty() || parser.parse(body.constData(), size_t(body.size()), true).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    JsonMap map = JsonMap::of(root);
    return map.object() ? std::optional<JsonMap>(map) : std::nullopt;
}

// The deadline of one request: when it passes first, the request is cancelled. It lasts as long as the
// request does.
struct Deadline {
    // Declared before the timer: members are initialised in this order, and the timer's callback
    // copies the token and the shared flag.
    CancelToken token;
    std::shared_ptr<bool> passed = std::make_shared<bool>(false);
    std::unique_ptr<ClockTimer> timer;

    // The callback holds copies and not the struct itself. It sets the flag before it cancels, so
    // the code that catches the cancelled request can already read why it ended.
    explicit Deadline(Clock &clock)
        : timer(clock.startTimer(XtreamParser::kDeadline, [token = token, passed = passed]() mutable {
              *passed = true;
              token.cancel(QStringLiteral("Provider request deadline exceeded"));
          }))
    {
    }
};

QString guardLine(qint64 playlistId, const char *contentType, const QString &scope, XtreamFetchReason reason)
{
    return QStringLiteral("[XTREAM][GUARD] Blocked full fetch during startup (playlistId=%1 contentType=%2 scope=%3 reason=%4)")
        .arg(playlistId)
        .arg(QLatin1String(contentType), scope, xtreamFetchReasonLabel(reason));
}

} // namespace

XtreamIncompleteListException::XtreamIncompleteListException()
    : ParseException(AppTexts::instance().table().sourcePortalIncompleteList())
{
}

XtreamNotAListException::XtreamNotAListException(XtreamAnswerForm form)
    : ParseException(form == XtreamAnswerForm::webPage ? AppTexts::instance().table().sourcePortalWebPage()
                                                       : AppTexts::instance().table().sourcePortalText(),
                     QLatin1String(xtreamAnswerFormCode(form)))
    , m_form(form)
{
}

// getProviderJson leaves `json` empty for other answers and does not throw. List fetches call this
// to report them, while the account and detail fetches go on with the empty body.
void XtreamParser::ProviderAnswer::requireJson() const
{
    if (form != XtreamAnswerForm::json)
        throw XtreamNotAListException(form);
}

QString xtreamFetchReasonLabel(XtreamFetchReason reason)
{
    switch (reason) {
    case XtreamFetchReason::openCategory:
        return QStringLiteral("open_category");
    case XtreamFetchReason::searchWarmup:
        return QStringLiteral("search_warmup");
    case XtreamFetchReason::startupLiteSeed:
        return QStringLiteral("startup_lite_seed");
    case XtreamFetchReason::manualFullImport:
        break;
    }
    return QStringLiteral("manual_full_import");
}

XtreamParser::XtreamParser(std::shared_ptr<HttpTransport> transport, const PreferencesStore *preferences, Clock &clock,
                           DownloadPaceLimits pace)
    : m_transport(std::move(transport)), m_preferences(preferences), m_clock(clock), m_pace(pace)
{
}

// Sends one GET and collects the body chunk by chunk. The answer's form is judged by its bytes, so
// a page of HTML comes back as an answer and not as an exception; HTTP failures, a passed deadline
// and a broken pace do throw.
QCoro::Task<XtreamParser::ProviderAnswer> XtreamParser::getProviderJson(QString url, std::optional<QString> userAgent,
                                                                        CancelToken stop, DownloadPace *whole)
{
    HttpClient client(m_transport, buildPlaylistHttpOptions());
    HttpRequest request = HttpRequest::get(url);
    request.headers.set(QStringLiteral("User-Agent"), UserAgentResolver::forRequest(userAgent, m_preferences));
    // Read as it arrives, so that a portal trickling its answer is held to the pace.
    request.responseBody = ResponseBody::stream;
    const Deadline deadline(m_clock);
    request.cancelToken = deadline.token;
    // The request listens to a single token. The relay joins the caller's stop to it and the pace
    // gets it too, so these ways to end a download meet in the one catch below.
    const CancelRelay relay(stop, deadline.token);
    DownloadPace pace(m_pace, deadline.token);
    QByteArray body;
    try {
        const HttpResponse response = co_await client.send(std::move(request));
        while (const std::optional<QByteArray> chunk = co_await response.stream->next()) {
            pace.received(chunk->size());
            if (whole)
                whole->received(chunk->size());
            body += *chunk;
        }
    } catch (const HttpError &) {
        // A cancelled request arrives as an HttpError like other failures, so the flags tell the
        // cause: pace first, then deadline. What is left, such as a network failure, is thrown on
        // unchanged.
        if (pace.broken() || (whole && whole->broken()))
            throw SourceTooSlowException();
        if (*deadline.passed)
            throw PlaylistProviderTimeoutException(kDeadline);
        throw;
    }
    // Many portals label their JSON "text/html", "text/plain" or not at all: the body says what it is.
    ProviderAnswer answer;
    answer.form = XtreamAnswers::formOf(body);
    if (answer.form == XtreamAnswerForm::json) {
        answer.json = std::move(body);
        XtreamAnswers::dropByteOrderMark(answer.json);
    }
    co_return answer;
}

// Serves the three kinds of category list, which differ only in the action. An answer that is not
// JSON throws in both modes; the mode matters only for a body that does not parse or has no array
// at its root.
QCoro::Task<QList<XtreamCategory>> XtreamParser::fetchCategories(XtreamSource source, QString action, XtreamListAnswer answer,
                                                                  CancelToken stop, DownloadPace *whole)
{
    const QString url = XtreamUrls::playerApi(XtreamUrls::normalizeBaseUrl(source.url), source.username,
                                              source.password, action);
    const ProviderAnswer body = co_await getProviderJson(url, source.userAgent, std::move(stop), whole);
    body.requireJson();
    // Owns the document that `root` and `list` point into, so it has to outlive the loop.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    simdjson::dom::array list;
    QList<XtreamCategory> categories;
    if (body.json.isEmpty() || parser.parse(body.json.constData(), size_t(body.json.size()), true).get(root) != simdjson::SUCCESS
        || root.get_array().get(list) != simdjson::SUCCESS) {
        if (answer == XtreamListAnswer::complete)
            throw XtreamIncompleteListException();
        co_return categories;
    }
    for (const Value element : list) {
        const JsonMap category = JsonMap::of(element);
        const std::optional<qint64> id = parseInt(category.field("category_id"));
        const std::optional<QString> name = parseString(category.field("category_name"));
        // An entry is skipped on its own when it is no object, lacks an id or a name, or is named
        // by a decorative separator. The rest of the list is kept.
        if (!category.object() || !id || !name || StringCleaner::isDecorativeSeparator(*name))
            continue;
        categories.append(XtreamCategory{*id, *name});
    }
    co_return categories;
}

QCoro::Task<QList<XtreamCategory>> XtreamParser::fetchLiveCategories(XtreamSource source, XtreamListAnswer answer,
                                                                      CancelToken stop, DownloadPace *whole)
{
    co_return co_await fetchCategories(std::move(source), QStringLiteral("get_live_categories"), answer, std::move(stop), whole);
}

QCoro::Task<QList<XtreamCategory>> XtreamParser::fetchVodCategories(XtreamSource source, XtreamListAnswer answer,
                                                                      CancelToken stop, DownloadPace *whole)
{
    co_return co_await fetchCategories(std::move(source), QStringLiteral("get_vod_categories"), answer, std::move(stop), whole);
}

QCoro::Task<QList<XtreamCategory>> XtreamParser::fetchSeriesCategories(XtreamSource source, XtreamListAnswer answer,
                                                                      CancelToken stop, DownloadPace *whole)
{
    co_return co_await fetchCategories(std::move(source), QStringLiteral("get_series_categories"), answer, std::move(stop), whole);
}

// Calls the player API without an action, to which portals answer with `user_info`. Nullopt means
// that no such object could be read; a field missing inside it leaves only its own member empty.
QCoro::Task<std::optional<XtreamAccountInfo>> XtreamParser::fetchAccountInfo(XtreamSource source)
{
    const QString url =
        XtreamUrls::playerApi(XtreamUrls::normalizeBaseUrl(source.url), source.username, source.password);
    const ProviderAnswer answer = co_await getProviderJson(url, source.userAgent);
    simdjson::dom::parser parser;
    const std::optional<JsonMap> root = parseObject(parser, answer.json);
    if (!root)
        co_return std::nullopt;
    const JsonMap user = root->child("user_info");
    if (!user.object())
        co_return std::nullopt;
    XtreamAccountInfo info;
    // Compared as trimmed text: " 1 " means true and "0" false. Another value, such as "yes",
    // leaves the member at its default.
    if (const std::optional<Value> auth = user.field("auth")) {
        const QString text = textForm(*auth).trimmed();
        if (text == QLatin1String("1") || text == QLatin1String("0"))
            info.auth = text == QLatin1String("1");
    }
    info.status = parseString(user.field("status"));
    // Seconds since the epoch in UTC, converted to local time. Zero and negative numbers set no
    // expiry, and neither does a number too large for a valid QDateTime.
    if (const std::optional<qint64> expiry = parseInt(user.field("exp_date")); expiry && *expiry >= 1) {
        const QDateTime instant = QDateTime::fromSecsSinceEpoch(*expiry, Qt::UTC);
        if (instant.isValid())
            info.expiresAt = instant.toLocalTime();
    }
    info.maxConnections = parseInt(user.field("max_connections"));
    info.activeConnections = parseInt(user.field("active_cons"));
    co_return info;
}

QCoro::Task<QByteArray> XtreamParser::fetchList(XtreamSource source, ListRequest list, CancelToken stop, DownloadPace *whole)
{
    const QString scope = list.categoryId ? QStringLiteral("category:%1").arg(*list.categoryId) : QStringLiteral("full");
    // While the startup gate blocks, only category requests and manual imports go out. A whole
    // list asked for with openCategory throws here, before a request is made; the same reason with
    // category 12 passes.
    if (!list.categoryId && StartupGateRuntime::isBlocking() && list.reason != XtreamFetchReason::manualFullImport) {
        const QString line = guardLine(list.playlistId, list.contentType, scope, list.reason);
        diagnostics().debug(QStringLiteral("NETWORK"), line);
        throw XtreamFullFetchBlocked(line.toStdString());
    }
    const QString extra = list.categoryId ? QStringLiteral("&category_id=%1").arg(*list.categoryId) : QString();
    const QString url = XtreamUrls::playerApi(XtreamUrls::normalizeBaseUrl(source.url), source.username,
                                              source.password, QLatin1String(list.action), extra);
    QElapsedTimer timer;
    timer.start();
    ProviderAnswer answer = co_await getProviderJson(url, source.userAgent, std::move(stop), whole);
    // Comes before the form check, so a web page is timed too. The elements are counted only when
    // tracing is on, and the time is read before the count so as not to include it.
    if (PerfTrace::enabled())
        diagnostics().debug(QStringLiteral("NETWORK"),
                            QStringLiteral("[PERF][XTREAM_FETCH][%1] playlistId=%2 contentType=%3 scope=%4 reason=%5 "
                                           "http=%6ms items=%7")
                                .arg(QLatin1String(list.action))
                                .arg(list.playlistId)
                                .arg(QLatin1String(list.contentType), scope, xtreamFetchReasonLabel(list.reason))
                                .arg(timer.elapsed())
                                .arg(XtreamStreamParsing::countElements(answer.json)));
    answer.requireJson();
    co_return std::move(answer.json);
}

// Parses a stream list on a worker. What the worker needs is copied or moved into the request
// first, so it takes nothing from this coroutine's frame. No value from the worker means a list
// that could not be read: it throws in complete mode and gives an empty list otherwise.
QCoro::Task<XtreamChannelList> XtreamParser::convertChannels(QByteArray body, QHash<qint64, QString> categoryNames,
                                                             XtreamSource source, qint64 playlistId, bool isVod,
                                                             XtreamListAnswer answer)
{
    XtreamChannelParseRequest request;
    request.body = std::move(body);
    request.categoryNames = std::move(categoryNames);
    request.baseUrl = XtreamUrls::normalizeBaseUrl(source.url);
    request.username = source.username;
    request.password = XtreamUrls::passwordInAddresses(source.username, source.password);
    request.playlistId = playlistId;
    request.isVod = isVod;
    // Only live channels get the clean rules, taken here before the worker starts.
    if (!isVod)
        request.cleanRules = *ChannelCleanRulesFactory::instance().currentRules();
    std::optional<XtreamChannelList> channels = co_await runOnWorker(XtreamStreamParsing::parseChannelList, std::move(request));
    if (!channels && answer == XtreamListAnswer::complete)
        throw XtreamIncompleteListException();
    co_return std::move(channels).value_or(XtreamChannelList());
}

// Follows the same rule for unreadable lists as convertChannels. The category id goes along with
// the body when one category was asked for and is nullopt for the whole list.
QCoro::Task<QList<XtreamSeriesItem>> XtreamParser::convertSeries(QByteArray body, std::optional<qint64> categoryId,
                                                                 XtreamListAnswer answer)
{
    XtreamSeriesParseRequest request;
    request.body = std::move(body);
    request.categoryId = categoryId;
    std::optional<QList<XtreamSeriesItem>> items = co_await runOnWorker(XtreamStreamParsing::parseSeriesList, std::move(request));
    if (!items && answer == XtreamListAnswer::complete)
        throw XtreamIncompleteListException();
    co_return std::move(items).value_or(QList<XtreamSeriesItem>());
}

// The streams are fetched first, and category names only if the caller brought none. The reason is
// always a manual import, so the startup guard does not stop this call.
QCoro::Task<XtreamChannelList> XtreamParser::fetchLiveChannels(QHash<qint64, QString> categoryNames, XtreamSource source,
                                                               qint64 playlistId, XtreamListAnswer answer, CancelToken stop,
                                                               DownloadPace *whole)
{
    const ListRequest list{"get_live_streams", "live_tv", std::nullopt, playlistId,
                                                  XtreamFetchReason::manualFullImport};
    QByteArray body = co_await fetchList(source, list, stop, whole);
    // Lenient even when the channels have to be complete: a category list that does not parse
    // leaves the names empty instead of failing the channels. An answer that is not JSON still
    // throws.
    if (categoryNames.isEmpty())
        for (const XtreamCategory &category : co_await fetchLiveCategories(source, XtreamListAnswer::lenient, stop, whole))
            categoryNames.insert(category.categoryId, StringCleaner::fixEncoding(category.categoryName).trimmed());
    co_return co_await convertChannels(std::move(body), std::move(categoryNames), std::move(source), playlistId, false, answer);
}

// Shared by live channels and movies of one category. `list.categoryId` has to be set, as it is
// read without a test; both callers set it. The name map holds just this pair, so no category list
// is fetched.
QCoro::Task<QList<Channel>> XtreamParser::fetchChannelsByCategory(ListRequest list, QString categoryName,
                                                                  XtreamSource source, bool isVod)
{
    QByteArray body = co_await fetchList(source, list);
    QHash<qint64, QString> names;
    names.insert(*list.categoryId, categoryName);
    const XtreamChannelList channels = co_await convertChannels(std::move(body), std::move(names), std::move(source), list.playlistId, isVod);
    co_return channels.toList();
}

QCoro::Task<QList<Channel>> XtreamParser::fetchLiveChannelsByCategory(qint64 categoryId, QString categoryName,
                                                                      XtreamSource source, qint64 playlistId,
                                                                      XtreamFetchReason reason)
{
    const ListRequest list{"get_live_streams", "live_tv", categoryId, playlistId, reason};
    co_return co_await fetchChannelsByCategory(list, std::move(categoryName), std::move(source), false);
}

// Unlike fetchLiveChannels it does not fetch missing names: the map is used as given, so the
// caller needs the category list first, as loadVisible has it. The caller's reason reaches the
// startup guard, which can stop this call.
QCoro::Task<XtreamChannelList> XtreamParser::fetchVodMovies(QHash<qint64, QString> categoryNames, XtreamSource source,
                                                            qint64 playlistId, XtreamFetchReason reason,
                                                            XtreamListAnswer answer, CancelToken stop, DownloadPace *whole)
{
    const ListRequest list{"get_vod_streams", "movies", std::nullopt, playlistId, reason};
    QByteArray body = co_await fetchList(source, list, std::move(stop), whole);
    co_return co_await convertChannels(std::move(body), std::move(categoryNames), std::move(source), playlistId, true, answer);
}

QCoro::Task<QList<Channel>> XtreamParser::fetchVodMoviesByCategory(qint64 categoryId, QString categoryName,
                                                                   XtreamSource source, qint64 playlistId,
                                                                   XtreamFetchReason reason)
{
    const ListRequest list{"get_vod_streams", "movies", categoryId, playlistId, reason};
    co_return co_await fetchChannelsByCategory(list, std::move(categoryName), std::move(source), true);
}

// No names are needed here. The items carry their category id, and groupVisibleSeries looks the
// name up in the cached list.
QCoro::Task<QList<XtreamSeriesItem>> XtreamParser::fetchSeries(XtreamSource source, qint64 playlistId,
                                                               XtreamFetchReason reason, XtreamListAnswer answer,
                                                               CancelToken stop, DownloadPace *whole)
{
    const ListRequest list{"get_series", "series", std::nullopt, playlistId, reason};
    QByteArray body = co_await fetchList(source, list, std::move(stop), whole);
    co_return co_await convertSeries(std::move(body), std::nullopt, answer);
}

// Lenient, so a list that does not parse gives no items and no exception; an answer that is not
// JSON still throws in fetchList.
QCoro::Task<QList<XtreamSeriesItem>> XtreamParser::fetchSeriesByCategory(qint64 categoryId, XtreamSource source,
                                                                         qint64 playlistId, XtreamFetchReason reason)
{
    const ListRequest list{"get_series", "series", categoryId, playlistId, reason};
    QByteArray body = co_await fetchList(source, list);
    co_return co_await convertSeries(std::move(body), categoryId, XtreamListAnswer::lenient);
}

// There is no form check: an answer that is not JSON reaches the details parser as an empty body.
// The base address and the account go along too, which fetchVodInfo does not pass to its parser.
QCoro::Task<std::optional<XtreamSeriesInfo>> XtreamParser::fetchSeriesInfo(XtreamSource source, QString seriesId)
{
    const QString baseUrl = XtreamUrls::normalizeBaseUrl(source.url);
    const QString url = XtreamUrls::playerApi(baseUrl, source.username, source.password,
                                              QStringLiteral("get_series_info"), QStringLiteral("&series_id=") + seriesId);
    const ProviderAnswer answer = co_await getProviderJson(url, source.userAgent);
    co_return XtreamDetailsParsing::parseSeriesInfo(answer.json, baseUrl, source.username,
                                                    XtreamUrls::passwordInAddresses(source.username, source.password));
}

// Passes only the body on, again without a form check; HTTP errors, the deadline and a broken pace
// still throw from getProviderJson.
QCoro::Task<std::optional<XtreamVodInfo>> XtreamParser::fetchVodInfo(XtreamSource source, QString vodId)
{
    const QString url = XtreamUrls::playerApi(XtreamUrls::normalizeBaseUrl(source.url), source.username,
                                              source.password, QStringLiteral("get_vod_info"), QStringLiteral("&vod_id=") + vodId);
    const ProviderAnswer answer = co_await getProviderJson(url, source.userAgent);
    co_return XtreamDetailsParsing::parseVodInfo(answer.json);
}
