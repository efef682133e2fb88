/*
 * Reads series and movie detail answers into records by trying several keys and nested objects for
 * each value, in a fixed order of preference. Both entry functions start with the same root-object
 * check and give up when it fails. The series path then reads "info" and "seasons" directly and
 * hands "episodes" to a collector, which flattens several nestings into one list. The movie path
 * merges "info" with "movie_data", mostly preferring the former. The JSON values are views into
 * the parser's memory, so each entry function keeps its own parser alive until its record is
 * filled.
 */
#include "features/playlist/data/xtream/xtream_details_parsing.h"

#include "features/playlist/data/xtream/xtream_json.h"
#include "features/playlist/data/xtream/xtream_urls.h"
#include "features/playlist/data/xtream/xtream_value_rules.h"

using namespace XtreamJson;
using namespace XtreamValueRules;

namespace {

// The parser comes from the caller because the returned map points into the document the parser
// owns. It must outlive the map, and parsing another body with it would invalidate the map.
std::optional<JsonMap> parseObject(simdjson::dom::parser &parser, const QByteArray &body)
{
    simdjson::dom::element root;
    // The last argument lets simdjson copy the body into a padded buffer when needed, since it
    // reads some bytes past the end of its input.
    if (parser.parse(body.constData(), size_t(body.size()), true).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    JsonMap map = JsonMap::of(root);
    // Valid JSON is not enough: an array or a bare number at the root is refused here too.
    if (!map.object())
        return std::nullopt;
    return map;
}

// Keeps "absent" apart from "present": a missing value stays none, while a present one is passed
// on as its text with no check of its content.
std::optional<QString> rawText(const std::optional<Value> &value)
{
    return value ? std::optional<QString>(textForm(*value)) : std::nullopt;
}

// Collects the episodes of a "get_series_info" answer, whatever the shape of its "episodes".
class EpisodeCollector {
public:
    // The address and credentials serve only to build a stream address for episodes that bring no
    // "direct_source".
    EpisodeCollector(QString baseUrl, QString username, QString password)
        : m_baseUrl(std::move(baseUrl)), m_username(std::move(username)), m_password(std::move(password))
    {
    }

    // An object is read as seasons by key, an array as a flat list in which each episode names its
    // own season. For example, {"2": [...]} files its episodes under season 2, while a key such as
    // "Specials" is no number and gives season 0. Other shapes add nothing.
    void addAll(const std::optional<Value> &episodes)
    {
        if (!episodes)
            return;
        simdjson::dom::array list;
        if (const JsonMap bySeason = JsonMap::of(episodes); bySeason.object()) {
            for (const auto member : *bySeason.object()) {
                const QString key = QString::fromUtf8(member.key.data(), qsizetype(member.key.size()));
                bool ok = false;
                const qint64 season = key.toLongLong(&ok);
                addSeason(member.value, ok ? season : 0);
            }
        } else if (episodes->get_array().get(list) == simdjson::SUCCESS) {
            for (const Value element : list) {
                const JsonMap episode = JsonMap::of(element);
                // A flat list has no season key around the episode, so the number comes from the
                // episode itself, or is 0 when neither field gives one.
                if (episode.object())
                    add(episode, parseInt(episode.firstPresent({"season", "season_number"})).value_or(0));
            }
        }
    }

    // Moves the list out of the collector, so call it once, after the last addAll().
    QList<XtreamEpisodeInfo> take() { return std::move(m_episodes); }

private:
    // Tells a single episode from an object that holds episodes as members. Only the presence of a
    // key counts, so one with a null value is enough. The map must hold an object, because it is
    // dereferenced without a check.
    static bool looksLikeEpisode(const JsonMap &map)
    {
        for (const std::string_view key : {"stream_id", "id", "episode_num", "episode_number"}) {
            Value ignored;
            if (map.object()->at_key(key).get(ignored) == simdjson::SUCCESS)
                return true;
        }
        return false;
    }

    // Accepts a list of episodes, one episode, or an object whose members are episodes or lists of
    // them. The season given by the caller applies to all of these; an episode's own "season" is
    // not read here. For example, season 1 with {"0": {"id": 5}, "1": [{"id": 6}]} yields episodes
    // 5 and 6, both in season 1.
    void addSeason(const Value &value, qint64 season)
    {
        simdjson::dom::array list;
        if (value.get_array().get(list) == simdjson::SUCCESS) {
            for (const Value element : list)
                if (const JsonMap episode = JsonMap::of(element); episode.object())
                    add(episode, season);
            return;
        }
        const JsonMap map = JsonMap::of(value);
        if (!map.object())
            return;
        // This test has to come before the walk over the members: otherwise the nested "info"
        // object of a single episode would be tried as an episode and the real one missed.
        if (looksLikeEpisode(map)) {
            add(map, season);
            return;
        }
        for (const auto member : *map.object()) {
            if (const JsonMap episode = JsonMap::of(member.value); episode.object())
                add(episode, season);
            else if (member.value.get_array().get(list) == simdjson::SUCCESS)
                for (const Value element : list)
                    if (const JsonMap inner = JsonMap::of(element); inner.object())
                        add(inner, season);
        }
    }

    // Fills one record, mostly preferring the episode's own fields, then those of its nested
    // "info", then a default. An entry with neither "stream_id" nor "id" is dropped.
    void add(const JsonMap &episode, qint64 season)
    {
        const JsonMap info = episode.child("info");
        const std::optional<Value> id = episode.firstPresent({"stream_id", "id"});
        if (!id)
            return;
        XtreamEpisodeInfo item;
        item.seasonNumber = season;
        // Read before the title, which falls back to this number: an untitled episode 3 becomes
        // "Episode 3", and one without a number "Episode 0".
        item.episodeNumber = parseInt(episode.firstPresent({"episode_num", "episode_number", "episode"})).value_or(0);
        item.title = episode.firstString({"title", "name"})
                         .value_or(info.firstString({"name"}).value_or(QStringLiteral("Episode %1").arg(item.episodeNumber)));
        item.streamId = textForm(*id);
        item.containerExtension = parseString(episode.field("container_extension")).value_or(QStringLiteral("mp4"));
        // A direct address wins, first from the episode, then from "info". The built address uses
        // the stream id and the extension, so both must be set before this point.
        item.streamUrl = episode.firstString({"direct_source"})
                             .value_or(info.firstString({"direct_source"})
                                           .value_or(XtreamUrls::stream(m_baseUrl, "series", m_username, m_password,
                                                                        item.streamId, item.containerExtension)));
        item.cover = episode.firstString({"cover"});
        if (!item.cover)
            item.cover = info.firstString({"cover", "movie_image"});
        item.plot = episode.firstString({"plot"});
        if (!item.plot)
            item.plot = info.firstString({"plot"});
        std::optional<Value> rating = episode.field("rating");
        if (!rating)
            rating = info.field("rating");
        item.rating = parseDouble(rating);
        // The key outranks the place: "tmdb_id" is looked for in the episode and in "info" before
        // "tmdb" is tried in either. A "tmdb_id" in "info" therefore beats a "tmdb" on the episode
        // itself.
        std::optional<Value> tmdb = episode.field("tmdb_id");
        if (!tmdb)
            tmdb = info.field("tmdb_id");
        if (!tmdb)
            tmdb = episode.field("tmdb");
        if (!tmdb)
            tmdb = info.field("tmdb");
        item.tmdbId = rawText(tmdb);
        item.durationSeconds = parseDurationSeconds(episode);
        // A duration below one second counts as missing, but "info" replaces it only with a
        // positive one. If both fail, the first result stays.
        if (item.durationSeconds < 1 && !info.isEmpty())
            if (const qint64 fromInfo = parseDurationSeconds(info); fromInfo > 0)
                item.durationSeconds = fromInfo;
        item.resolution = deriveResolution(info.field("video"));
        m_episodes.append(std::move(item));
    }

    QString m_baseUrl;
    QString m_username;
    QString m_password;
    QList<XtreamEpisodeInfo> m_episodes;
};

// The first of the candidates, in order, that `read` turns into a value.
template<typename T, typename Read>
std::optional<T> firstRead(std::initializer_list<std::optional<Value>> candidates, Read read)
{
    // Absent candidates are passed to `read` as well, so it must cope with none. A present value
    // that it rejects does not stop the search, unlike in firstGiven().
    for (const std::optional<Value> &candidate : candidates)
        if (std::optional<T> value = read(candidate))
            return value;
    return std::nullopt;
}

// The first candidate that is present, then read once: an unusable present value ends the search.
std::optional<Value> firstGiven(std::initializer_list<std::optional<Value>> candidates)
{
    for (const std::optional<Value> &candidate : candidates)
        if (candidate)
            return candidate;
    return std::nullopt;
}

} // namespace

namespace XtreamDetailsParsing {

// An object without "info", "seasons" or "episodes" still gives a series, with defaults and empty
// lists; callers cannot take a result as proof that details were found.
std::optional<XtreamSeriesInfo> parseSeriesInfo(const QByteArray &body, const QString &baseUrl,
                                                const QString &username, const QString &password)
{
    simdjson::dom::parser parser;
    const std::optional<JsonMap> answer = parseObject(parser, body);
    if (!answer)
        return std::nullopt;
    const JsonMap info = answer->child("info");
    XtreamSeriesInfo series;
    series.name = parseString(info.field("name"));
    series.plot = parseString(info.field("plot"));
    series.cover = info.firstString({"cover", "cover_big", "series_cover"});
    series.rating = parseDouble(info.field("rating"));
    series.releaseDate = parseDate(info.firstPresent({"releaseDate", "release_date"}));
    series.tmdbId = rawText(info.firstPresent({"tmdb_id", "tmdb"}));

    simdjson::dom::array seasons;
    // Only an array is read as seasons. Any other shape leaves the list empty without failing the
    // whole answer.
    if (const std::optional<Value> list = answer->field("seasons"); list && list->get_array().get(seasons) == simdjson::SUCCESS) {
        for (const Value element : seasons) {
            const JsonMap season = JsonMap::of(element);
            if (!season.object())
                continue;
            XtreamSeasonInfo item;
            // The number is needed first for the fallback name: a nameless season 2 becomes
            // "Season 2", and one without a number "Season 0".
            item.seasonNumber = parseInt(season.field("season_number")).value_or(0);
            item.name = parseString(season.field("name")).value_or(QStringLiteral("Season %1").arg(item.seasonNumber));
            item.airDate = parseDate(season.firstPresent({"air_date", "airDate"}));
            item.episodeCount = parseInt(season.field("episode_count"));
            item.cover = season.firstString({"cover", "cover_big"});
            item.plot = parseString(season.field("plot"));
            item.tmdbId = rawText(season.firstPresent({"tmdb_id", "tmdb"}));
            series.seasons.append(std::move(item));
        }
    }
    // Episodes are collected independently of the seasons above, so an episode may carry a season
    // number that has no entry in `series.seasons`.
    EpisodeCollector episodes(baseUrl, username, password);
    episodes.addAll(answer->field("episodes"));
    series.episodes = episodes.take();
    // The first collected episode speaks for the whole series; later ones are not asked, even if
    // the first has no resolution.
    if (!series.episodes.isEmpty())
        series.resolution = series.episodes.first().resolution;
    return series;
}

// Two kinds of fallback are mixed here on purpose of the field: firstRead() goes on until a value
// can be read, while firstGiven() settles on the first present value. With firstGiven(), an
// unreadable value in "info" therefore hides a readable one in "movie_data". Changing one helper
// for the other changes which portals' answers are understood.
std::optional<XtreamVodInfo> parseVodInfo(const QByteArray &body)
{
    simdjson::dom::parser parser;
    const std::optional<JsonMap> answer = parseObject(parser, body);
    if (!answer)
        return std::nullopt;
    const JsonMap info = answer->child("info");
    const JsonMap movie = answer->child("movie_data");
    if (info.isEmpty() && movie.isEmpty())
        return std::nullopt;

    const auto text = [](const std::optional<Value> &value) { return parseString(value); };
    XtreamVodInfo vod;
    vod.plot = firstRead<QString>({info.field("plot"), info.field("description"), movie.field("plot"),
                                   movie.field("description")},
                                  text);
    vod.cover = firstRead<QString>({info.field("movie_image"), info.field("cover_big"), info.field("cover"),
                                    movie.field("stream_icon"), movie.field("movie_image")},
                                   text);
    vod.backdropPath = firstRead<QString>(
        {info.field("backdrop_path"), info.field("backdrop"), movie.field("backdrop_path")}, parseBackdropPath);
    // The first candidate that parses as a number is chosen before normalizing. If normalizing
    // then rejects it, the remaining candidates are not revisited.
    const std::optional<double> rating =
        firstRead<double>({info.field("rating"), info.field("vote_average"), info.field("rating_5based"),
                           movie.field("rating"), movie.field("rating_5based")},
                          parseDouble);
    vod.rating = normalizeRating(rating);
    // The movie's "vote_average" is tried only now, after the chosen rating turned out missing or
    // unusable.
    if (!vod.rating)
        vod.rating = normalizeRating(parseDouble(movie.field("vote_average")));
    vod.releaseDate = parseDate(firstGiven({info.field("releasedate"), info.field("release_date"),
                                            info.field("releaseDate"), movie.field("releasedate"),
                                            movie.field("release_date"), movie.field("releaseDate")}));
    vod.tmdbId = normalizeTmdbId(
        firstGiven({info.field("tmdb_id"), info.field("tmdb"), movie.field("tmdb_id"), movie.field("tmdb")}));
    vod.runtimeMinutes = parseRuntimeMinutes(
        firstGiven({info.field("duration"), info.field("runtime"), movie.field("duration"), movie.field("runtime")}));
    // Less than one second in "info" counts as no duration. The result from "movie_data" is then
    // taken as it is, even if it is no better.
    const qint64 infoSeconds = parseDurationSeconds(info);
    vod.durationSeconds = infoSeconds >= 1 ? infoSeconds : parseDurationSeconds(movie);
    vod.director = firstRead<QString>({info.field("director"), movie.field("director")}, text);
    vod.genresJson = toGenresJson(
        firstGiven({info.field("genre"), info.field("genres"), movie.field("genre"), movie.field("genres")}));
    vod.castJson = toCastJson(
        firstGiven({info.field("cast"), info.field("actors"), movie.field("cast"), movie.field("actors")}));
    vod.resolution = deriveResolution(firstGiven({info.field("video"), movie.field("video")}));
    return vod;
}

} // namespace XtreamDetailsParsing
