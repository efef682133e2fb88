#pragma once

// Removes secrets from text before it is logged or shown: credentials written as key-value pairs (also
// JSON-quoted, escaped, HTML-escaped or percent-encoded), bearer tokens, other authorization headers and
// cookies, local file paths, and the user information, paths and query values of URLs of any scheme, also
// written without their scheme.
#include <QString>

#include <optional>

class SensitiveDataRedactor {
public:
    // No value gives "<no-details>". Redacting a redacted text changes nothing.
    static QString redactText(const std::optional<QString> &value);
    // scheme://host[:port]/<redacted>[.ext][?key=<redacted>&...], for logs.
    static QString redactUrl(const QString &url);
    // The address as a user may see it, with Xtream credentials, tokens and query values masked.
    static QString redactUrlForDisplay(const QString &url);
};
