/*
 * Keeps the reminders of each profile in the epg_reminders table and mirrors them to the account's
 * backend as lists of snapshots. A local change notes its key in m_writes, writes the table and
 * then pushes the profile's whole list through syncToBackend(). A full sync uploads the local
 * list, or pulls one when there is none, and replaces local rows with the answer, except those
 * whose keys were noted since it began. That is why a key is noted before its write. Snapshots
 * name a channel by its sync key instead of the local id, and EpgChannelSyncKeys translates
 * between the two.
 */
#include "features/epg/data/reminders/epg_reminders_repository.h"

#include "core/concurrency/background_task.h"
#include "core/database/watched_query.h"
#include "core/errors/state_error.h"
#include "core/l10n/app_localizations_lookup.h"
#include "core/providers/safe_cast_list.h"
#include "core/services/diagnostics_logger.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/utils/iso_time.h"
#include "features/epg/data/account/epg_account_requests.h"
#include "features/epg/data/account/epg_channel_sync_keys.h"
#include "features/epg/domain/epg_source_wire.h"
#include "features/epg/domain/guide/epg_reminder_key.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kLogName = QStringLiteral("EpgReminders");
const QString kSyncPath = QStringLiteral("/epg-reminders/sync");
const QString kPullPrefix = QStringLiteral("/epg-reminders");
const QStringList kActions{QStringLiteral("watch"), QStringLiteral("later"), QStringLiteral("ignore")};
constexpr int kPreviewCount = 5;
// The profile id is the first parameter, so queries that add a condition to this clause bind their
// own values after it.
const QString kScheduledClause = QStringLiteral("WHERE profile_id = ? AND status = 'scheduled'");

void logLine(const QString &line)
{
    DiagnosticsLogger::developerLog(kLogName, line);
}

void debugLog(const QString &line)
{
    DiagnosticsLogger::developerLog(QStringLiteral("EpgRemindersDebug"), QStringLiteral("[EpgRemindersDebug] ") + line);
}

// What a local write of a reminder notes: its channel and the minute its programme starts.
QString writeKeyOf(qint64 channelId, const QDateTime &programStart)
{
    // Writers and replaceLocalSyncableReminders() both build the key here; the two have to agree,
    // or a fresh local write would be overwritten by an older list.
    return QString::number(channelId) + u'@' + QString::number(epgReminderKeyMinute(programStart).toSecsSinceEpoch());
}

QString isoOrNull(const std::optional<QDateTime> &time)
{
    return time ? time->toString(Qt::ISODate) : QStringLiteral("null");
}

std::optional<QDateTime> dateOf(const QJsonObject &entry, const QString &key)
{
    const std::optional<QString> text = EpgSourceWire::text(entry.value(key));
    return text ? IsoTime::parseToLocal(*text) : std::nullopt;
}

QJsonValue utcOrNull(const std::optional<QDateTime> &time)
{
    // A missing time is sent as an explicit null, so the field is present in the object either
    // way.
    return time ? QJsonValue(IsoTime::utcMillis(*time)) : QJsonValue(QJsonValue::Null);
}

// A key that falls back to the stream address can hold the portal's user name and password in its path:
// the trace shows only what comes before it.
QString keyForTrace(const QString &channelKey)
{
    const qsizetype url = channelKey.indexOf(QLatin1String("|url:"));
    return url < 0 ? channelKey : channelKey.left(url) + QStringLiteral("|url:<hidden>");
}

} // namespace

void EpgRemindersWatch::publish(std::vector<EpgReminder> reminders)
{
    // Stored before the signal, so that a slot reading the watch finds the new list.
    m_latest = std::move(reminders);
    emit remindersChanged();
}

QJsonObject EpgReminderSnapshot::toJson() const
{
    // The names have to match those read in fromJson(). Times leave in UTC and are turned back
    // into local time there.
    return {{QStringLiteral("channelKey"), channelKey},
            {QStringLiteral("title"), title},
            {QStringLiteral("programStart"), IsoTime::utcMillis(programStart)},
            {QStringLiteral("programEnd"), utcOrNull(programEnd)},
            {QStringLiteral("remindAt"), IsoTime::utcMillis(remindAt)},
            {QStringLiteral("action"), action},
            {QStringLiteral("status"), status},
            {QStringLiteral("triggeredAt"), utcOrNull(triggeredAt)},
            {QStringLiteral("updatedAt"), IsoTime::utcMillis(updatedAt)}};
}

