/*
 * Builds one GET request from a TMDB id, an optional season and episode and an optional duration,
 * and turns the JSON answer into segments sorted by start. getSegments checks its input before
 * sending and gives the body to parseSegments, which finds the object that holds the segment kinds
 * and converts each entry through segmentFrom. An unusable entry is dropped alone, so the rest of
 * the answer still counts.
 */
#include "features/player/data/skip_segments_service.h"

#include "build_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// A text that is a whole number is judged as it stands, so "-5" is refused and does not become 5.
// Otherwise the first run of digits counts: "movie-603-2" gives 603. Zero and numbers too large
// for 64 bits give nothing.
std::optional<qint64> normalizeTmdbId(const QString &tmdbId)
{
    const QString text = tmdbId.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole > 0 ? std::optional<qint64>(whole) : std::nullopt;
    static const QRegularExpression kDigits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch digits = kDigits.match(text);
    if (!digits.hasMatch())
        return std::nullopt;
    const qint64 first = digits.captured().toLongLong(&ok);
    return ok && first > 0 ? std::optional<qint64>(first) : std::nullopt;
}

std::optional<qint64> asInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        // A JSON integer arrives as LongLong and is kept exactly, without a detour through double.
        // Other numbers are rounded, 12.5 to 13, while the text "12.5" is refused below.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return number.toLongLong();
        return qint64(std::round(value.toDouble()));
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> asDouble(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<qint64> readMilliseconds(const QJsonObject &object, const QString &prefix)
{
    // Milliseconds win over seconds. A missing or unreadable "_ms" value falls through to "_sec",
    // where 12.345 becomes 12345.
    if (const std::optional<qint64> ms = asInt(object.value(prefix + QStringLiteral("_ms"))))
        return ms;
    if (const std::optional<double> seconds = asDouble(object.value(prefix + QStringLiteral("_sec"))))
        return qint64(std::round(*seconds * 1000.0));
    return std::nullopt;
}

std::optional<SegmentTimestamp> segmentFrom(const QJsonObject &object, std::optional<milliseconds> mediaDuration,
                                            SegmentType type)
{
    // Only a readable count of zero or less rejects the entry; without a count it is kept.
    if (const std::optional<qint64> submissions = asInt(object.value(QStringLiteral("submission_count")));
        submissions && *submissions <= 0)
        return std::nullopt;
    // Credits and previews need a start but may lack an end; intros and recaps may lack a start,
    // taken as 0, but need an end. An intro with only end_ms 30000 covers 0 to 30000.
    const bool mayRunToEnd = type == SegmentType::credits || type == SegmentType::preview;
    std::optional<qint64> start = readMilliseconds(object, QStringLiteral("start"));
    const std::optional<qint64> end = readMilliseconds(object, QStringLiteral("end"));
    if (!start && mayRunToEnd)
        return std::nullopt;
    const qint64 from = start.value_or(0);
    if (from < 0)
        return std::nullopt;
    const bool runsToMediaEnd = !end && mayRunToEnd;
    if (runsToMediaEnd) {
        // Credits from 5400000 in a medium of 6000000 ms end at 6000000. If the duration is
        // unknown or not past the start, the segment is kept with no end, and the last argument
        // still marks it as running to the end of the medium.
        std::optional<milliseconds> until;
        if (mediaDuration && mediaDuration->count() > from)
            until = milliseconds(mediaDuration->count());
        return SegmentTimestamp(type, milliseconds(from), until, true);
    }
    if (!end || *end <= from)
        return std::nullopt;
    return SegmentTimestamp(type, milliseconds(from), milliseconds(*end), false);
}

void appendSegments(QList<SegmentTimestamp> &segments, const QJsonValue &value,
                    std::optional<milliseconds> mediaDuration, SegmentType type)
{
    // A kind may hold one object or an array of them. Any other value, including a missing key,
    // leaves the array empty and adds nothing.
    QJsonArray objects;
    if (value.isObject())
        objects.append(value);
    else if (value.isArray())
        objects = value.toArray();
    for (const QJsonValue &object : objects)
        if (object.isObject())
            if (const std::optional<SegmentTimestamp> segment = segmentFrom(object.toObject(), mediaDuration, type))
                segments.append(*segment);
}

// Looks for the kinds under "segments", then under "data.segments", then in "data" itself, and at
// last in the answer, so {"data": {"intro": ...}} is understood too.
QJsonObject segmentMap(const QJsonObject &answer)
{
    if (answer.value(QStringLiteral("segments")).isObject())
        return answer.value(QStringLiteral("segments")).toObject();
    if (answer.value(QStringLiteral("data")).isObject()) {
        const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
        return data.value(QStringLiteral("segments")).isObject() ? data.value(QStringLiteral("segments")).toObject()
                                                                 : data;
    }
    return answer;
}

HttpClientOptions clientOptions(QString baseUrl)
{
    HttpClientOptions options;
    options.baseUrl = std::move(baseUrl);
    options.connectTimeout = SkipSegmentsService::kTimeout;
    options.receiveTimeout = SkipSegmentsService::kTimeout;
    // Refusals (4xx) are answers that mean "no segments"; 5xx, time-outs and failed connections are errors.
    options.acceptStatus = [](int status) { return status >= 200 && status <= 499; };
    return options;
}

} // namespace

