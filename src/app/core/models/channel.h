#pragma once

// The one playable record: what the parsers produce, the repositories store and the player plays (a live
// channel, a movie, a series entry, an episode or a catch-up replay).
#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QSharedData>
#include <QString>

#include <optional>

// Where a channel plays from when it is not its catalogue stream: a downloaded file or a replayed
// programme. Few channels carry one, so `Channel` keeps it apart, shared between copies.
struct ChannelPlayback {
    QString localPlaybackPath;
    QDateTime replayProgramStart;
    QDateTime replayProgramEnd;
    QString replayTimeZone;
    QString replayLiveUrl;
    QString replayStreamId;

    friend bool operator==(const ChannelPlayback &a, const ChannelPlayback &b);
};

// Optional texts are null QStrings when absent (an empty text is a present value); optional date-times
// are invalid QDateTimes when absent.
struct Channel {
    qint64 id = 0;
    qint64 playlistId = 0;
    QString name;
    QString streamUrl;
    QString group = kUncategorized();
    QString logo;
    QString tvgId;
    QString epgChannelId;
    QString tmdbId;
    QString catchupType;
    std::optional<qint64> catchupDays;
    QString catchupSource;
    qint64 duration = kLiveDuration;
    std::optional<double> rating;
    bool isFavorite = false;
    QDateTime createdAt;
    QString originalName;
    QString itemType = kChannelItemType();
    std::optional<qint64> episodeId;
    std::optional<qint64> seriesId;

    static constexpr qint64 kLiveDuration = -1;
    static QString kUncategorized() { return QStringLiteral("Uncategorized"); }
    static QString kChannelItemType() { return QStringLiteral("CHANNEL"); }

    bool isLive() const { return duration == kLiveDuration; }

    // The download and replay fields; never serialised.
    QString localPlaybackPath() const;
    QDateTime replayProgramStart() const;
    QDateTime replayProgramEnd() const;
    QString replayTimeZone() const;
    QString replayLiveUrl() const;
    QString replayStreamId() const;
    // A copy that plays from `playback` (none: from its catalogue stream).
    Channel withPlayback(std::optional<ChannelPlayback> playback) const;

    QJsonObject toJson() const;
    // Throws ParseException on a missing required key or a value of the wrong kind.
    static Channel fromJson(const QJsonObject &json);
    QString toString() const;

    friend bool operator==(const Channel &a, const Channel &b);
    friend bool operator!=(const Channel &a, const Channel &b) { return !(a == b); }

private:
    struct PlaybackHolder : QSharedData {
        explicit PlaybackHolder(ChannelPlayback v) : value(std::move(v)) {}
        ChannelPlayback value;
    };
    const ChannelPlayback &playback() const;

    QExplicitlySharedDataPointer<const PlaybackHolder> m_playback;
};

size_t qHash(const Channel &channel, size_t seed = 0);

Q_DECLARE_TYPEINFO(Channel, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(Channel)
