/*
 * Answers the Xtream player API, the guide and the stream addresses for one account, using the
 * demo catalogue as its data. A request to the API is checked against the account, answer() picks
 * a builder by the "action" parameter, and sendJson() writes the result. Stream ids are 1-based
 * positions in the catalogue, so each builder must count every item, including those it leaves
 * out. Stream addresses send no media themselves: they check account, id and kind, then redirect
 * to the demo source's own routes.
 */
#include "families/demo_source/demo_xtream_portal.h"

#include "families/demo_source/demo_catalogue.h"
#include "families/demo_source/demo_guide.h"
#include "server/secret_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// These ids appear both in the category lists and in the streams that belong to them, and the two
// must agree for a player to group the streams.
constexpr int kLiveCategory = 1;
constexpr int kMovieCategory = 2;
constexpr int kSeriesCategory = 3;
// The portal has a single series; seriesInfo() answers any other id with empty parts.
constexpr int kSeriesId = 1;
const QString kContainer = QStringLiteral("mp4");

struct PortalAccount {
    QString user;
    QString password;

    bool accepts(const QString &givenUser, const QString &givenPassword) const
    {
        return SecretText::sameSecret(givenUser, user) && SecretText::sameSecret(givenPassword, password);
    }
};

bool isLive(const DemoItem &item)
{
    return item.kind == DemoKind::liveHls || item.kind == DemoKind::liveTs;
}

// Stream ids are the items' numbers in the demo catalogue, from 1.
std::optional<DemoItem> itemNumbered(qint64 number)
{
    const std::vector<DemoItem> items = DemoCatalogue::offered();
    // Returns a copy because the list is a local built for this call. Ids outside 1 to the list
    // size give none, including the 0 that a failed number conversion yields. With eight built-in
    // items, id 9 exists only once an episode was added.
    return number >= 1 && number <= qint64(items.size()) ? std::optional<DemoItem>(items.at(std::size_t(number - 1))) : std::nullopt;
}

QJsonArray category(int id, const QString &name)
{
    // The id goes out as text, the same form the stream entries use for their category_id.
    return QJsonArray{QJsonObject{{"category_id", QString::number(id)}, {"category_name", name}, {"parent_id", 0}}};
}

QJsonArray liveStreams()
{
    QJsonArray streams;
    int number = 0;
    // The built-in items are enough here, as added ones are always episodes and come after them.
    for (const DemoItem &item : DemoCatalogue::items()) {
        // Counted before the kind is tested, so that the number is the position in the whole
        // catalogue and fits itemNumbered() and the guide's channel ids.
        ++number;
        if (isLive(item))
            streams.append(QJsonObject{{"num", number},
                                       {"name", item.title},
                                       {"stream_type", "live"},
                                       {"stream_id", number},
                                       {"stream_icon", ""},
                                       {"epg_channel_id", DemoGuide::channelId(number)},
                                       {"added", "1700000000"},
                                       {"category_id", QString::number(kLiveCategory)},
                                       {"tv_archive", 1},
                                       {"tv_archive_duration", DemoXtreamPortal::kArchiveDays}});
    }
    return streams;
}

QJsonArray vodStreams()
{
    QJsonArray streams;
    int number = 0;
    for (const DemoItem &item : DemoCatalogue::items()) {
        // Films are not numbered from 1 among themselves: the first one is the fourth item and
        // gets stream_id 4.
        ++number;
        if (item.kind == DemoKind::movie)
            streams.append(QJsonObject{{"num", number},
                                       {"name", item.title},
                                       {"stream_type", "movie"},
                                       {"stream_id", number},
                                       {"stream_icon", ""},
                                       {"rating", "7.1"},
                                       {"added", "1700000000"},
                                       {"category_id", QString::number(kMovieCategory)},
                                       {"container_extension", kContainer}});
    }
    return streams;
}

QJsonObject vodInfo(qint64 id)
{
    const std::optional<DemoItem> item = itemNumbered(id);
    // An id of another kind, such as an episode's, is treated like an unknown one and gets the
    // same two keys with empty values.
    if (!item || item->kind != DemoKind::movie)
        return QJsonObject{{"info", QJsonArray()}, {"movie_data", QJsonObject()}};
    return QJsonObject{{"info", QJsonObject{{"name", item->title}, {"plot", "A demo clip of the development backend."},
                                            {"duration_secs", DemoCatalogue::kClipSeconds}, {"genre", "Demo"}}},
                       {"movie_data", QJsonObject{{"stream_id", id}, {"name", item->title}, {"container_extension", kContainer},
                                                  {"category_id", QString::number(kMovieCategory)}}}};
}

