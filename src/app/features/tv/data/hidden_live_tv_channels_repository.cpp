#include "features/tv/data/hidden_live_tv_channels_repository.h"

#include "core/concurrency/background_task.h"
#include "core/config/storage_keys.h"
#include "core/errors/app_exception.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/sync/profile_set_requests.h"
#include "core/utils/text_spaces.h"
#include "domain/live/live_channel_keys.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"

#include <QJsonArray>

namespace {

const QString kCategory = QStringLiteral("HiddenChannels");

HiddenLiveTvChannelEntry entryOf(const HiddenChannel &row)
{
    return {row.groupName, row.channelName, row.normalizedKey};
}

QJsonArray wireEntries(const QList<HiddenLiveTvChannelEntry> &entries)
{
    QJsonArray array;
    for (const HiddenLiveTvChannelEntry &entry : entries)
        array.append(entry.toBackendJson());
    return array;
}

// An absent or null field reads as empty; any other value that is not a text is a malformed answer.
QString textField(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw ParseException(QStringLiteral("hidden channels: \"%1\" is not a text").arg(name));
    return value.toString();
}

} // namespace

QJsonObject HiddenLiveTvChannelEntry::toBackendJson() const
{
    return {{QStringLiteral("groupName"), groupName}, {QStringLiteral("channelName"), channelName}, {QStringLiteral("normalizedKey"), normalizedKey}};
}

HiddenLiveTvChannelsRepository::HiddenLiveTvChannelsRepository(Dependencies dependencies)
    : m_db(dependencies.db)
    , m_backend(dependencies.backend)
    , m_session(dependencies.session)
    , m_preferences(dependencies.preferences)
{
}

HiddenLiveTvChannelEntry HiddenLiveTvChannelsRepository::buildEntry(const QString &channelName, const QString &groupName)
{
    return {groupName, channelName, buildHiddenLiveTvChannelKey(channelName, groupName)};
}

QString HiddenLiveTvChannelsRepository::unsentKey(qint64 profileId) const
{
    return StorageKeys::hiddenChannelsUnsent(profileId);
}

