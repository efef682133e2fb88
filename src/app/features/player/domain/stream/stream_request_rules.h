#pragma once

// How one playback attempt talks to the provider: the address it opens for a local path, the request
// headers (built alike for the redirect probe and the engine), the cookies collected on the way, the
// libmpv properties for the engine and for the address, and the open time-out.
#include "core/config/feature_flags.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

using RequestHeaders = QList<QPair<QString, QString>>;
using EngineProperties = QList<QPair<QString, QString>>;

// The address of a downloaded file (a path becomes a file address) or of a play address resolved for the
// item (used as it is); none for a blank path.
std::optional<QString> localPlaybackUriFromPath(const std::optional<QString> &path);
bool isLocalPlaybackUri(const std::optional<QString> &uri);
QString effectivePlaybackUrl(const std::optional<QString> &localPath, const QString &streamUrl);

// Cookies by name in the order first seen; a later value of a name replaces the earlier one.
class StreamCookies {
public:
    // Each "Set-Cookie" value: its first piece "name=value", attributes dropped.
    void merge(const QStringList &setCookieValues);
    // "a=1; b=2", none when empty.
    std::optional<QString> header() const;

private:
    QList<QPair<QString, QString>> m_cookies;
};

// User-Agent, Accept, Accept-Encoding, Connection, then Referer, Origin (the referer's origin) and
// Cookie when known.
RequestHeaders buildHttpHeaders(const std::optional<QString> &cookieHeader, const std::optional<QString> &referer,
                                const QString &userAgent);

// The probe's referer, else the channel's own catch-up address.
std::optional<QString> resolvePlaybackReferer(const std::optional<QString> &probeReferer, const QString &streamUrl);

class StreamEngineOptions {
public:
    StreamEngineOptions() = delete;

    static constexpr std::chrono::seconds kLiveOpenTimeout{12};
    static constexpr std::chrono::seconds kOnDemandOpenTimeout{25};

    // Set once on every new engine, in this order.
    static EngineProperties engineWide(const RuntimePlayerConfig &config);

    struct PerStream {
        // "xtream_live_no_reconnect", "live_fast_start" or "default_reconnect", for the console.
        QString profile;
        EngineProperties properties;
    };
    // Before every open: a live stream starts fast, an Xtream live address never reconnects by itself.
    static PerStream perStream(bool isLive, bool isCatchupAddress, bool isXtreamStyleAddress,
                               const RuntimePlayerConfig &config, int bufferMinMs);

    static std::chrono::seconds openTimeout(bool isLive) { return isLive ? kLiveOpenTimeout : kOnDemandOpenTimeout; }
};
