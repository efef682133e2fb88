#pragma once

// The addresses of an Xtream portal. User names and passwords are percent-encoded wherever they enter
// an address, so a "/", "&" or "#" in them cannot change what the address points at.
#include <QString>

namespace XtreamUrls {

// The source URL without one trailing "/".
QString normalizeBaseUrl(const QString &sourceUrl);
QString encodeCredential(const QString &credential);
// What the stored addresses of a login carry in place of its password: the login's mark once its source
// is stored (core/utils/source_login_address.h), else the password, which the write then marks.
QString passwordInAddresses(const QString &username, const QString &password);
// base + "/player_api.php?username=…&password=…" [+ "&action=…" + extra].
QString playerApi(const QString &baseUrl, const QString &username, const QString &password, const QString &action = {},
                  const QString &extra = {});
// base + "/" + kind + "/" + user + "/" + password + "/" + id + "." + extension.
QString stream(const QString &baseUrl, const char *kind, const QString &username, const QString &password,
               const QString &streamId, const QString &extension);
// What the stream addresses of one kind share: base + "/" + kind + "/" + user + "/" + password + "/".
QString streamFolder(const QString &baseUrl, const char *kind, const QString &username, const QString &password);

} // namespace XtreamUrls