QCoro::Task<QList<HiddenLiveTvChannelEntry>> HiddenLiveTvChannelsRepository::getHiddenChannels(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        QList<HiddenLiveTvChannelEntry> entries;
        for (const HiddenChannel &row : s.select<HiddenChannelsTable>(QStringLiteral("WHERE profile_id = ? ORDER BY created_at DESC, id DESC"), {profileId}))
            entries.append(entryOf(row));
        return entries;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<QSet<QString>> HiddenLiveTvChannelsRepository::getHiddenChannelKeys(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        QSet<QString> keys;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT normalized_key FROM hidden_channels WHERE profile_id = ?"), {profileId}))
            keys.insert(row.at(0).toText());
        return keys;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<> HiddenLiveTvChannelsRepository::hideChannel(QString channelName, QString groupName, qint64 profileId)
{
    const HiddenLiveTvChannelEntry entry = buildEntry(channelName, groupName);
    auto job = [entry, profileId](DbSession &s) {
        s.insert(HiddenChannelsCompanion::insert(profileId, entry.groupName, entry.channelName, entry.normalizedKey), OnConflict::ignore);
    };
    m_writes.note(QString::number(profileId), entry.normalizedKey);
    co_await m_db.write(std::move(job));
}

QCoro::Task<> HiddenLiveTvChannelsRepository::showChannel(QString normalizedKey, qint64 profileId)
{
    auto job = [normalizedKey, profileId](DbSession &s) {
        s.remove<HiddenChannelsTable>(QStringLiteral("profile_id = ? AND normalized_key = ?"), {profileId, normalizedKey});
    };
    m_writes.note(QString::number(profileId), normalizedKey);
    co_await m_db.write(std::move(job));
}

QCoro::Task<QSet<QString>> HiddenLiveTvChannelsRepository::showChannelInEveryGroup(QString channelName, qint64 profileId)
{
    const QString nameKey = liveChannelNameKey(channelName);
    auto job = [nameKey, profileId](DbSession &s) {
        QSet<QString> removed;
        for (const HiddenChannel &row : s.select<HiddenChannelsTable>(QStringLiteral("WHERE profile_id = ?"), {profileId})) {
            if (liveChannelNameKey(row.channelName) != nameKey)
                continue;
            s.remove<HiddenChannelsTable>(QStringLiteral("id = ?"), {row.id});
            removed.insert(row.normalizedKey);
        }
        return removed;
    };
    m_writes.note(QString::number(profileId), QStringLiteral("~") + nameKey);
    co_return co_await m_db.write(std::move(job));
}

SharedTask<> HiddenLiveTvChannelsRepository::syncToBackend(QString backendProfileId, qint64 profileId)
{
    ProfilePushQueue::Push push = [this, backendProfileId, profileId]() { return runPush(backendProfileId, profileId); };
    return m_pushes.enqueue(profileId, push);
}

SharedTask<> HiddenLiveTvChannelsRepository::syncToBackendOnceKnown(qint64 profileId, BackendIdOf backendIdOf)
{
    ProfilePushQueue::Push push = [this, profileId, backendIdOf]() -> QCoro::Task<> {
        std::optional<QString> backendId;
        try {
            backendId = backendIdOf ? co_await backendIdOf(profileId) : std::nullopt;
        } catch (...) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenChannels][Live] skip realtime sync: ") +
                                              redactedErrorText(std::current_exception()));
            co_return;
        }
        if (!backendId || backendId->isEmpty()) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenChannels][Live] skip realtime sync: no backendProfileId (localProfileId=%1)")
                                              .arg(profileId));
            co_return;
        }
        co_await runPush(*backendId, profileId);
    };
    return m_pushes.enqueue(profileId, push);
}

QCoro::Task<> HiddenLiveTvChannelsRepository::runPush(QString backendProfileId, qint64 profileId)
{
    const QString backendId = TextSpaces::trimmed(backendProfileId);
    if (backendId.isEmpty()) {
        diagnostics().info(kCategory, QStringLiteral("[HiddenChannels] syncToBackend skipped: empty backendProfileId"));
        co_return;
    }
    const QString token = m_session.accessToken().value_or(QString());
    if (token.isEmpty()) {
        diagnostics().info(kCategory, QStringLiteral("[HiddenChannels] syncToBackend skipped: no access token"));
        co_return;
    }
    try {
        const QList<HiddenLiveTvChannelEntry> entries = co_await getHiddenChannels(profileId);
        const QJsonObject body{{QStringLiteral("profileId"), backendId}, {QStringLiteral("hiddenChannels"), wireEntries(entries)}};
        co_await ProfileSetRequests::send(m_backend, kPath, body, token);
        m_preferences.remove(unsentKey(profileId));
        diagnostics().info(kCategory,
                           QStringLiteral("[HiddenChannels] realtime sync completed (profile=%1 count=%2)").arg(profileId).arg(entries.size()));
    } catch (...) {
        m_preferences.setBool(unsentKey(profileId), true);
        diagnostics().warning(kCategory, QStringLiteral("[HiddenChannels] Real-time sync failed: ") + redactedErrorText(std::current_exception()));
    }
}

QCoro::Task<QList<HiddenLiveTvChannelEntry>> HiddenLiveTvChannelsRepository::pullHiddenChannels(QString backendProfileId, QString accessToken)
{
    try {
        const QString label = QStringLiteral("HiddenLiveTvChannelsRepository");
        const QList<QJsonObject> answer = co_await ProfileSetRequests::pull(m_backend, kPath, backendProfileId, accessToken, label);
        QList<HiddenLiveTvChannelEntry> entries;
        for (const QJsonObject &object : answer) {
            HiddenLiveTvChannelEntry entry{textField(object, QStringLiteral("groupName")), textField(object, QStringLiteral("channelName")),
                                           textField(object, QStringLiteral("normalizedKey"))};
            if (!entry.groupName.isEmpty() && !entry.channelName.isEmpty() && !entry.normalizedKey.isEmpty())
                entries.append(std::move(entry));
        }
        co_return entries;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[HiddenChannels] Pull error: ") + redactedErrorText(std::current_exception()));
        throw;
    }
}

