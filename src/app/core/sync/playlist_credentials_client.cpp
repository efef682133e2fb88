/*
 * Asks the backend for one source's username and password. Inputs are trimmed and checked before a
 * request is built, and the answer is accepted only if it is an object that names the same source.
 */
#include "core/sync/playlist_credentials_client.h"

#include "core/errors/app_exception.h"
#include "core/utils/text_spaces.h"

#include <QJsonObject>

#include <stdexcept>

namespace {

// Anything but a string, and a string of spaces alone, becomes "none", so callers need not tell an
// empty credential from a missing one. Other texts are returned trimmed.
std::optional<QString> nonBlankText(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = TextSpaces::trimmed(value.toString());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QCoro::Task<RemotePlaylistCredentials> PlaylistCredentialsClient::fetch(QString accessToken, QString playlistId)
{
    const QString id = TextSpaces::trimmed(playlistId);
    if (id.isEmpty())
        throw std::invalid_argument("playlistId: must not be empty");
    const QString token = TextSpaces::trimmed(accessToken);
    if (token.isEmpty())
        throw std::invalid_argument("accessToken: must not be empty");
    // The id is percent-encoded to stay one path segment: "a/b" is sent as "a%2Fb".
    HttpRequest request = HttpRequest::get(QStringLiteral("/playlists/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) +
                                           QStringLiteral("/credentials"));
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    const HttpResponse response = co_await m_backend.send(std::move(request));
    const std::optional<QJsonValue> body = decodeJsonValue(response.body);
    if (!body || !body->isObject())
        throw ParseException(QStringLiteral("Invalid playlist credentials response"));
    const QJsonObject answer = body->toObject();
    // Going through QVariant lets a numeric id match as well: 42 in the answer equals the
    // requested "42". A missing id becomes an empty text, which never equals the non-empty id.
    if (TextSpaces::trimmed(answer.value(QStringLiteral("playlistId")).toVariant().toString()) != id)
        throw ParseException(QStringLiteral("Playlist credentials response mismatch"));
    co_return RemotePlaylistCredentials{nonBlankText(answer.value(QStringLiteral("username"))),
                                        nonBlankText(answer.value(QStringLiteral("password")))};
}
