#pragma once

// The programmes of an Xtream source read from its portal's JSON API when its XMLTV guide cannot be
// loaded: one "get_simple_data_table" request per guide channel key (channels that share a key share
// its listing), at most eight in flight, each within 10 s; the result replaces the programmes of the
// source's guide source. A target that fails or times out keeps the programmes it had and the others go
// on; when every target fails, the load fails with the first error.
#include "features/playlist/data/playlist_collaborators.h"

#include "core/database/app_database.h"
#include "core/network/http_transport.h"

#include <QJsonObject>

class PreferencesStore;

class XtreamGuideFallback {
public:
    static constexpr std::chrono::seconds kDeadline{10};
    static constexpr int kMaxInFlight = 8;

    struct Target {
        QString epgKey;
        QString streamId;
        QList<qint64> channelIds;
    };
    // One live channel row as the fallback reads it.
    struct ChannelRow {
        qint64 id = 0;
        std::optional<QString> sourceItemId;
        QString streamUrl;
        std::optional<QString> epgChannelId;
        std::optional<QString> tvgId;
    };

    XtreamGuideFallback(AppDatabase &db, std::shared_ptr<HttpTransport> transport, const PreferencesStore *preferences,
                        PlaylistGuideServices *guide, Clock &clock);

    // The channels whose programmes changed; empty when nothing was loaded (the stored programmes stay).
    // Throws the first failure when every request failed.
    QCoro::Task<QList<qint64>> loadForSource(qint64 guideSourceId, PlaylistGuideServices::ChannelLoadProgress onProgress, qint64 playlistId);

    // One target per guide key (the guide channel id, else the tvg id, lower case), sorted by key.
    static QList<Target> buildTargets(const std::vector<ChannelRow> &rows);
    // The programmes of one listing answer, sorted by start; also gives how many times were corrected.
    static std::pair<std::vector<EpgProgramInput>, int> parseListing(const QJsonValue &answer, const std::optional<QString> &zone);

private:
    struct Run;

    QCoro::Task<std::optional<QString>> fetchServerTimeZone(std::shared_ptr<Run> run);
    QCoro::Task<QJsonValue> portalRequest(QString url, QString userAgent, QString cancelReason);
    QCoro::Task<> work(std::shared_ptr<Run> run);

    AppDatabase &m_db;
    std::shared_ptr<HttpTransport> m_transport;
    const PreferencesStore *m_preferences;
    PlaylistGuideServices *m_guide;
    Clock &m_clock;
};
