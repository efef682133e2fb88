/*
 * Keeps one pending creation record per profile in the preferences. stableId recomputes the digest
 * with the record's own salt and returns the stored id on a match; otherwise it writes a fresh
 * record over the old one. clear drops the record once the creation is done, so the next attempt
 * gets a new id.
 */
#include "features/sources/domain/xtream_mutation_id.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"
#include "core/utils/text_spaces.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

constexpr int kIdBytes = 9;
constexpr int kSaltBytes = 16;
constexpr int kDigestRounds = 20000;

QByteArray systemRandom(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(QRandomGenerator::system()->generate() & 0xFF);
    return bytes;
}

// An absent record and a malformed one both return nothing; `unreadable` tells them apart, which
// clear needs.
std::optional<QJsonObject> storedRecord(const PreferencesStore &preferences, const QString &key, bool &unreadable)
{
    unreadable = false;
    const std::optional<QString> text = preferences.getString(key);
    if (!text)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isObject()) {
        unreadable = true;
        return std::nullopt;
    }
    return document.object();
}

} // namespace

XtreamMutationIds::XtreamMutationIds(PreferencesStore &preferences, RandomBytes random)
    : m_preferences(preferences)
    , m_random(random ? std::move(random) : RandomBytes(systemRandom))
{
}

QString XtreamMutationIds::storageKey(qint64 profileId)
{
    return StorageKeys::pendingXtreamMutation(profileId);
}

QByteArray XtreamMutationIds::fingerprint(const Creation &creation, const QByteArray &salt)
{
    // The separator keeps neighbouring fields apart: without it "ab" + "c" and "a" + "bc" would
    // give the same digest. The password is the one text taken untrimmed.
    const QChar separator(u'\0');
    const QString data = QString::number(creation.profileId) + separator + TextSpaces::trimmed(creation.name) + separator
        + TextSpaces::trimmed(creation.server) + separator + TextSpaces::trimmed(creation.username) + separator + creation.password;
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, data.toUtf8(), salt, kDigestRounds, 32).toHex();
}

QString XtreamMutationIds::stableId(const Creation &creation)
{
    const QString key = storageKey(creation.profileId);
    bool unreadable = false;
    if (const std::optional<QJsonObject> record = storedRecord(m_preferences, key, unreadable)) {
        const QByteArray salt = QByteArray::fromBase64(record->value(QStringLiteral("salt")).toString().toLatin1());
        const QString id = record->value(QStringLiteral("id")).toString();
        // The salt is random per record, so digests compare only under the stored one.
        if (!salt.isEmpty() && !id.isEmpty() && record->value(QStringLiteral("fingerprint")).toString().toLatin1() == fingerprint(creation, salt))
            return id;
    }
    // 9 bytes are 72 bits, exactly 12 base64 characters of 6 bits.
    const QString id = QString::fromLatin1(m_random(kIdBytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    const QByteArray salt = m_random(kSaltBytes);
    const QJsonObject record{{QStringLiteral("fingerprint"), QString::fromLatin1(fingerprint(creation, salt))},
                             {QStringLiteral("salt"), QString::fromLatin1(salt.toBase64())},
                             {QStringLiteral("id"), id}};
    m_preferences.setString(key, QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    return id;
}

void XtreamMutationIds::clear(const QString &id, qint64 profileId)
{
    const QString key = storageKey(profileId);
    bool unreadable = false;
    const std::optional<QJsonObject> record = storedRecord(m_preferences, key, unreadable);
    // A record with another id belongs to a different creation and stays. An unreadable one can
    // match no creation, so it goes.
    if (unreadable || (record && record->value(QStringLiteral("id")).toString() == id))
        m_preferences.remove(key);
}