QJsonArray series(const QString &origin)
{
    // The origin is needed for the logo, whose address is given in full; the second network has no
    // logoPath at all.
    return QJsonArray{QJsonObject{{"num", 1},
                                  {"name", DemoCatalogue::seriesName()},
                                  {"series_id", kSeriesId},
                                  {"cover", ""},
                                  {"plot", "Tones of the demo signal, one per episode."},
                                  {"genre", "Demo"},
                                  {"releaseDate", "2024-01-01"},
                                  {"rating", "6.5"},
                                  {"category_id", QString::number(kSeriesCategory)},
                                  // Not a portal's: what the server's metadata look-ups add, for its catalogue.
                                  {"status", "Returning Series"},
                                  {"networks", QJsonArray{QJsonObject{{"id", 1}, {"name", "Canal Démo"}, {"logoPath", origin + "/tmdb/img/t/p/w92/network-1-logo.png"}},
                                                         QJsonObject{{"id", 2}, {"name", "Signal Plus"}}}},
                                  {"secondarySources", QJsonArray{"thetvdb"}}}};
}

QJsonObject seriesInfo(qint64 id)
{
    // A missing or unreadable series_id arrives as 0 and ends here too.
    if (id != kSeriesId)
        return QJsonObject{{"seasons", QJsonArray()}, {"info", QJsonObject()}, {"episodes", QJsonObject()}};
    QJsonObject bySeason;
    QJsonArray seasons;
    int number = 0;
    // Reads offered(), unlike the live and film lists, so episodes added while the backend runs
    // show up at the next request.
    for (const DemoItem &item : DemoCatalogue::offered()) {
        // Must advance before other kinds are skipped: the built-in episodes get the ids 6, 7 and
        // 8, and the first added one 9, which is what the stream route looks up.
        ++number;
        if (item.kind != DemoKind::episode)
            continue;
        const DemoCatalogue::EpisodeNumbers numbers = DemoCatalogue::episodeNumbers(item);
        const QString season = QString::number(numbers.season);
        // A season is listed when its first episode is met, so it appears once and in catalogue
        // order.
        if (!bySeason.contains(season))
            seasons.append(QJsonObject{{"season_number", numbers.season}, {"name", QStringLiteral("Season %1").arg(numbers.season)}});
        // This is a copy, empty for a new season; the insert at the end of the loop puts the
        // extended list back, and without it the episode would be lost.
        QJsonArray episodes = bySeason.value(season).toArray();
        episodes.append(QJsonObject{{"id", QString::number(number)},
                                    {"episode_num", numbers.episode},
                                    {"title", item.title},
                                    {"container_extension", kContainer},
                                    {"season", numbers.season},
                                    {"info", QJsonObject{{"duration_secs", DemoCatalogue::kClipSeconds}}}});
        bySeason.insert(season, episodes);
    }
    return QJsonObject{{"seasons", seasons},
                       {"info", QJsonObject{{"name", DemoCatalogue::seriesName()}, {"plot", "Tones of the demo signal, one per episode."}}},
                       {"episodes", bySeason}};
}

QJsonObject accountInfo(const PortalAccount &account, const QString &origin)
{
    // Splits the origin into host and port for server_info. The origin must name its port, because
    // QUrl::port() gives -1 when there is none.
    const QUrl url(origin);
    // The expiry is computed at each answer as one year ahead, so the account never runs out. It
    // is sent as text, while timestamp_now is a number.
    return QJsonObject{{"user_info", QJsonObject{{"username", account.user},
                                                 {"password", account.password},
                                                 {"auth", 1},
                                                 {"status", "Active"},
                                                 {"exp_date", QString::number(QDateTime::currentSecsSinceEpoch() + 365 * 24 * 3600)},
                                                 {"max_connections", "2"},
                                                 {"active_cons", "0"},
                                                 {"allowed_output_formats", QJsonArray{"m3u8", "ts"}}}},
                       {"server_info", QJsonObject{{"url", url.host()},
                                                   {"port", QString::number(url.port())},
                                                   {"server_protocol", "http"},
                                                   {"timezone", "UTC"},
                                                   {"timestamp_now", QDateTime::currentSecsSinceEpoch()}}}};
}

QJsonValue answer(const httplib::Request &request, const PortalAccount &account, const QString &origin)
{
    // A parameter that is not in the request reads as an empty string, so a plain login without an
    // action gets the account data.
    const std::string action = request.get_param_value("action");
    // One id serves both detail actions; vod_id wins when both are given. Text that is not a
    // number becomes 0, which is neither a stream id nor the series id.
    const qint64 id = QString::fromStdString(request.has_param("vod_id") ? request.get_param_value("vod_id")
                                                                          : request.get_param_value("series_id"))
                          .toLongLong();
    if (action.empty())
        return accountInfo(account, origin);
    if (action == "get_live_categories")
        return category(kLiveCategory, QStringLiteral("Demo TV"));
    if (action == "get_live_streams")
        return liveStreams();
    if (action == "get_vod_categories")
        return category(kMovieCategory, QStringLiteral("Demo Movies"));
    if (action == "get_vod_streams")
        return vodStreams();
    if (action == "get_vod_info")
        return vodInfo(id);
    if (action == "get_series_categories")
        return category(kSeriesCategory, QStringLiteral("Demo Series"));
    if (action == "get_series")
        return series(origin);
    if (action == "get_series_info")
        return seriesInfo(id);
    // An unknown action gets an empty list with a normal status instead of an error.
    return QJsonArray();
}

