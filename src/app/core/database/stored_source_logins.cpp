#include "core/database/stored_source_logins.h"

#include "core/security/playlist_credential_cipher.h"

namespace {

QString readablePassword(const SqlValue &stored, const PlaylistCredentialCipher *cipher)
{
    const QString text = stored.isNull() ? QString() : stored.toText();
    if (!PlaylistCredentialCipher::isEncrypted(text))
        return text;
    if (!cipher || !cipher->hasKey())
        return {};
    try {
        return cipher->decrypt(text);
    } catch (const CredentialCipherException &) {
        return {};
    }
}

} // namespace

namespace StoredSourceLogins {

std::vector<SourceLogin> read(SqliteConnection &db, const PlaylistCredentialCipher *cipher)
{
    std::vector<SourceLogin> logins;
    for (const SqlRow &row : db.query(QStringLiteral("SELECT username, password, url FROM playlists"))) {
        const QString username = row.at(0).isNull() ? QString() : row.at(0).toText();
        if (auto login = SourceLogins::ofSource(username, readablePassword(row.at(1), cipher), row.at(2).toText())) {
            if (cipher)
                login->mark = cipher->addressMark(login->username, login->host);
            logins.push_back(std::move(*login));
        }
    }
    return logins;
}

} // namespace StoredSourceLogins