QCoro::Task<> HiddenLiveTvChannelsRepository::replaceAll(qint64 profileId, QList<HiddenLiveTvChannelEntry> entries, QSet<QString> written)
{
    const auto keptAsIs = [written](const QString &normalizedKey, const QString &channelName) {
        return written.contains(normalizedKey) || written.contains(QStringLiteral("~") + liveChannelNameKey(channelName));
    };
    auto job = [profileId, entries, keptAsIs](DbSession &s) {
        for (const HiddenChannel &row : s.select<HiddenChannelsTable>(QStringLiteral("WHERE profile_id = ?"), {profileId}))
            if (!keptAsIs(row.normalizedKey, row.channelName))
                s.remove<HiddenChannelsTable>(QStringLiteral("id = ?"), {row.id});
        for (const HiddenLiveTvChannelEntry &entry : entries)
            if (!keptAsIs(entry.normalizedKey, entry.channelName))
                s.insert(HiddenChannelsCompanion::insert(profileId, entry.groupName, entry.channelName, entry.normalizedKey), OnConflict::ignore);
    };
    co_await m_db.write(std::move(job));
}

QCoro::Task<bool> HiddenLiveTvChannelsRepository::refreshFromBackend(QString backendProfileId, QString accessToken)
{
    try {
        const std::optional<qint64> profileId = co_await ProfileSetRequests::localProfileOf(m_db, backendProfileId);
        if (!profileId) {
            diagnostics().info(kCategory,
                               QStringLiteral("[HiddenChannels] refreshFromBackend skipped: no local profile for backendId=") + backendProfileId);
            co_return false;
        }
        const LocalWriteLedger::Watch written = m_writes.watch(QString::number(*profileId));
        const QList<HiddenLiveTvChannelEntry> local = co_await getHiddenChannels(*profileId);
        if (m_preferences.getBool(unsentKey(*profileId)).value_or(false)) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenChannels] refreshFromBackend: profile %1 holds changes the backend has not "
                                                         "received; sending them first")
                                              .arg(*profileId));
            const QJsonObject body{{QStringLiteral("profileId"), backendProfileId}, {QStringLiteral("hiddenChannels"), wireEntries(local)}};
            co_await ProfileSetRequests::send(m_backend, kPath, body, accessToken);
            m_preferences.remove(unsentKey(*profileId));
            co_return false;
        }
        const QList<HiddenLiveTvChannelEntry> server = co_await pullHiddenChannels(backendProfileId, accessToken);
        QSet<QString> localKeys;
        for (const HiddenLiveTvChannelEntry &entry : local)
            localKeys.insert(entry.normalizedKey);
        QSet<QString> serverKeys;
        for (const HiddenLiveTvChannelEntry &entry : server)
            serverKeys.insert(entry.normalizedKey);
        if (localKeys == serverKeys) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenChannels] refreshFromBackend: no changes (profile=%1 count=%2)")
                                              .arg(*profileId)
                                              .arg(server.size()));
            co_return false;
        }
        co_await replaceAll(*profileId, server, written.written());
        diagnostics().info(kCategory, QStringLiteral("[HiddenChannels] refreshFromBackend applied (profile=%1 localBefore=%2 server=%3)")
                                          .arg(*profileId)
                                          .arg(local.size())
                                          .arg(server.size()));
        co_return true;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[HiddenChannels] refreshFromBackend failed for backendProfileId=%1: %2")
                                             .arg(backendProfileId, redactedErrorText(std::current_exception())));
    }
    co_return false;
}
