#pragma once

// The outcome of asking a source whether it still answers: what went wrong, in a kind the screens turn
// into a sentence of the user's language, and a French technical text for the log and the details view.
#include "features/playlist/data/m3u/m3u_stream_primitives.h"

#include <QString>

#include <optional>

enum class SourceHealthFailure {
    // The Xtream user name or password is missing.
    missingCredentials,
    // The portal refused the credentials.
    invalidCredentials,
    // The account is expired, banned or disabled.
    accountInactive,
    // An HTTP status outside 200 to 399.
    http,
    noHttpResponse,
    timeout,
    connection,
    badCertificate,
    // Any error that is not one of the HTTP client.
    technical,
};

struct PlaylistSourceHealthResult {
    qint64 playlistId = 0;
    QString playlistName;
    bool healthy = false;
    // The status of the answer that decided.
    std::optional<int> statusCode;
    QString message;
    // The failure points at name resolution or the network.
    bool suggestsDnsReview = false;
    // None when healthy.
    std::optional<SourceHealthFailure> failure;
    // The lower-cased status of an inactive Xtream account.
    std::optional<QString> accountStatus;
    // The verdict on the body; only the check of a new link reads it.
    std::optional<M3uFormat> format;

    friend bool operator==(const PlaylistSourceHealthResult &, const PlaylistSourceHealthResult &) = default;
};
