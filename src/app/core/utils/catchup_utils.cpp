/*
 * Decides whether a past programme can be replayed and builds the address for it.
 * generateReplayUrl() is the centre: it gathers times and Xtream credentials into one
 * TemplateValues, then either fills the channel's template or builds an address in the style its
 * catch-up type names. replayChannel() and liveCatchupUrl() wrap it for a finished programme and
 * for a free time window, and alternateXtreamStart() rewrites a timeshift address with the other
 * start format. No state is kept between calls, and a missing result means that no address could
 * be made.
 */
#include "core/utils/catchup_utils.h"

#include "core/services/diagnostics_service.h"
#include "core/utils/ecma_regex.h"
#include "core/utils/text_spaces.h"

#include <QUrl>
#include <QUrlQuery>

#include <array>

namespace {

const QString kLogCategory = QStringLiteral("PLAYER");
constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kMillisecondsPerSecond = 1000;
constexpr int kHoursPerDay = 24;
// User name, password, minutes, start and stream file: the layout xtreamTimeshiftUrl() writes and
// alternateXtreamStart() expects.
constexpr qsizetype kSegmentsAfterTimeshift = 5;

void logDebug(const QString &message)
{
    diagnostics().debug(kLogCategory, message);
}

// Null for a missing value; empty values count as missing.
struct XtreamReplayParts {
    QString username;
    QString password;
    QString streamId;
};

// Accepts ASCII digits only, unlike QChar::isDigit, and refuses an empty text.
bool isAllDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The decoded path segments, as a URL library lists them: no leading empty segment for the first slash.
QStringList pathSegments(const QUrl &url)
{
    // The path is split while still encoded, so that an escaped slash inside a segment does not
    // become a separator; decoding follows per segment.
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    if (encodedPath.isEmpty())
        return {};
    QStringList segments = encodedPath.split(u'/');
    if (encodedPath.startsWith(u'/'))
        segments.removeFirst();
    for (QString &segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    return segments;
}

// The reverse of pathSegments(): each segment gets a leading slash and is encoded by itself, so a
// slash within a password becomes %2F and the number of segments stays the same.
QString encodedPath(const QStringList &segments)
{
    QString path;
    for (const QString &segment : segments)
        path += u'/' + QString::fromUtf8(QUrl::toPercentEncoding(segment, "!$&'()*+,;=:@"));
    return path;
}

// Reads the credentials by their position from the end, so a leading folder does not matter: both
// "/live/u/p/42.ts" and "/u/p/42" give u, p and 42. Parts that cannot be found stay null.
XtreamReplayParts extractXtreamReplayParts(const QString &address)
{
    if (address.isEmpty())
        return {};
    const QUrl url(address);
    if (!url.isValid()) {
        logDebug(QStringLiteral("[CatchupUtils] Failed to parse Xtream replay parts"));
        return {};
    }
    XtreamReplayParts parts;
    const QStringList segments = pathSegments(url);
    if (segments.size() >= 3) {
        parts.username = segments[segments.size() - 3];
        parts.password = segments[segments.size() - 2];
    }
    if (!segments.isEmpty()) {
        const QString &last = segments.back();
        // Everything up to the first dot has to be digits: "42.ts" gives 42, while "index.m3u8"
        // gives no id.
        const QStringView beforeDot = QStringView(last).first(last.contains(u'.') ? last.indexOf(u'.') : last.size());
        if (isAllDigits(beforeDot))
            parts.streamId = beforeDot.toString();
    }
    const QUrlQuery query(url);
    // The query is consulted only when the path held no id; the first key in this order with an
    // all-digit value wins.
    if (parts.streamId.isEmpty()) {
        for (const char *key : {"stream_id", "stream", "channel_id", "id"}) {
            const QString value = query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
            if (isAllDigits(value)) {
                parts.streamId = value;
                break;
            }
        }
    }
    // Playlist addresses carry the credentials in the query. Values already taken from the path
    // are kept.
    if ((parts.username.isEmpty() || parts.password.isEmpty()) && url.path().contains(u"get.php")) {
        if (parts.username.isEmpty())
            parts.username = query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded);
        if (parts.password.isEmpty())
            parts.password = query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
    }
    // Empty values are turned into null ones, because callers test for a missing part with
    // isNull().
    for (QString *value : {&parts.username, &parts.password, &parts.streamId}) {
        if (value->isEmpty())
            *value = QString();
    }
    return parts;
}

// Encodes a value for use anywhere in an address, so that an ampersand or slash in a password
// cannot end the parameter or segment it is filled into.
QString uriComponent(const QString &value)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(value, "!*'()"));
}