std::optional<EpgReminderSnapshot> EpgReminderSnapshot::fromJson(const QJsonObject &entry, const QDateTime &now)
{
    EpgReminderSnapshot snapshot;
    snapshot.channelKey = EpgSourceWire::text(entry.value(QStringLiteral("channelKey"))).value_or(QString());
    snapshot.title = EpgSourceWire::text(entry.value(QStringLiteral("title"))).value_or(QString());
    const std::optional<QDateTime> start = dateOf(entry, QStringLiteral("programStart"));
    const std::optional<QDateTime> remindAt = dateOf(entry, QStringLiteral("remindAt"));
    // These four make up a reminder; an entry without one of them is dropped. The remaining fields
    // may be missing and get a default or stay empty.
    if (snapshot.channelKey.isEmpty() || snapshot.title.isEmpty() || !start || !remindAt)
        return std::nullopt;
    snapshot.programStart = *start;
    snapshot.remindAt = *remindAt;
    snapshot.programEnd = dateOf(entry, QStringLiteral("programEnd"));
    snapshot.triggeredAt = dateOf(entry, QStringLiteral("triggeredAt"));
    const QJsonValue action = entry.value(QStringLiteral("action"));
    const QJsonValue status = entry.value(QStringLiteral("status"));
    // A missing value, or one that is not text, becomes "watch", and a missing status becomes
    // scheduled. Text that is present but unknown makes the normalizer throw, and fromJson() with
    // it.
    snapshot.action = EpgRemindersRepository::normalizeAction(action.isString() ? action.toString() : QStringLiteral("watch"));
    snapshot.status = EpgRemindersRepository::normalizeStatus(status.isString() ? status.toString() : EpgRemindersRepository::kScheduled);
    snapshot.updatedAt = dateOf(entry, QStringLiteral("updatedAt")).value_or(now);
    return snapshot;
}

// Two snapshots have equal signatures when channel key, status, start and reminder time agree, the
// times to the second. Title, end, action, trigger time and update time play no part, so a
// difference in those alone does not show.
QString EpgReminderSnapshot::signature() const
{
    return channelKey + QLatin1Char('|') + QString::number(programStart.toSecsSinceEpoch()) + QLatin1Char('|') + status + QLatin1Char('|')
        + QString::number(remindAt.toSecsSinceEpoch());
}

EpgRemindersRepository::EpgRemindersRepository(Dependencies d)
    : m_db(d.db)
    , m_backend(d.backend)
    , m_session(d.session)
    , m_preferences(d.preferences)
    , m_clock(d.clock)
{
}

QString EpgRemindersRepository::normalizeAction(const QString &action)
{
    // Spaces and case are forgiven, so " Watch " becomes "watch"; anything outside kActions throws
    // std::invalid_argument.
    const QString normalized = action.trimmed().toLower();
    if (!kActions.contains(normalized))
        throw std::invalid_argument(("Unsupported EPG reminder action: " + action).toStdString());
    return normalized;
}

QString EpgRemindersRepository::normalizeStatus(const QString &status)
{
    const QString normalized = status.trimmed().toLower();
    // The statuses are compared after trimming and lowering, and an unknown one throws instead of
    // reaching the table.
    if (normalized != kScheduled && normalized != kTriggered && normalized != kDismissed && normalized != kCancelled)
        throw std::invalid_argument(("Unsupported EPG reminder status: " + status).toStdString());
    return normalized;
}

QString EpgRemindersRepository::defaultTitle() const
{
    // The prefix test covers regional forms too, such as fr_CA.
    return resolveCurrentAppLocalizations(m_preferences).localeName().startsWith(QLatin1String("fr")) ? QStringLiteral("Programme TV")
                                                                                                       : QStringLiteral("TV program");
}