void sendJson(httplib::Response &response, const QJsonValue &value)
{
    // QJsonDocument holds only an array or an object; a value that is neither would go out as an
    // empty object.
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    response.set_content(document.toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

// The clip of a stream address: the live window of an HLS channel, the file of the others.
QString mediaPath(const DemoItem &item)
{
    // The addresses carry no host, so a player that follows the redirect stays on the host it
    // already used.
    if (item.kind == DemoKind::liveHls)
        return QStringLiteral("/demo/live/%1/index.m3u8").arg(item.mediaPath);
    return QStringLiteral("/demo/media/") + item.mediaPath;
}

bool kindMatches(const QString &kind, const DemoItem &item)
{
    if (kind == QLatin1String("movie"))
        return item.kind == DemoKind::movie;
    if (kind == QLatin1String("series"))
        return item.kind == DemoKind::episode;
    // Every other word counts as live. The stream route's pattern lets only "live", "movie" and
    // "series" through, and catch-up passes "live" itself.
    return isLive(item);
}

} // namespace

namespace DemoXtreamPortal {

void install(ApiRouter &router, const BackendContext &context)
{
    // Account and origin are copied into the handlers, which run long after this function has
    // returned.
    const PortalAccount account{context.options.demoPortalUser, context.options.demoPortalPassword};
    const QString origin = context.origin;
    router.page("GET", QStringLiteral("/player_api\\.php"), [account, origin](const httplib::Request &request, httplib::Response &response) {
        if (!account.accepts(QString::fromStdString(request.get_param_value("username")),
                             QString::fromStdString(request.get_param_value("password")))) {
            // A refused login is still a normal JSON answer, with auth set to 0; the guide and
            // stream routes use status 401 instead.
            sendJson(response, QJsonObject{{"user_info", QJsonObject{{"auth", 0}}}});
            return;
        }
        sendJson(response, answer(request, account, origin));
    });
    // Made once here and copied into the handler, so its days do not move on while the backend
    // keeps running.
    const std::string guide = DemoGuide::xmltv(QDateTime::currentDateTime()).toStdString();
    router.page("GET", QStringLiteral("/xmltv\\.php"), [account, guide](const httplib::Request &request, httplib::Response &response) {
        if (!account.accepts(QString::fromStdString(request.get_param_value("username")),
                             QString::fromStdString(request.get_param_value("password")))) {
            response.status = 401;
            return;
        }
        response.set_content(guide, "application/xml");
    });
    // /<kind>/<user>/<password>/<id>.<ext>, and catch-up: /timeshift/<user>/<password>/<minutes>/<start>/<id>.<ext>.
    const auto stream = [account](const QString &kind, const QString &user, const QString &password, const QString &id,
                                  httplib::Response &response) {
        // A number too large for 64 bits converts to 0 and so finds no item.
        const std::optional<DemoItem> item = itemNumbered(id.toLongLong());
        if (!account.accepts(user, password) || !item || !kindMatches(kind, *item)) {
            // A wrong account gets 401 whatever the id is. With the right account, an unknown id
            // or one of another kind gets 404: "/movie/.../1" fails because item 1 is a live
            // channel.
            response.status = account.accepts(user, password) ? 404 : 401;
            return;
        }
        // A temporary redirect, so the player comes back to this address next time instead of
        // remembering the target.
        response.set_redirect(mediaPath(*item).toStdString(), 302);
    };
    // The extension is optional and not captured: only the id chooses the clip, so "1.ts" leads to
    // the same HLS playlist as "1.m3u8".
    router.page("GET", QStringLiteral("/(live|movie|series)/([^/]+)/([^/]+)/(\\d+)(?:\\.[A-Za-z0-9]+)?"),
                [stream](const httplib::Request &request, httplib::Response &response) {
                    stream(QString::fromStdString(request.matches[1].str()), QString::fromStdString(request.matches[2].str()),
                           QString::fromStdString(request.matches[3].str()), QString::fromStdString(request.matches[4].str()), response);
                });
    // Minutes and start must be present but are not captured, so the groups are user, password and
    // id. Catch-up plays what the channel shows now, whatever start was asked, and a film's id
    // gets 404.
    router.page("GET", QStringLiteral("/timeshift/([^/]+)/([^/]+)/\\d+/[^/]+/(\\d+)(?:\\.[A-Za-z0-9]+)?"),
                [stream](const httplib::Request &request, httplib::Response &response) {
                    stream(QStringLiteral("live"), QString::fromStdString(request.matches[1].str()),
                           QString::fromStdString(request.matches[2].str()), QString::fromStdString(request.matches[3].str()), response);
                });
}

} // namespace DemoXtreamPortal