// The values a template can ask for. `start` is normally a wall-clock text, but
// generateReplayUrl() replaces it with seconds for an Xtream template without a usable provider
// zone.
struct TemplateValues {
    qint64 durationMinutes;
    QString start;
    qint64 startSeconds;
    qint64 nowSeconds;
    XtreamReplayParts parts;
};

// Replaces each known placeholder in its plain, dollar and percent-encoded forms. A placeholder
// whose value is missing is left in the text on purpose, so that hasUnresolvedTemplateVariables()
// finds it and the caller does not use the address.
QString applyTemplate(QString text, const TemplateValues &values)
{
    // The dollar form first, so that "${start}" is replaced whole, dollar sign included.
    const auto replaceToken = [&text](const QString &token, const QString &value) {
        text.replace(QStringLiteral("${") + token + u'}', value);
        text.replace(u'{' + token + u'}', value);
        // Templates may arrive with their braces already encoded; both letter cases of the escapes
        // are handled.
        text.replace(QStringLiteral("%7B") + token + QStringLiteral("%7D"), value);
        text.replace(QStringLiteral("%7b") + token + QStringLiteral("%7d"), value);
    };
    const QString startSeconds = QString::number(values.startSeconds);
    const QString nowSeconds = QString::number(values.nowSeconds);
    replaceToken(QStringLiteral("duration"), QString::number(values.durationMinutes));
    replaceToken(QStringLiteral("start"), values.start);
    replaceToken(QStringLiteral("timestamp"), startSeconds);
    replaceToken(QStringLiteral("utc"), startSeconds);
    // An absent id must not be filled in as an empty text, which would hide that the address is
    // incomplete.
    if (!values.parts.streamId.isNull()) {
        replaceToken(QStringLiteral("id"), values.parts.streamId);
        replaceToken(QStringLiteral("stream_id"), values.parts.streamId);
    }
    replaceToken(QStringLiteral("lutc"), nowSeconds);
    replaceToken(QStringLiteral("now"), nowSeconds);
    if (!values.parts.username.isEmpty()) {
        const QString username = uriComponent(values.parts.username);
        replaceToken(QStringLiteral("username"), username);
        replaceToken(QStringLiteral("user"), username);
    }
    if (!values.parts.password.isEmpty()) {
        const QString password = uriComponent(values.parts.password);
        for (const char *token : {"password", "pass", "pwd"})
            replaceToken(QLatin1String(token), password);
    }
    return text;
}

// Looks for a remaining "{name}", or for an encoded opening and closing brace anywhere in the
// text.
bool hasUnresolvedTemplateVariables(const QString &text)
{
    static const QRegularExpression placeholder = EcmaRegex::compile(u"\\{[a-zA-Z0-9_]+\\}");
    if (placeholder.match(text).hasMatch())
        return true;
    const QString lower = text.toLower();
    return lower.contains(u"%7b") && lower.contains(u"%7d");
}

// A filled template may only send the player, and the credentials filled into it, to the live stream's
// own host.
std::optional<QString> validateCatchupUrlHost(const QString &address, const QString &streamUrl)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https")) {
        logDebug(QStringLiteral("[CatchupUtils] Catchup URL rejected: invalid scheme"));
        return std::nullopt;
    }
    // An empty stream address parses, with an empty host that no template matches.
    const QUrl stream(streamUrl);
    if (!streamUrl.isEmpty() && !stream.isValid())
        return address;
    // Only the host is compared; an archive on another port of the same host is accepted.
    if (url.host() != stream.host()) {
        logDebug(QStringLiteral("[CatchupUtils] Catchup URL host mismatch — rejected (template: %1, stream: %2)")
                     .arg(url.host(), stream.host()));
        return std::nullopt;
    }
    return address;
}

