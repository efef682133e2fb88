#pragma once

// The text rules of the player screen that name what plays and what went wrong: the server refusal
// behind an error (it picks the error card's wording), the code and family that telemetry and the zap
// report receive, the kinds of stream and address, the Xtream credentials inside an address, and the
// cleaning of an error text before it is kept for display. None of them throws.
#include "core/models/channel.h"

#include <QString>

#include <optional>

// `sourceRemoved`: the address names the login of a source that is no longer stored, so nothing was asked.
enum class ServerErrorKind { contentUnavailable, serverRejected, connectionLimit, sourceRemoved };

struct XtreamCredentials {
    // Scheme, "://", host, and ":" with the port only when the address names one.
    QString baseUrl;
    QString username;
    QString password;

    bool operator==(const XtreamCredentials &) const = default;
};

class PlaybackErrorRules {
public:
    PlaybackErrorRules() = delete;

    // "nohost" means a connection limit once a stream of the screen has opened, a refusal before.
    static std::optional<ServerErrorKind> classifyServerError(const QString &error, bool hasOpenedStream);
    // "http_404", "timeout", "failed_to_open", "network_error", "decoder_error", "auth_error", "unknown".
    static QString inferErrorCode(const QString &error);
    // "auth", "network", "decoder", "http", "unknown".
    static QString inferErrorFamily(const QString &error);
    static bool isMediaOpenTimeout(const QString &error);
    // The status of the engine's line for a refused request ("http: HTTP error 403 Forbidden").
    static std::optional<int> httpErrorStatus(const QString &error);

    static bool isCatchupStreamUrl(const QString &url);
    // The path (two segments and a numeric stream id with an optional extension, with or without a
    // leading live, movie or series segment) of an Xtream stream; the query does not count.
    static bool matchesXtreamStyleUrlPattern(const QString &url);
    static std::optional<XtreamCredentials> tryExtractXtreamCredentials(const QString &url);

    // Without a leading "ERROR_CODE_…:" (unless nothing else is left), every address masked.
    static QString sanitizeErrorForDisplay(const QString &text);
    // By the locale's language code, not through the text table.
    static QString defaultPlaybackErrorDetail(const QString &languageCode);
    // An address with a host, or a dotted host name standing alone.
    static bool looksLikeHostOrUrl(const QString &text);
};

// "replay", "live", "episode" or "vod".
QString inferStreamKind(const Channel &channel);
