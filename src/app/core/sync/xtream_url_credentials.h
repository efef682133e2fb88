#pragma once

// An M3U address that is really an Xtream portal: "http(s)://host[:port]/get.php?username=…&password=…"
// gives the portal's origin and the two credentials.
#include <QString>

#include <optional>

struct XtreamUrlCredentials {
    // Scheme, host and port, without path or query.
    QString serverUrl;
    QString username;
    QString password;
    bool operator==(const XtreamUrlCredentials &) const = default;
};

// None unless the address has a host, an http or https scheme (assumed when none is written) and both
// query parameters (empty values count).
std::optional<XtreamUrlCredentials> tryParseXtreamCredentialsFromUrl(const QString &url);