// Stores the reminder as scheduled, reads the row back and waits for the push before returning it.
// The request is taken by value because the coroutine goes on using it after it has been
// suspended.
QCoro::Task<EpgReminder> EpgRemindersRepository::upsertReminder(ReminderRequest request)
{
    if (request.profileId < 1 || request.channelId < 1)
        throw std::invalid_argument("profileId and channelId must be > 0");
    const QDateTime now = m_clock.now();
    const QString action = normalizeAction(request.action);
    const int before = std::max(0, request.remindBeforeMinutes);
    // The reminder time is not set in the past. For a programme at 20:00 with 10 minutes' notice,
    // asked for at 19:55, the computed 19:50 gives way to 19:55 and the reminder is due at once.
    // Negative notice was raised to 0 above.
    const QDateTime remindAt = std::max(request.programStart.addSecs(-60 * qint64(before)), now);
    const QString title = request.title.trimmed().isEmpty() ? defaultTitle() : request.title.trimmed();
    debugLog(QStringLiteral("upsertReminder(profileId=%1, channelId=%2, title=\"%3\", programStart=%4, remindAt=%5, remindBefore=%6, action=%7)")
                 .arg(request.profileId)
                 .arg(request.channelId)
                 .arg(title, request.programStart.toString(Qt::ISODate), remindAt.toString(Qt::ISODate))
                 .arg(request.remindBeforeMinutes)
                 .arg(action));
    auto values = EpgRemindersCompanion::insert(request.profileId, request.channelId, request.programStart, title, remindAt);
    values.programEnd = request.programEnd;
    values.action = action;
    // The insert replaces a conflicting row, so setting a reminder again brings one that was
    // cancelled or had fired back to scheduled.
    values.status = kScheduled;
    values.triggeredAt = std::optional<QDateTime>();
    // createdAt serves as the time of the last change: buildLocalSnapshots() sends it as
    // updatedAt, and status updates and shifts set it anew.
    values.createdAt = now;
    auto job = [values](DbSession &s) { s.insert(values, OnConflict::replace); };
    // Noted before the write. The other way round, a sync finishing between the two would not know
    // of the row and could delete it.
    m_writes.note(QString::number(request.profileId), writeKeyOf(request.channelId, request.programStart));
    co_await m_db.write(std::move(job));
    // The write job returns nothing, so the stored row, with its id, is fetched by the same three
    // values.
    const std::optional<EpgReminder> stored = co_await getReminderForProgram(request.channelId, request.profileId, request.programStart);
    if (!stored)
        throw StateError(QStringLiteral("Failed to create EPG reminder"));
    debugLog(QStringLiteral("upsertReminder -> local row id=%1, status=%2, programStart=%3")
                 .arg(stored->id)
                 .arg(stored->status, stored->programStart.toString(Qt::ISODate)));
    // pushProfile() keeps its errors to itself, so a failed upload still leaves the caller with
    // the stored reminder.
    co_await syncToBackend(request.profileId);
    co_return *stored;
}

