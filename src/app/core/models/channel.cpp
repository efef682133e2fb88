/*
 * Carries channels to and from JSON, prints them, and compares and hashes them. The catalogue
 * fields are plain members, while the download and replay fields sit in an immutable holder that
 * copies of a channel share and that is read through playback(). JSON covers the catalogue fields
 * alone; the printed text, equality and the hash take in the playback fields too. A channel that
 * carries playback values therefore does not equal the one read back from its own JSON.
 */
#include "core/models/channel.h"

#include "core/models/model_values.h"

using namespace ModelValues;

namespace {
// Heads the printed form and the error texts of fromJson, as in `Channel.fromJson: "id" must be a
// number`.
constexpr const char *kModel = "Channel";

} // namespace

// Two invalid date-times count as equal, so two default-constructed values are equal. Texts must
// agree on being null as well as on their content.
bool operator==(const ChannelPlayback &a, const ChannelPlayback &b)
{
    return sameText(a.localPlaybackPath, b.localPlaybackPath)
        && sameDateTime(a.replayProgramStart, b.replayProgramStart)
        && sameDateTime(a.replayProgramEnd, b.replayProgramEnd) && sameText(a.replayTimeZone, b.replayTimeZone)
        && sameText(a.replayLiveUrl, b.replayLiveUrl) && sameText(a.replayStreamId, b.replayStreamId);
}

// Channels without a holder all get one static empty value, so the accessors below need no null
// check and give null texts and invalid date-times. With a holder, the reference points into it
// and is valid only while some channel still keeps that holder alive.
const ChannelPlayback &Channel::playback() const
{
    static const ChannelPlayback none;
    return m_playback ? m_playback->value : none;
}

QString Channel::localPlaybackPath() const { return playback().localPlaybackPath; }
QDateTime Channel::replayProgramStart() const { return playback().replayProgramStart; }
QDateTime Channel::replayProgramEnd() const { return playback().replayProgramEnd; }
QString Channel::replayTimeZone() const { return playback().replayTimeZone; }
QString Channel::replayLiveUrl() const { return playback().replayLiveUrl; }
QString Channel::replayStreamId() const { return playback().replayStreamId; }

// The copy gets a new holder, or none, and this channel keeps its own. A holder is const and is
// replaced, not edited, which is why copies can share one without seeing each other change.
// Passing a value with nothing set does allocate a holder, yet the result still equals a channel
// without one, because equality compares the values and not the pointers.
Channel Channel::withPlayback(std::optional<ChannelPlayback> playback) const
{
    Channel copy = *this;
    copy.m_playback = playback ? QExplicitlySharedDataPointer<const PlaybackHolder>(new PlaybackHolder(*playback))
                               : QExplicitlySharedDataPointer<const PlaybackHolder>();
    return copy;
}

// An absent optional is written as null, which fromJson reads back as absent, while an empty text
// stays "" and comes back as present. Keys must match the ones fromJson reads.
QJsonObject Channel::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("playlistId"), playlistId);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("streamUrl"), streamUrl);
    json.insert(QStringLiteral("group"), group);
    json.insert(QStringLiteral("logo"), jsonText(logo));
    json.insert(QStringLiteral("tvgId"), jsonText(tvgId));
    json.insert(QStringLiteral("epgChannelId"), jsonText(epgChannelId));
    json.insert(QStringLiteral("tmdbId"), jsonText(tmdbId));
    json.insert(QStringLiteral("catchupType"), jsonText(catchupType));
    json.insert(QStringLiteral("catchupDays"), jsonInt(catchupDays));
    json.insert(QStringLiteral("catchupSource"), jsonText(catchupSource));
    json.insert(QStringLiteral("duration"), duration);
    json.insert(QStringLiteral("rating"), jsonReal(rating));
    json.insert(QStringLiteral("isFavorite"), isFavorite);
    json.insert(QStringLiteral("createdAt"), jsonDateTime(createdAt));
    json.insert(QStringLiteral("originalName"), jsonText(originalName));
    json.insert(QStringLiteral("itemType"), itemType);
    json.insert(QStringLiteral("episodeId"), jsonInt(episodeId));
    json.insert(QStringLiteral("seriesId"), jsonInt(seriesId));
    return json;
}

