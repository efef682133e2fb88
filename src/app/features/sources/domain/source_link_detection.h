#pragma once

// What a pasted or typed source link is: an Xtream portal (any http or https link that carries both
// `username` and `password` in its query), an M3U playlist, or no valid link; and the address forms the
// add-source screen saves.
#include <QString>

#include <optional>

enum class DetectedSourceType { none, m3u, xtream, invalid };

struct XtreamLinkCredentials {
    QString server;
    QString username;
    QString password;

    friend bool operator==(const XtreamLinkCredentials &, const XtreamLinkCredentials &) = default;
};

struct UrlDetectionState {
    DetectedSourceType type = DetectedSourceType::none;
    std::optional<QString> server;
    std::optional<QString> username;
    std::optional<QString> password;
    // A host name offered as the source's name.
    std::optional<QString> suggestedName;

    friend bool operator==(const UrlDetectionState &, const UrlDetectionState &) = default;
};

namespace SourceLinks {

// The trimmed text; an http(s) link, or a scheme-less one that reads as a host, in normalised form
// (lower-case scheme and host, no default port).
QString normalizeUrl(const QString &text);
// The portal's origin and the credentials of a link, when it is an Xtream link.
std::optional<XtreamLinkCredentials> tryParseXtreamFromM3uUrl(const QString &text);
// `text` is trimmed.
UrlDetectionState buildUrlDetectionState(const QString &text);
// The origin of a typed server address, or the trimmed text when it is no http(s) address.
QString normalizeXtreamHost(const QString &text);
// The three Xtream fields as one detection: complete only with all three present.
UrlDetectionState detectCredentials(const QString &server, const QString &username, const QString &password);
// The get.php link of a portal, as the link field shows an Xtream source.
QString xtreamM3uUrl(const QString &server, const QString &username, const QString &password);
// The host of `text` read as a link, or empty.
QString hostOf(const QString &text);
// `link` with the value of each non-empty "password" query key replaced by dots, and whether there was
// one: a stored password is not shown in the clear.
struct MaskedLink {
    QString text;
    bool masked = false;
};
MaskedLink maskPassword(const QString &link);

} // namespace SourceLinks