// Builds "/timeshift/user/password/minutes/start/id.ts" on the stream's scheme, host and port; the
// stream's own path and query are not carried over. The caller has to make sure that all three
// credentials are present.
std::optional<QString> xtreamTimeshiftUrl(const QString &streamUrl, const TemplateValues &values,
                                          const std::optional<QString> &providerStart)
{
    const QUrl stream(streamUrl);
    if (!stream.isValid()) {
        logDebug(QStringLiteral("[CatchupUtils] Failed to build timeshift URL"));
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(stream.scheme());
    url.setHost(stream.host());
    // Without an explicit port this passes -1 on, which QUrl takes as no port.
    url.setPort(stream.port());
    // The start is the provider's wall-clock time when known, otherwise Unix seconds.
    url.setPath(encodedPath({QStringLiteral("timeshift"), values.parts.username, values.parts.password,
                             QString::number(values.durationMinutes),
                             providerStart.value_or(QString::number(values.startSeconds)),
                             values.parts.streamId + QStringLiteral(".ts")}),
                QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QString> appendUrl(const QString &streamUrl, const TemplateValues &values)
{
    QUrl url(streamUrl);
    if (!url.isValid())
        return std::nullopt;
    // Taken in encoded form so that escapes in the existing parameters survive. "token=a" becomes
    // "token=a&utc=1000&lutc=5000" for a start of 1000 and a current time of 5000.
    const QString existing = url.query(QUrl::FullyEncoded);
    const QString prefix = existing.isEmpty() ? QString() : existing + u'&';
    url.setQuery(prefix + QStringLiteral("utc=%1&lutc=%2").arg(values.startSeconds).arg(values.nowSeconds),
                 QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
}

// Puts the time range into the playlist's name: "/news/index.m3u8" with start 1000 and length 600
// becomes "/news/index-1000-600.m3u8". The query of the live address stays.
std::optional<QString> flussonicUrl(const QString &streamUrl, const TemplateValues &values, qint64 lengthSeconds)
{
    QUrl url(streamUrl);
    if (!url.isValid())
        return std::nullopt;
    QStringList segments = pathSegments(url);
    // Drops the empty segments of doubled or trailing slashes, which would otherwise hide the
    // playlist name at the end or reappear in the new path.
    segments.removeAll(QString());
    if (!segments.isEmpty() && segments.back() == u"index.m3u8")
        segments.removeLast();
    segments.append(QStringLiteral("index-%1-%2.m3u8").arg(values.startSeconds).arg(lengthSeconds));
    url.setPath(encodedPath(segments), QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

// A depth outside 1 to kMaxArchiveDays is treated as not stated, rather than being cut to the
// nearest limit.
std::optional<qint64> CatchupUtils::archiveDays(std::optional<qint64> days)
{
    if (!days || *days < 1 || *days > kMaxArchiveDays)
        return std::nullopt;
    return days;
}

QSet<qint64> CatchupUtils::replayAvailableChannelIds(const QHash<qint64, int> &catchupDaysByChannel)
{
    QSet<qint64> ids;
    for (auto it = catchupDaysByChannel.constBegin(); it != catchupDaysByChannel.constEnd(); ++it) {
        if (it.value() > 0)
            ids.insert(it.key());
    }
    return ids;
}

// One of the three hints is enough, so a channel with a type or a template counts even without a
// valid number of days.
bool CatchupUtils::channelAdvertisesCatchup(const Channel &channel)
{
    return !TextSpaces::trimmedView(channel.catchupType).isEmpty()
        || !TextSpaces::trimmedView(channel.catchupSource).isEmpty() || archiveDays(channel.catchupDays).has_value();
}

bool CatchupUtils::isProgramCatchupAvailable(const Channel &channel, const Program &program, const Clock &clock)
{
    if (!channelAdvertisesCatchup(channel) || program.hasArchive == false)
        return false;
    if (program.end <= program.start)
        return false;
    const QDateTime now = clock.now();
    // A programme that ends exactly now is already available; one still running is not.
    if (program.start > now || program.end > now)
        return false;
    // Without a stated depth there is no age limit.
    const std::optional<qint64> depthDays = archiveDays(channel.catchupDays);
    if (!depthDays)
        return true;
    // The start, not the end, must lie within the archive. A depth of 3 days reaches back 259200
    // seconds, the limit itself included.
    return program.start >= now.addSecs(-*depthDays * kHoursPerDay * 3600);
}

// Chooses between the channel's template and a built address. It does not check whether the
// programme is over or still in the archive; isProgramCatchupAvailable() does that.
std::optional<QString> CatchupUtils::generateReplayUrl(const Channel &channel, const Program &program, const Clock &clock)
{
    const QString type = TextSpaces::trimmed(channel.catchupType);
    const QString source = TextSpaces::trimmed(channel.catchupSource);
    if (type.isEmpty() && source.isEmpty() && !archiveDays(channel.catchupDays))
        return std::nullopt;
    // A channel with just a template or a number of days is handled as an Xtream one.
    const QString mode = type.isEmpty() ? QStringLiteral("xc") : type.toLower();

    // The division drops fractions, so a programme shorter than one second counts as empty and is
    // refused along with a reversed one.
    const qint64 lengthSeconds = program.start.msecsTo(program.end) / kMillisecondsPerSecond;
    if (lengthSeconds <= 0)
        return std::nullopt;
    // Stays empty when the guide gave no zone or one that is not known, which decides below
    // between wall-clock text and seconds.
    const std::optional<QString> provider =
        program.providerTimeZone.isNull() ? std::nullopt : providerStart(program.start, program.providerTimeZone);
    // Minutes are rounded up so that the end is not cut off: 3600 seconds give 60, 3601 give 61.
    // Without provider time, `start` falls back to the programme's own clock.
    TemplateValues values{(lengthSeconds + kSecondsPerMinute - 1) / kSecondsPerMinute,
                          provider.value_or(providerStart(program.start, QString()).value_or(QString())),
                          program.start.toMSecsSinceEpoch() / kMillisecondsPerSecond,
                          clock.nowMs() / kMillisecondsPerSecond, extractXtreamReplayParts(channel.streamUrl)};

    if (mode == u"xc" || mode == u"xtream") {
        if (!source.isEmpty()) {
            TemplateValues forced = values;
            // The programme's own clock may differ from the provider's, so an Xtream template gets
            // the unambiguous Unix seconds instead.
            if (!provider)
                forced.start = QString::number(values.startSeconds);
            const QString filled = applyTemplate(source, forced);
            // Only an unresolved template leads on to the standard address; one that is filled but
            // rejected for its host ends the search.
            if (!hasUnresolvedTemplateVariables(filled))
                return validateCatchupUrlHost(filled, channel.streamUrl);
            logDebug(QStringLiteral("[CatchupUtils] Catchup template unresolved, fallback to standard Xtream URL."));
        }
        // The standard address has a place for each of these, so one missing part rules it out.
        if (values.parts.username.isNull() || values.parts.password.isNull() || values.parts.streamId.isNull())
            return std::nullopt;
        return xtreamTimeshiftUrl(channel.streamUrl, values, provider);
    }
    // Without a template only these styles can be derived from the live address; other types give
    // no replay.
    if (source.isEmpty()) {
        if (mode == u"append" || mode == u"default")
            return appendUrl(channel.streamUrl, values);
        if (mode == u"flussonic" || mode == u"fs")
            return flussonicUrl(channel.streamUrl, values, lengthSeconds);
        return std::nullopt;
    }
    const QString filled = applyTemplate(source, values);
    if (hasUnresolvedTemplateVariables(filled)) {
        logDebug(QStringLiteral("[CatchupUtils] Non-Xtream catchup template unresolved, skipping replay URL."));
        return std::nullopt;
    }
    return validateCatchupUrlHost(filled, channel.streamUrl);
}

// Returns a copy of the channel that plays the programme. The live address and the local path go
// into the playback data, because streamUrl is overwritten with the replay address.
std::optional<Channel> CatchupUtils::replayChannel(const Channel &channel, const Program &program, const QString &title,
                                                   const Clock &clock)
{
    const std::optional<QString> address = generateReplayUrl(channel, program, clock);
    if (!address)
        return std::nullopt;
    Channel replay = channel;
    replay.name = title;
    replay.streamUrl = *address;
    replay.duration = program.start.msecsTo(program.end) / kMillisecondsPerSecond;
    // The name has just been replaced by the title, so the channel's own name is saved here unless
    // an earlier original is already recorded.
    replay.originalName = channel.originalName.isNull() ? channel.name : channel.originalName;
    replay.itemType = QStringLiteral("REPLAY");
    // Times are stored in UTC. A channel without an Xtream id gets one from its
    // database-independent form: id 42 gives "local:42".
    return replay.withPlayback(ChannelPlayback{
        channel.localPlaybackPath(), program.start.toUTC(), program.end.toUTC(), program.providerTimeZone,
        channel.streamUrl, xtreamStreamId(channel).value_or(QStringLiteral("local:") + QString::number(channel.id))});
}

// Dresses the window up as a programme so that generateReplayUrl() can be reused. The window may
// reach past the present, since that function does not compare it with the clock.
std::optional<QString> CatchupUtils::liveCatchupUrl(const Channel &channel, const QDateTime &windowStart,
                                                    const QString &providerTimeZone, const QDateTime &windowEnd,
                                                    const Clock &clock)
{
    if (!channelAdvertisesCatchup(channel) || !(windowEnd > windowStart))
        return std::nullopt;
    Program window;
    window.id = 0;
    window.channelId = channel.id;
    window.title = QStringLiteral("");
    window.start = windowStart;
    window.end = windowEnd;
    window.createdAt = windowStart;
    window.providerTimeZone = providerTimeZone;
    return generateReplayUrl(channel, window, clock);
}

// Switches the start of a timeshift address to the other format: Unix seconds become the
// provider's wall-clock time, and a wall-clock time becomes the seconds of `programStart`. The
// rest of the path is kept.
std::optional<QString> CatchupUtils::alternateXtreamStart(const QString &replayUrl, const QDateTime &programStart,
                                                          const QString &providerTimeZone)
{
    QUrl url(replayUrl);
    if (!url.isValid())
        return std::nullopt;
    QStringList segments = pathSegments(url);
    const qsizetype timeshift = segments.indexOf(QStringLiteral("timeshift"));
    // Exactly five segments must follow, otherwise the position of the start is unknown.
    if (timeshift < 0 || segments.size() - timeshift - 1 != kSegmentsAfterTimeshift)
        return std::nullopt;
    // Counted from "timeshift": user name 1, password 2, minutes 3, start 4. Being a reference, it
    // changes the list that is joined again below.
    QString &start = segments[timeshift + 4];

    // A wall-clock start contains hyphens and a colon, so the conversion fails for it and tells
    // the two formats apart.
    bool isNumber = false;
    const qint64 seconds = start.toLongLong(&isNumber);
    if (isNumber && seconds >= 1 && !providerTimeZone.isNull()) {
        const std::optional<QString> wallClock =
            providerStart(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC), providerTimeZone);
        if (!wallClock)
            return std::nullopt;
        start = *wallClock;
    } else if (!isNumber && programStart.isValid()) {
        start = QString::number(programStart.toMSecsSinceEpoch() / kMillisecondsPerSecond);
    } else {
        // Seconds without a provider zone, or a wall-clock start without a valid programme time,
        // have no other form.
        return std::nullopt;
    }
    url.setPath(encodedPath(segments), QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
}

// The template is searched before the live address, so an id written into catchupSource takes
// precedence.
std::optional<QString> CatchupUtils::xtreamStreamId(const Channel &channel)
{
    for (const QString &address : {channel.catchupSource, channel.streamUrl}) {
        const QString streamId = extractXtreamReplayParts(address).streamId;
        if (!streamId.isNull())
            return streamId;
    }
    return std::nullopt;
}
