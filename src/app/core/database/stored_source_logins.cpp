/*
 * Gathers the logins of the stored playlists, deciphering passwords where the key allows it.
 * readBySource does the work for each row and read() drops the source ids from its result.
 * readForUpgrade starts from read() and then searches the addresses of the sources that
 * withUnreadablePassword lists.
 */
#include "core/database/stored_source_logins.h"

#include "core/security/playlist_credential_cipher.h"
#include "core/utils/source_list_login.h"

#include <QUrl>

namespace {

// Of each table, the entries looked at for a source's login.
constexpr int kEntriesLookedAt = 100;

// The password as stored, deciphered; none when the key held cannot read it.
std::optional<QString> readablePassword(const SqlValue &stored, const PlaylistCredentialCipher *cipher)
{
    const QString text = stored.isNull() ? QString() : stored.toText();
    // A password that is not marked as encrypted needs no key and counts as readable.
    if (!PlaylistCredentialCipher::isEncrypted(text))
        return text;
    if (!cipher || !cipher->hasKey())
        return std::nullopt;
    try {
        return cipher->decrypt(text);
    } catch (const CredentialCipherException &) {
        return std::nullopt;
    }
}

} // namespace

namespace StoredSourceLogins {

std::vector<StoredSourceLogin> readBySource(SqliteConnection &db, const PlaylistCredentialCipher *cipher)
{
    std::vector<StoredSourceLogin> logins;
    for (const SqlRow &row : db.query(QStringLiteral("SELECT id, username, password, url FROM playlists ORDER BY id"))) {
        const QString username = row.at(1).isNull() ? QString() : row.at(1).toText();
        // An unreadable password becomes an empty one here, so the row still reaches ofSource with
        // its address.
        const QString password = readablePassword(row.at(2), cipher).value_or(QString());
        if (auto login = SourceLogins::ofSource(username, password, row.at(3).toText())) {
            if (cipher)
                login->mark = cipher->addressMark(login->username, login->password);
            // Has to precede the push_back, which moves the login away.
            logins.push_back({row.at(0).integer(), std::move(*login)});
        }
    }
    return logins;
}

std::vector<SourceLogin> read(SqliteConnection &db, const PlaylistCredentialCipher *cipher)
{
    std::vector<SourceLogin> logins;
    for (StoredSourceLogin &stored : readBySource(db, cipher))
        logins.push_back(std::move(stored.login));
    return logins;
}

std::vector<qint64> withUnreadablePassword(SqliteConnection &db, const PlaylistCredentialCipher *cipher)
{
    std::vector<qint64> sources;
    // The LIKE leaves out null and plain passwords, so only enciphered candidates are tried.
    for (const SqlRow &row : db.query(QStringLiteral("SELECT id, password FROM playlists WHERE password LIKE 'enc:%' ORDER BY id")))
        if (!readablePassword(row.at(1), cipher))
            sources.push_back(row.at(0).integer());
    return sources;
}

std::vector<SourceLogin> readForUpgrade(SqliteConnection &db, const PlaylistCredentialCipher *cipher)
{
    std::vector<SourceLogin> logins = read(db, cipher);
    // Without a key every enciphered password would look unreadable, although its key may just not
    // be loaded yet.
    if (!cipher || !cipher->hasKey())
        return logins;
    for (const qint64 source : withUnreadablePassword(db, cipher)) {
        const std::optional<SqlRow> row = db.queryOne(QStringLiteral("SELECT username, url, epg_url FROM playlists WHERE id = ?"), {source});
        // A missing row also yields an empty username, so the code after the check can use row
        // freely.
        const QString username = row && !row->at(0).isNull() ? row->at(0).toText().trimmed() : QString();
        if (username.isEmpty())
            continue;
        // The list and guide addresses come first, then up to 100 stream addresses from each of
        // three queries: at most 302 in all.
        QStringList addresses{row->at(1).toText(), row->at(2).isNull() ? QString() : row->at(2).toText()};
        for (const char *entries : {"SELECT stream_url FROM channels WHERE playlist_id = ?1", "SELECT stream_url FROM movies WHERE playlist_id = ?1",
                                    "SELECT e.stream_url FROM episodes e JOIN series s ON s.id = e.series_id WHERE s.playlist_id = ?1"})
            for (const SqlRow &entry : db.query(QLatin1String(entries) + QStringLiteral(" LIMIT %1").arg(kEntriesLookedAt), {source}))
                addresses.append(entry.at(0).toText());
        // A source whose addresses reveal no password adds nothing to the result.
        if (const std::optional<QString> password = SourceListLogin::passwordBeside(username, addresses))
            logins.push_back({username, *password, cipher->addressMark(username, *password),
                              QUrl(row->at(1).toText().trimmed(), QUrl::TolerantMode).host().toLower()});
    }
    return logins;
}

} // namespace StoredSourceLogins