SkipSegmentsService::SkipSegmentsService(QString baseUrl, std::shared_ptr<HttpTransport> transport)
    : m_client(std::move(transport), clientOptions(std::move(baseUrl)))
{
}

QString SkipSegmentsService::defaultBaseUrl()
{
    return QString::fromLatin1(BuildSettings::kSkipSegmentsBaseUrl);
}

QList<SegmentTimestamp> SkipSegmentsService::parseSegments(const QJsonObject &answer,
                                                           std::optional<milliseconds> mediaDuration)
{
    const QJsonObject map = segmentMap(answer);
    QList<SegmentTimestamp> segments;
    appendSegments(segments, map.value(QStringLiteral("intro")), mediaDuration, SegmentType::intro);
    appendSegments(segments, map.value(QStringLiteral("recap")), mediaDuration, SegmentType::recap);
    // "outro" is read only when the key "credits" is absent; a "credits" that is present but null
    // still hides it.
    const QJsonValue credits = map.contains(QStringLiteral("credits")) ? map.value(QStringLiteral("credits"))
                                                                       : map.value(QStringLiteral("outro"));
    appendSegments(segments, credits, mediaDuration, SegmentType::credits);
    appendSegments(segments, map.value(QStringLiteral("preview")), mediaDuration, SegmentType::preview);
    // The sort is stable, so segments with the same start keep the order of the calls above:
    // intro, recap, credits, preview.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const SegmentTimestamp &a, const SegmentTimestamp &b) { return a.start() < b.start(); });
    return segments;
}

QCoro::Task<QList<SegmentTimestamp>> SkipSegmentsService::getSegments(std::optional<int> episode,
                                                                      std::optional<int> season, QString tmdbId,
                                                                      std::optional<milliseconds> mediaDuration)
{
    const std::optional<qint64> id = normalizeTmdbId(tmdbId);
    if (!id)
        co_return {};
    HttpRequest request = HttpRequest::get(QStringLiteral("/v4/media"));
    request.query.append({QStringLiteral("tmdb_id"), QString::number(*id)});
    // Neither number means a movie. Zero is accepted for both.
    if (season || episode) {
        if (!season || !episode || *season < 0 || *episode < 0)
            co_return {};
        request.query.append({QStringLiteral("season"), QString::number(*season)});
        request.query.append({QStringLiteral("episode"), QString::number(*episode)});
    }
    // A duration of zero or less is left out of the query, and segmentFrom ignores it as well,
    // since it cannot lie past a start.
    if (mediaDuration && mediaDuration->count() > 0)
        request.query.append({QStringLiteral("duration_ms"), QString::number(mediaDuration->count())});
    request.headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
    try {
        const HttpResponse response = co_await m_client.send(std::move(request));
        // 204 is a success without a body, so the range test alone would let it through.
        if (response.status == 204 || response.status == 404 || response.status < 200 || response.status > 299)
            co_return {};
        // A malformed body gives a null document, so it ends in the same empty list as a top-level
        // array.
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        if (!document.isObject())
            co_return {};
        co_return parseSegments(document.object(), mediaDuration);
    } catch (...) {
        co_return {};
    }
}
