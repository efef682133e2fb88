#pragma once

// What playback needs of the server catalogue: its episode listings, the season views made from them,
// and the play addresses of its episodes and movie versions. The catalogue's client provides it; until
// then nothing is registered and playback of catalogue series answers as for a series it cannot list.
#include "core/database/tables/episodes_table.h"
#include "core/models/channel.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>

#include <QCoro/QCoroTask>

using HiddenCategories = QSet<QString>;

// How a play address of the catalogue is opened: with the headers the backend named for it, and not
// after it expires (none: no end was given).
struct CatalogV2PlayAddress {
    QList<QPair<QString, QString>> headers;
    std::optional<QDateTime> expiresAt;

    bool hasExpiredAt(const QDateTime &now) const { return expiresAt && *expiresAt <= now; }
};

class CatalogV2PlaybackServices {
public:
    virtual ~CatalogV2PlaybackServices() = default;

    // The listing cached for this series and set of hidden categories; sends nothing.
    virtual std::optional<CatalogV2SeriesEpisodesPage>
    listedSeriesEpisodes(const QString &itemId, const HiddenCategories &hidden, const QString &profileId) = 0;
    // Fetches the listing (one request per series and hidden set at a time, then cached); fails on
    // network and HTTP errors.
    virtual QCoro::Task<CatalogV2SeriesEpisodesPage> listSeriesEpisodes(QString itemId, HiddenCategories hidden,
                                                                        QString profileId) = 0;
    // The season views of a listing, with the series' parent streams and the preferred stream; an episode
    // whose streams are all hidden is left out.
    virtual QCoro::Task<QList<CatalogV2SeasonView>> seasonViews(CatalogV2SeriesEpisodesPage page,
                                                                CatalogV2SeriesView series, HiddenCategories hidden,
                                                                QString preferredStreamId) = 0;
    // The playable channel of a listed episode (mirrored locally, its play address resolved). They fail
    // with CatalogEpisodeNotListedException or the catalogue client's errors.
    virtual QCoro::Task<Channel> resolveEpisode(CatalogV2EpisodeView episode, HiddenCategories hidden,
                                                CatalogV2SeriesView series) = 0;
    virtual QCoro::Task<Channel> resolveSyncedEpisode(QString catalogEpisodeId, HiddenCategories hidden,
                                                      CatalogV2SeriesView series) = 0;
    virtual QCoro::Task<Channel> resolveResume(EpisodesData episode, HiddenCategories hidden,
                                               CatalogV2SeriesView series) = 0;
    // The movie version's channel with its play address in `localPlaybackPath`.
    virtual QCoro::Task<Channel> resolveMovieVersion(Channel channel, QString backendProfileId) = 0;
    // How a play address given out here is opened; none for any other address.
    virtual std::optional<CatalogV2PlayAddress> playAddress(const QString &playUrl) = 0;
};
