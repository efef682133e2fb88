#pragma once

// The address to transfer for a download: a server-catalogue address becomes the HTTP play address the
// backend answers for it; any other address is downloaded as it is.
#include "features/catalog_v2/data/catalog_v2_playback_resolver.h"

#include <QMap>
#include <QString>

#include <optional>
#include <stdexcept>

struct DownloadSource {
    QString url;
    QMap<QString, QString> headers;
};

class DownloadSourceUnavailable : public std::runtime_error {
public:
    explicit DownloadSourceUnavailable(const QString &message)
        : std::runtime_error(("DownloadSourceUnavailable: " + message).toStdString())
    {
    }
};

class DownloadSourceResolver {
public:
    // `playback` may be null where no server catalogue is set up; its addresses then need `resolvedPlaybackUrl`.
    explicit DownloadSourceResolver(CatalogV2PlaybackApi *playback);

    QCoro::Task<DownloadSource> resolve(std::optional<QString> backendProfileId, QString url,
                                        std::optional<QString> providerEpisodeId,
                                        std::optional<QString> resolvedPlaybackUrl);

    static bool isCatalogV2Url(const QString &text);
    static std::optional<QString> httpOrNull(const std::optional<QString> &text);

private:
    CatalogV2PlaybackApi *m_playback;
};