QCoro::Task<std::optional<EpgReminder>> EpgRemindersRepository::getReminderForProgram(qint64 channelId, qint64 profileId,
                                                                                    QDateTime programStart)
{
    if (channelId < 1 || profileId < 1)
        co_return std::nullopt;
    auto job = [channelId, profileId, programStart](DbSession &s) {
        // The start has to match exactly here; cancelReminderForProgram() is the one that accepts
        // another second of the same minute.
        return s.selectOne<EpgRemindersTable>(QStringLiteral("WHERE profile_id = ? AND channel_id = ? AND program_start = ? LIMIT 1"),
                                              {profileId, channelId, programStart});
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<> EpgRemindersRepository::cancelReminderForProgram(qint64 channelId, qint64 profileId, QDateTime programStart)
{
    if (channelId < 1 || profileId < 1)
        co_return;
    // The guides match a reminder to its programme by the minute of its start, so the bell may stand for
    // a scheduled reminder stored some seconds off the guide's start (synced from another device, or set
    // while the guide's times were a little different). The one removed is that programme's: the one of
    // its start, even once it fired, else the scheduled one nearest to it in that minute; one of its
    // start removed before lights no bell, so a scheduled one comes first then. Another programme of the
    // minute keeps its own.
    const QDateTime minute = epgReminderKeyMinute(programStart);
    // A plain number of seconds, for the subtraction in the ORDER BY.
    const qint64 start = programStart.toSecsSinceEpoch();
    auto job = [channelId, profileId, programStart, minute, start](DbSession &s) {
        // A condition that is false sorts first. Take a start of 20:00:00 and scheduled rows at
        // 20:00:20 and 20:00:40: the first wins, being 20 seconds away and not 40. A triggered row
        // at exactly 20:00:00 would win over both through the first term. A cancelled one there
        // fails that term like the others and then loses on the second, so 20:00:20 is taken
        // again. The minute's upper end is excluded, as it belongs to the next minute.
        return s.selectOne<EpgRemindersTable>(
            QStringLiteral("WHERE profile_id = ? AND channel_id = ? AND ((status = 'scheduled' AND program_start >= ? AND program_start < ?) "
                           "OR program_start = ?) ORDER BY NOT (program_start = ? AND status <> 'cancelled'), status <> 'scheduled', "
                           "ABS(program_start - ?), id LIMIT 1"),
            {profileId, channelId, minute, minute.addSecs(60), programStart, programStart, start});
    };
    // The row is kept with the status cancelled, not deleted, so the next push carries the
    // cancellation to the backend.
    if (const std::optional<EpgReminder> named = co_await m_db.read(std::move(job)))
        co_await updateReminderStatus(named->id, kCancelled);
}

QCoro::Task<> EpgRemindersRepository::dismissReminder(qint64 reminderId)
{
    co_await updateReminderStatus(reminderId, kDismissed);
}

QCoro::Task<> EpgRemindersRepository::updateReminderStatus(qint64 reminderId, QString status, std::optional<QDateTime> triggeredAt)
{
    if (reminderId <= 0)
        co_return;
    // The row is read first because it supplies the channel and start for the ledger key and the
    // profile for the push. An id without a row ends here, before the status is checked.
    const std::optional<EpgReminder> row = co_await getReminderById(reminderId);
    if (!row)
        co_return;
    const QString normalized = normalizeStatus(status);
    debugLog(QStringLiteral("updateReminderStatus(reminderId=%1, from=%2, to=%3, triggeredAt=%4)")
                 .arg(reminderId)
                 .arg(row->status, normalized, isoOrNull(triggeredAt)));
    EpgRemindersCompanion values;
    values.status = normalized;
    values.triggeredAt = triggeredAt;
    // Counts as the time of the change and goes to the backend as updatedAt.
    values.createdAt = m_clock.now();
    auto job = [values, reminderId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {reminderId}); };
    // Noted before the write, so that a sync already under way does not put the old status back.
    m_writes.note(QString::number(row->profileId), writeKeyOf(row->channelId, row->programStart));
    co_await m_db.write(std::move(job));
    // A due reminder shows as soon as its row says so, not after a slow backend.
    m_background.run(syncToBackend(row->profileId), kLogName,
                     [](const QString &error) { return QStringLiteral("[EpgReminders] Real-time sync failed: ") + error; });
}

QCoro::Task<std::optional<EpgReminder>> EpgRemindersRepository::getReminderById(qint64 reminderId)
{
    if (reminderId < 1)
        co_return std::nullopt;
    auto job = [reminderId](DbSession &s) { return s.selectOne<EpgRemindersTable>(QStringLiteral("WHERE id = ?"), {reminderId}); };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::vector<EpgReminder>> EpgRemindersRepository::getDueScheduledReminders(QDateTime at, qint64 profileId)
{
    if (profileId < 1)
        co_return std::vector<EpgReminder>();
    auto job = [at, profileId](DbSession &s) {
        // A reminder due at exactly `at` is included. The id settles the order of those with the
        // same time.
        return s.select<EpgRemindersTable>(kScheduledClause + QStringLiteral(" AND remind_at <= ? ORDER BY remind_at ASC, id ASC"),
                                           {profileId, at});
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::optional<EpgReminder>> EpgRemindersRepository::getNextScheduledReminder(QDateTime at, qint64 profileId)
{
    if (profileId < 1)
        co_return std::nullopt;
    auto job = [at, profileId](DbSession &s) {
        // The bound is inclusive here as well, so a reminder at exactly `at` is returned both by
        // this query and by getDueScheduledReminders().
        return s.selectOne<EpgRemindersTable>(kScheduledClause + QStringLiteral(" AND remind_at >= ? ORDER BY remind_at ASC, id ASC LIMIT 1"),
                                              {profileId, at});
    };
    co_return co_await m_db.read(std::move(job));
}

std::unique_ptr<EpgRemindersWatch> EpgRemindersRepository::watchScheduledReminders(qint64 profileId)
{
    auto watch = std::make_unique<EpgRemindersWatch>();
    if (profileId < 1) {
        // Queued, so that the caller has the watch in hand and can connect before the empty list
        // is published. With the watch as the context object, the call is dropped if the watch is
        // destroyed first.
        QMetaObject::invokeMethod(watch.get(), [target = watch.get()] { target->publish({}); }, Qt::QueuedConnection);
        return watch;
    }
    auto query = [profileId](DbSession &s) {
        return s.select<EpgRemindersTable>(kScheduledClause + QStringLiteral(" ORDER BY remind_at ASC, id ASC"), {profileId});
    };
    auto *watched = new WatchedQuery<std::vector<EpgReminder>>(m_db, {QStringLiteral("epg_reminders")}, std::move(query), watch.get());
    EpgRemindersWatch *target = watch.get();
    // The watch is the context of the connection, so updates stop with it. The connection is made
    // before start(), so that the first result is not missed.
    QObject::connect(watched, &WatchedQueryBase::updated, target, [target, watched] { target->publish(*watched->value()); });
    watched->start();
    return watch;
}

QCoro::Task<std::vector<EpgReminder>> EpgRemindersRepository::getScheduledReminders(qint64 profileId)
{
    if (profileId < 1)
        co_return std::vector<EpgReminder>();
    auto job = [profileId](DbSession &s) {
        return s.select<EpgRemindersTable>(kScheduledClause + QStringLiteral(" ORDER BY remind_at ASC, id ASC"), {profileId});
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<> EpgRemindersRepository::shiftScheduledReminders(qint64 profileId, QHash<qint64, int> minutesByChannel)
{
    std::vector<EpgReminder> moved = co_await getScheduledReminders(profileId);
    // value() gives 0 for a channel that is not in the map, so such reminders stay where they are,
    // like those with an offset of 0.
    std::erase_if(moved, [&minutesByChannel](const EpgReminder &reminder) { return minutesByChannel.value(reminder.channelId) == 0; });
    if (moved.empty())
        co_return;
    // Two reminders of one channel move by the same amount: the one ahead in the direction of the move
    // goes first, so that no reminder lands on one not yet moved.
    std::sort(moved.begin(), moved.end(), [&minutesByChannel](const EpgReminder &a, const EpgReminder &b) {
        // With a channel moved by +60 minutes and reminders at 20:00 and 21:00, the later one goes
        // to 22:00 first and leaves 21:00 free. In the other order, the DELETE below would remove
        // the 21:00 reminder before it had moved.
        return minutesByChannel.value(a.channelId) > 0 ? a.programStart > b.programStart : a.programStart < b.programStart;
    });
    const QDateTime now = m_clock.now();
    auto job = [profileId, moved, minutesByChannel, now](DbSession &s) {
        for (const EpgReminder &reminder : moved) {
            // Widened before use, so that the arithmetic on the seconds is done in 64 bits.
            const qint64 seconds = 60 * qint64(minutesByChannel.value(reminder.channelId));
            const QDateTime start = reminder.programStart.addSecs(seconds);
            EpgRemindersCompanion values;
            values.programStart = start;
            values.programEnd = reminder.programEnd ? std::optional<QDateTime>(reminder.programEnd->addSecs(seconds)) : std::nullopt;
            // The notice given stays the same unless the new time has passed: with a move of -60
            // minutes at 19:30, a reminder for 20:10 would fall on 19:10 and is set to 19:30, due
            // at once.
            values.remindAt = std::max(reminder.remindAt.addSecs(seconds), now);
            values.createdAt = now;
            // A row that is not being moved, such as a cancelled or triggered one, may already
            // hold the new start; it gives way to the scheduled reminder. The id condition spares
            // the reminder itself.
            s.execute(QStringLiteral("DELETE FROM epg_reminders WHERE profile_id = ? AND channel_id = ? AND program_start = ? AND id <> ?"),
                      {profileId, reminder.channelId, start, reminder.id});
            s.update(values, QStringLiteral("id = ?"), {reminder.id});
        }
    };
    QStringList written;
    // Both places are noted. The old key keeps a list asked for earlier from bringing the reminder
    // back at its former start, and the new key keeps that list from replacing the moved row.
    for (const EpgReminder &reminder : moved)
        written << writeKeyOf(reminder.channelId, reminder.programStart)
                << writeKeyOf(reminder.channelId, reminder.programStart.addSecs(60 * qint64(minutesByChannel.value(reminder.channelId))));
    m_writes.note(QString::number(profileId), written);
    co_await m_db.write(std::move(job));
    logLine(QStringLiteral("[EpgReminders] %1 reminders follow an offset change").arg(moved.size()));
    // One push after the whole move, in the background, since the list that goes out covers the
    // entire profile.
    m_background.run(syncToBackend(profileId), kLogName,
                     [](const QString &error) { return QStringLiteral("[EpgReminders] Offset sync failed: ") + error; });
}

// Turns the profile's rows into snapshots, whatever their status, so that cancelled and dismissed
// reminders reach the backend too. Rows and keys are read in one job.
QCoro::Task<std::vector<EpgReminderSnapshot>> EpgRemindersRepository::buildLocalSnapshots(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        const std::vector<EpgReminder> rows = s.select<EpgRemindersTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profileId});
        // Keys are built just for the channels that have reminders, unlike in
        // replaceLocalSyncableReminders(), where a list may name other channels.
        QSet<qint64> channels;
        for (const EpgReminder &reminder : rows)
            channels.insert(reminder.channelId);
        const EpgChannelSyncKeys keys = EpgChannelSyncKeys::build(s, profileId, channels);
        std::vector<EpgReminderSnapshot> snapshots;
        int skipped = 0;
        for (const EpgReminder &reminder : rows) {
            const QString key = keys.keyByChannelId.value(reminder.channelId);
            // Without a key the backend could not be told which channel is meant, so the reminder
            // stays local and is merely counted.
            if (key.isEmpty()) {
                ++skipped;
                continue;
            }
            // The values have to follow the order of the snapshot's fields, with createdAt in the
            // place of the update time. A row with an unknown action or status makes the whole
            // build throw, and the callers' catch blocks log it.
            snapshots.push_back({key, reminder.title, reminder.programStart, reminder.programEnd, reminder.remindAt,
                                 normalizeAction(reminder.action), normalizeStatus(reminder.status), reminder.triggeredAt,
                                 reminder.createdAt});
        }
        debugLog(QStringLiteral("_buildLocalSnapshots(profileId=%1): rows=%2, snapshots=%3, skippedNoChannelKey=%4")
                     .arg(profileId)
                     .arg(rows.size())
                     .arg(snapshots.size())
                     .arg(skipped));
        return snapshots;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<> EpgRemindersRepository::syncToBackend(qint64 profileId)
{
    // Without an access token there is no account to push to, and the change stays in the table
    // until a later push or sync.
    if (!m_session.accessToken())
        co_return;
    // Queued under the profile's id. pushProfile() reads the table when it runs, so the list holds
    // the reminders as they are then, not as they were when the push was asked for.
    const SharedTask<> push = m_pendingPushes.enqueue<void>(profileId, [this, profileId] { return pushProfile(profileId); });
    co_await push;
}

QCoro::Task<> EpgRemindersRepository::pushProfile(qint64 profileId)
{
    try {
        const std::optional<QString> backendProfileId = co_await EpgAccountRequests::backendProfileIdOf(m_db, profileId);
        // Read again because the token may have changed or gone while the push waited;
        // syncToBackend() tested it earlier.
        const std::optional<QString> token = m_session.accessToken();
        if (!backendProfileId || !token)
            co_return;
        // The full list goes out, even when it is empty, and not just the latest change.
        const std::vector<EpgReminderSnapshot> snapshots = co_await buildLocalSnapshots(profileId);
        QStringList preview;
        for (const EpgReminderSnapshot &snapshot : snapshots) {
            // The trace names the first five at most; the count beside it covers the whole list.
            if (preview.size() < kPreviewCount)
                preview << keyForTrace(snapshot.channelKey) + u'@' + snapshot.programStart.toString(Qt::ISODate) + u'#' + snapshot.status;
        }
        debugLog(QStringLiteral("syncToBackend(localProfileId=%1, backendProfileId=%2) localCount=%3%4")
                     .arg(profileId)
                     .arg(*backendProfileId)
                     .arg(snapshots.size())
                     .arg(snapshots.empty() ? QString() : QStringLiteral(", preview=[") + preview.join(QStringLiteral(", ")) + u']'));
        // The answer is not used here. Local rows are replaced by a backend list in runFullSync()
        // alone.
        co_await EpgAccountRequests::uploadList(m_backend, kSyncPath, *backendProfileId, QStringLiteral("reminders"),
                                                EpgAccountRequests::toJsonArray(snapshots), *token);
        debugLog(QStringLiteral("syncToBackend completed (profileId=%1, sent=%2)").arg(*backendProfileId).arg(snapshots.size()));
    } catch (...) {
        // The error ends here, so waiting callers go on as after a successful push and the local
        // rows stay as they were.
        const QString error = redactedErrorText(std::current_exception());
        logLine(QStringLiteral("[EpgReminders] Real-time sync failed: ") + error);
        debugLog(QStringLiteral("syncToBackend error: ") + error);
    }
}

QCoro::Task<bool> EpgRemindersRepository::replaceLocalSyncableReminders(qint64 profileId, std::vector<EpgReminderSnapshot> entries,
                                                                          QSet<QString> written)
{
    // Reading, deleting and inserting share one write job. The result tells whether an entry was
    // taken over from a channel's former key, in which case the caller pushes again so that the
    // backend gets it under the present one.
    auto job = [profileId, entries, written](DbSession &s) {
        bool moved = false;
        const std::vector<EpgReminder> local = s.select<EpgRemindersTable>(QStringLiteral("WHERE profile_id = ?"), {profileId});
        // Built without a channel set, because the entries may belong to channels that have no
        // local reminder yet.
        const EpgChannelSyncKeys keys = EpgChannelSyncKeys::build(s, profileId);
        const QHash<QString, qint64> channelOfKey = keys.channelIdByKey();
        QList<qint64> shareable;
        for (const EpgReminder &reminder : local) {
            // Rows without a channel key survive, since no uploaded list could have contained
            // them, and so do rows written since the sync began. The rest is deleted and has to
            // come back from the entries.
            if (keys.keyByChannelId.contains(reminder.channelId) && !written.contains(writeKeyOf(reminder.channelId, reminder.programStart)))
                shareable.append(reminder.id);
        }
        debugLog(QStringLiteral("_replaceLocalSyncableReminders(profileId=%1): local=%2, syncableLocal=%3, remote=%4, channelKeyMap=%5")
                     .arg(profileId)
                     .arg(local.size())
                     .arg(shareable.size())
                     .arg(entries.size())
                     .arg(channelOfKey.size()));
        // Skipped when there is nothing to delete, so that no list without ids is built. The
        // entries are inserted as new rows below, so an id kept from before may no longer name its
        // reminder.
        if (!shareable.isEmpty()) {
            SqlParams params;
            const QString in = sqlInList(shareable, params);
            s.execute(QStringLiteral("DELETE FROM epg_reminders WHERE id") + in, params);
        }
        // Collected before the loop, so that the test for a former key does not depend on the
        // order of the entries.
        QSet<QString> listed;
        for (const EpgReminderSnapshot &entry : entries)
            listed.insert(entry.channelKey + QString::number(entry.programStart.toSecsSinceEpoch()));
        int skipped = 0;
        for (const EpgReminderSnapshot &entry : entries) {
            const auto channel = channelOfKey.constFind(entry.channelKey);
            // The entry belongs to a channel that this profile does not have here; it is counted
            // for the trace and left out.
            if (channel == channelOfKey.constEnd()) {
                ++skipped;
                continue;
            }
            // A reminder set, moved or answered here since the list was asked for is newer than the list.
            if (written.contains(writeKeyOf(*channel, entry.programStart)))
                continue;
            if (keys.isFormerKey(entry.channelKey)) {
                // The reminder under the channel's own key, when the account has it too, is the newer one.
                if (listed.contains(keys.keyByChannelId.value(*channel) + QString::number(entry.programStart.toSecsSinceEpoch())))
                    continue;
                moved = true;
            }
            auto values = EpgRemindersCompanion::insert(profileId, *channel, entry.programStart, entry.title, entry.remindAt);
            values.programEnd = entry.programEnd;
            values.action = entry.action;
            values.status = entry.status;
            values.triggeredAt = entry.triggeredAt;
            // The backend's update time is kept, so the next snapshot sends the same time back and
            // the reminder does not look freshly changed.
            values.createdAt = entry.updatedAt;
            s.insert(values, OnConflict::replace);
        }
        if (skipped > 0)
            debugLog(QStringLiteral("_replaceLocalSyncableReminders skipped %1 reminders because channelKey was not found locally").arg(skipped));
        return moved;
    };
    co_return co_await m_db.write(std::move(job));
}

// Returns true when a list from the backend was applied. False covers an unknown profile, no
// differences and a failure, which is logged and not passed on.
QCoro::Task<bool> EpgRemindersRepository::syncEpgReminders(QString backendProfileId, QString accessToken)
{
    try {
        const std::optional<qint64> profileId = co_await EpgAccountRequests::localProfileIdOf(m_db, backendProfileId);
        if (!profileId)
            co_return false;
        // Awaited inside the try block, so that what the sync throws is caught here; handing the
        // task on without waiting would let it escape.
        co_return co_await runFullSync(*profileId, backendProfileId.trimmed(), accessToken);
    } catch (...) {
        const QString error = redactedErrorText(std::current_exception());
        logLine(QStringLiteral("[EpgReminders] Sync error: ") + error);
        debugLog(QStringLiteral("syncEpgReminders error(profileId=%1): %2").arg(backendProfileId, error));
    }
    co_return false;
}

QCoro::Task<bool> EpgRemindersRepository::runFullSync(qint64 profileId, QString backendProfileId, QString accessToken)
{
    // Starts before the local list is read. A reminder written between the two would otherwise be
    // missing both from the upload and from the ledger, and the replacement could remove it.
    const LocalWriteLedger::Watch written = m_writes.watch(QString::number(profileId));
    const std::vector<EpgReminderSnapshot> local = co_await buildLocalSnapshots(profileId);
    debugLog(QStringLiteral("syncEpgReminders start(backendProfileId=%1, localProfileId=%2, localCount=%3)")
                 .arg(backendProfileId)
                 .arg(profileId)
                 .arg(local.size()));
    // Nothing to upload, so the list is asked for instead. This also applies when the table has
    // rows but none of their channels has a key.
    if (local.empty()) {
        const QJsonValue answer = co_await EpgAccountRequests::pullList(m_backend, kPullPrefix, backendProfileId, accessToken);
        const auto entries = EpgAccountRequests::parseList<EpgReminderSnapshot>(answer, QStringLiteral("EpgRemindersRepositoryPull"), m_clock.now());
        debugLog(QStringLiteral("syncEpgReminders local empty -> pulled serverCount=%1").arg(entries.size()));
        // Neither side has anything to share, so the table is left alone.
        if (entries.empty())
            co_return false;
        // The ledger is asked after the answer has arrived, so that it includes what was written
        // while the request was under way.
        if (co_await replaceLocalSyncableReminders(profileId, entries, written.written()))
            co_await syncToBackend(profileId);
        logLine(QStringLiteral("[EpgReminders] Restored %1 reminders from backend").arg(entries.size()));
        co_return true;
    }
    const QJsonValue answer = co_await EpgAccountRequests::uploadList(m_backend, kSyncPath, backendProfileId, QStringLiteral("reminders"),
                                                                      EpgAccountRequests::toJsonArray(local), accessToken);
    // Checked before anything is replaced, because the replacement deletes the shareable rows even
    // when `entries` is empty.
    EpgAccountRequests::requireList(answer);
    const auto entries = EpgAccountRequests::parseList<EpgReminderSnapshot>(answer, QStringLiteral("EpgRemindersRepository"), m_clock.now());
    debugLog(QStringLiteral("syncEpgReminders response serverCount=%1").arg(entries.size()));
    // Compared as sets, so the order in which the backend lists the reminders does not matter.
    const QSet<QString> localSignatures = EpgAccountRequests::signaturesOf(local);
    const QSet<QString> remoteSignatures = EpgAccountRequests::signaturesOf(entries);
    const bool changed = !EpgAccountRequests::sameSignatures(localSignatures, remoteSignatures);
    debugLog(QStringLiteral("syncEpgReminders signatures local=%1, server=%2, hasChanges=%3")
                 .arg(localSignatures.size())
                 .arg(remoteSignatures.size())
                 .arg(changed ? QStringLiteral("true") : QStringLiteral("false")));
    // The rows are not rewritten for an equal list, which also keeps their ids.
    if (!changed) {
        logLine(QStringLiteral("[EpgReminders] Sync completed (no changes)"));
        co_return false;
    }
    // A second push follows only if an entry had been stored under a channel's former key.
    if (co_await replaceLocalSyncableReminders(profileId, entries, written.written()))
        co_await syncToBackend(profileId);
    logLine(QStringLiteral("[EpgReminders] Sync completed (changes applied: %1)").arg(entries.size()));
    co_return true;
}

QString EpgReminderPreferences::defaultAction(const PreferencesStore &preferences, qint64 profileId)
{
    const QString stored =
        ProfileScopedSettingsService::readString(preferences, QStringLiteral("watch"), QStringLiteral("epg_reminder_default_action"), profileId);
    // Anything but "ignore" counts as "watch", including "later", which normalizeAction() accepts
    // for a single reminder but which is not offered as a default here.
    return stored.trimmed().toLower() == QLatin1String("ignore") ? QStringLiteral("ignore") : QStringLiteral("watch");
}

int EpgReminderPreferences::minutesBefore(const PreferencesStore &preferences, qint64 profileId)
{
    const qint64 stored = ProfileScopedSettingsService::readInt(preferences, kDefaultMinutesBefore,
                                                                QStringLiteral("epg_reminder_minutes_before"), profileId);
    // Zero and negative values mean the default, so a stored 0 does not give a reminder at the
    // programme's start.
    if (stored <= 0)
        return kDefaultMinutesBefore;
    // Limited while still 64 bits wide, so a huge stored value becomes kMaxMinutesBefore and is
    // not cut off by the conversion to int.
    return int(std::min<qint64>(stored, kMaxMinutesBefore));
}