// Starts from a default channel and overwrites it key by key. The first key that fails throws, so
// no half-filled channel reaches the caller. Unknown keys are ignored.
Channel Channel::fromJson(const QJsonObject &json)
{
    Channel channel;
    channel.id = requiredInt(json, kModel, "id");
    channel.playlistId = requiredInt(json, kModel, "playlistId");
    channel.name = requiredText(json, kModel, "name");
    channel.streamUrl = requiredText(json, kModel, "streamUrl");
    // Assigned only when given, so a missing or null group leaves the default "Uncategorized" in
    // place. A group of "" is a present value and does replace it.
    const QString group = optionalText(json, kModel, "group");
    if (!group.isNull())
        channel.group = group;
    channel.logo = optionalText(json, kModel, "logo");
    channel.tvgId = optionalText(json, kModel, "tvgId");
    channel.epgChannelId = optionalText(json, kModel, "epgChannelId");
    channel.tmdbId = optionalText(json, kModel, "tmdbId");
    channel.catchupType = optionalText(json, kModel, "catchupType");
    channel.catchupDays = optionalInt(json, kModel, "catchupDays");
    channel.catchupSource = optionalText(json, kModel, "catchupSource");
    // Without a duration the entry becomes live, since isLive() tests for exactly this value of
    // -1. A given 0 is kept and is not live.
    channel.duration = optionalInt(json, kModel, "duration").value_or(kLiveDuration);
    channel.rating = optionalReal(json, kModel, "rating");
    channel.isFavorite = optionalBool(json, kModel, "isFavorite").value_or(false);
    channel.createdAt = optionalDateTime(json, kModel, "createdAt");
    channel.originalName = optionalText(json, kModel, "originalName");
    // As with the group, a missing or null kind keeps the default "CHANNEL".
    const QString itemType = optionalText(json, kModel, "itemType");
    if (!itemType.isNull())
        channel.itemType = itemType;
    channel.episodeId = optionalInt(json, kModel, "episodeId");
    channel.seriesId = optionalInt(json, kModel, "seriesId");
    return channel;
}

QString Channel::toString() const
{
    return TextForm(kModel)
        .field("id", QString::number(id))
        .field("playlistId", QString::number(playlistId))
        .field("name", printText(name))
        .field("streamUrl", printText(streamUrl))
        .field("group", printText(group))
        .field("logo", printText(logo))
        .field("tvgId", printText(tvgId))
        .field("epgChannelId", printText(epgChannelId))
        .field("tmdbId", printText(tmdbId))
        .field("catchupType", printText(catchupType))
        .field("catchupDays", printInt(catchupDays))
        .field("catchupSource", printText(catchupSource))
        .field("duration", QString::number(duration))
        .field("rating", printReal(rating))
        .field("isFavorite", printBool(isFavorite))
        .field("createdAt", printDateTime(createdAt))
        .field("originalName", printText(originalName))
        .field("itemType", printText(itemType))
        .field("episodeId", printInt(episodeId))
        .field("seriesId", printInt(seriesId))
        .field("localPlaybackPath", printText(localPlaybackPath()))
        .field("replayProgramStart", printDateTime(replayProgramStart()))
        .field("replayProgramEnd", printDateTime(replayProgramEnd()))
        .field("replayTimeZone", printText(replayTimeZone()))
        .field("replayLiveUrl", printText(replayLiveUrl()))
        .field("replayStreamId", printText(replayStreamId()))
        .finish();
}

// Compares the catalogue fields and then the playback values, so two channels with the same id are
// unequal once, say, isFavorite differs. Ratings that are both NaN count as equal, which keeps a
// channel equal to its own copy.
bool operator==(const Channel &a, const Channel &b)
{
    return a.id == b.id && a.playlistId == b.playlistId && sameText(a.name, b.name)
        && sameText(a.streamUrl, b.streamUrl) && sameText(a.group, b.group) && sameText(a.logo, b.logo)
        && sameText(a.tvgId, b.tvgId) && sameText(a.epgChannelId, b.epgChannelId) && sameText(a.tmdbId, b.tmdbId)
        && sameText(a.catchupType, b.catchupType) && a.catchupDays == b.catchupDays
        && sameText(a.catchupSource, b.catchupSource) && a.duration == b.duration && sameReal(a.rating, b.rating)
        && a.isFavorite == b.isFavorite && sameDateTime(a.createdAt, b.createdAt)
        && sameText(a.originalName, b.originalName) && sameText(a.itemType, b.itemType)
        && a.episodeId == b.episodeId && a.seriesId == b.seriesId
        && a.playback() == b.playback();
}

// Must stay in step with operator==: whatever that treats as equal has to give the same hash.
// Plain values go in directly, while optionals, the rating and date-times pass through helpers
// that follow the same rules as the comparison. Changing a hashed field of a channel that serves
// as a key in a hash container would make it unfindable there.
size_t qHash(const Channel &c, size_t seed)
{
    seed = qHashMulti(seed, c.id, c.playlistId, c.name, c.streamUrl, c.group, c.logo, c.tvgId, c.epgChannelId,
                      c.tmdbId, c.catchupType, c.catchupSource, c.duration, c.isFavorite, c.originalName,
                      c.itemType);
    seed = hashOptional(c.catchupDays, seed);
    seed = hashReal(c.rating, seed);
    seed = hashDateTime(c.createdAt, seed);
    seed = hashOptional(c.episodeId, seed);
    seed = hashOptional(c.seriesId, seed);
    // The date-times are reduced to hashes first, with a fixed seed of 0, and then mixed in as
    // numbers.
    return qHashMulti(seed, c.localPlaybackPath(), c.replayTimeZone(), c.replayLiveUrl(), c.replayStreamId(),
                      hashDateTime(c.replayProgramStart(), 0), hashDateTime(c.replayProgramEnd(), 0));
}
