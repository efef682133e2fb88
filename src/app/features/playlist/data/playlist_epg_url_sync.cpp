/*
 * Keeps one small JSON text per playlist in the preferences and derives from it what a push should
 * carry and what a pull should lead to. URLs go through present before they are stored or
 * compared, so both sides meet in the same form. The agree overloads write the text,
 * beforeLocalEdit writes it only when none can be read, and forget removes it. pushEntry and
 * onPull only read and give an answer: the caller has to carry it out and then record the new base
 * through agree, or the next comparison still uses the old one.
 */
#include "features/playlist/data/playlist_epg_url_sync.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"
#include "domain/catalog/catalog_keys.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kValueKey = QStringLiteral("v");

std::optional<QString> present(const std::optional<QString> &text)
{
    return CatalogKeys::trimmedOrNull(text.value_or(QString()));
}

} // namespace

PlaylistEpgUrlSync::PlaylistEpgUrlSync(PreferencesStore &preferences)
    : m_preferences(preferences)
{
}

bool PlaylistEpgUrlSync::appliesTo(const QString &type)
{
    return type.toUpper() == QLatin1String("M3U");
}

// Tells two kinds of nothing apart: present is false when no readable base is stored, while
// present true without a url means that both sides agreed on having none.
PlaylistEpgUrlSync::Base PlaylistEpgUrlSync::baseOf(qint64 playlistId) const
{
    const std::optional<QString> stored = m_preferences.getString(StorageKeys::playlistBackendEpgUrl(playlistId));
    if (!stored)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !document.object().contains(kValueKey))
        return {};
    const QJsonValue value = document.object().value(kValueKey);
    return Base{true, value.isString() ? present(value.toString()) : std::nullopt};
}

void PlaylistEpgUrlSync::agree(qint64 playlistId, const std::optional<QString> &url)
{
    const std::optional<QString> agreed = present(url);
    const QJsonObject entry{{kValueKey, agreed ? QJsonValue(*agreed) : QJsonValue(QJsonValue::Null)}};
    m_preferences.setString(StorageKeys::playlistBackendEpgUrl(playlistId),
                            QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)));
}

void PlaylistEpgUrlSync::agree(qint64 playlistId, const QJsonValue &sent)
{
    agree(playlistId, sent.isString() ? std::optional<QString>(sent.toString()) : std::nullopt);
}

void PlaylistEpgUrlSync::beforeLocalEdit(qint64 playlistId, const std::optional<QString> &currentEpgUrl)
{
    // An existing base stays, because it still records what the backend was last known to hold;
    // the current URL may itself be an earlier edit that has not been pushed.
    if (!baseOf(playlistId).present)
        agree(playlistId, currentEpgUrl);
}

void PlaylistEpgUrlSync::forget(qint64 playlistId)
{
    m_preferences.remove(StorageKeys::playlistBackendEpgUrl(playlistId));
}

std::optional<QJsonValue> PlaylistEpgUrlSync::pushEntry(const std::optional<QString> &epgUrl, qint64 playlistId,
                                                        const QString &type) const
{
    const std::optional<QString> device = present(epgUrl);
    const QJsonValue value = device ? QJsonValue(*device) : QJsonValue(QJsonValue::Null);
    if (appliesTo(type)) {
        const Base base = baseOf(playlistId);
        if (base.present)
            return device == base.url ? std::nullopt : std::optional<QJsonValue>(value);
    }
    // Without a base a missing URL is left out rather than sent as null, since nothing shows that
    // the device cleared it and a null would clear the backend's.
    return device ? std::optional<QJsonValue>(value) : std::nullopt;
}

EpgUrlPullDecision PlaylistEpgUrlSync::onPull(const std::optional<QString> &deviceUrl, qint64 playlistId, bool pulledHasKey,
                                              const std::optional<QString> &pulledUrl, const QString &type) const
{
    if (!appliesTo(type) || !pulledHasKey)
        return {};
    const std::optional<QString> pulled = present(pulledUrl);
    const std::optional<QString> device = present(deviceUrl);
    const Base base = baseOf(playlistId);
    if (pulled == device) {
        if (base.present && base.url == pulled)
            return {};
        return {EpgUrlPullAction::agree, pulled};
    }
    // With base A, device B and pulled C both sides changed, and the device wins: B is pushed.
    // With base A and device A only the backend changed, so C is applied.
    if (base.present && base.url != device)
        return {EpgUrlPullAction::pushLocal, device};
    return {EpgUrlPullAction::apply, pulled};
}
