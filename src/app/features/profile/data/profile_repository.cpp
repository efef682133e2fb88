/*
 * Keeps an account's profiles in local rows and leaves the backend half of each change to
 * m_backendSync. Listing, watching and creating first settle the account through
 * resolveCurrentUserId, then work through m_rows. Lists answer from the local rows while a
 * signed-in session starts a sync beside them, and what that sync writes reaches watchers through
 * a watched query. A creation calls the backend before its local insert, whereas an edit or
 * deletion changes the row first.
 */
#include "features/profile/data/profile_repository.h"

#include "core/database/watched_query.h"
#include "core/services/diagnostics_service.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/text_spaces.h"
#include "features/profile/data/profile_account.h"
#include "features/profile/data/profile_remote_merge.h"
#include "features/profile/domain/profile_errors.h"

#include <QPointer>

#include <algorithm>
#include <coroutine>

namespace {

const QString kCategory = QStringLiteral("GENERAL");
const QString kSync = QStringLiteral("SYNC");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A PIN stored as an empty string counts as none.
bool hasPin(const Profile &profile)
{
    return profile.pin && !profile.pin->isEmpty();
}

// Opens once, either when the awaited operation ends or when its deadline fires, whichever comes first.
// The gate holds its deadline, so nothing is left waiting on the clock once the gate is gone.
struct WaitGate {
    bool open = false;
    std::coroutine_handle<> waiter;
    std::unique_ptr<ClockTimer> deadline;

    // Called by the operation and by the deadline, so the second call has to return at once. The
    // handle leaves the gate before it is resumed, and nothing in the gate is touched afterwards,
    // because the resumed coroutine may finish and take the gate with it.
    void release()
    {
        if (open)
            return;
        open = true;
        deadline.reset();
        if (const std::coroutine_handle<> resumed = std::exchange(waiter, {}))
            resumed.resume();
    }
    // The gate has room for one waiter; if it is already open, the caller does not suspend.
    auto wait()
    {
        struct Awaiter {
            WaitGate &gate;
            bool await_ready() const noexcept { return gate.open; }
            void await_suspend(std::coroutine_handle<> handle) noexcept { gate.waiter = handle; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }
};

// Waits for `operation`, at most `limit`; the operation itself goes on after the limit.
QCoro::Task<> awaitAtMost(SharedTask<bool> operation, Clock &clock, std::chrono::milliseconds limit)
{
    const auto gate = std::make_shared<WaitGate>();
    // The operation can outlast the wait, so its callback holds the gate weakly: after a timeout
    // it finds no gate and does nothing.
    operation.whenDone([weakGate = std::weak_ptr<WaitGate>(gate)] {
        if (const std::shared_ptr<WaitGate> gate = weakGate.lock())
            gate->release();
    });
    if (gate->open)
        co_return;
    // The gate owns this timer, so a shared pointer in the callback would keep both alive forever;
    // the plain pointer is enough.
    gate->deadline = clock.startTimer(limit, [gate = gate.get()] { gate->release(); });
    co_await gate->wait();
}

// Drops the sync's result, as the background runner is given a task without a value; an exception
// still passes through.
QCoro::Task<> awaitSync(SharedTask<bool> operation)
{
    co_await operation;
}

} // namespace

// m_backendSync is built from m_rows, m_client and the pointer in m_protections, so these must
// stay declared before it in the class. Without a secure store, m_protections is null and the sync
// receives a null pointer.
ProfileRepository::ProfileRepository(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_account(dependencies.account)
    , m_db(dependencies.db)
    , m_preferences(dependencies.preferences)
    , m_clock(dependencies.clock)
    , m_cancelTmdbScans(std::move(dependencies.cancelTmdbScans))
    , m_protections(dependencies.secureStore
                        ? std::make_unique<ParentalProtectionsKeeper>(dependencies.preferences, *dependencies.secureStore)
                        : nullptr)
    , m_rows(dependencies.db, &dependencies.preferences, std::move(dependencies.removeDownload))
    , m_client(dependencies.backend, dependencies.account)
    , m_backendSync({.account = dependencies.account,
                     .rows = m_rows,
                     .client = m_client,
                     .preferences = dependencies.preferences,
                     .onSyncInProgress = [this](bool inProgress) { setSyncInProgress(inProgress); },
                     .protections = m_protections.get(),
                     .onProtectionsRestored = [this] { emit protectionsRestored(); }})
{
}

ProfileRepository::~ProfileRepository() = default;

QString ProfileRepository::activeProfileKey()
{
    return QStringLiteral("active_profile_id");
}

// A repeated report of the same state is dropped, so listeners get one signal per real change.
void ProfileRepository::setSyncInProgress(bool inProgress)
{
    if (m_syncInProgress == inProgress)
        return;
    m_syncInProgress = inProgress;
    emit syncInProgressChanged(inProgress);
}

QCoro::Task<std::optional<Profile>> ProfileRepository::getProfile(qint64 id)
{
    co_return co_await m_rows.byId(id);
}

QCoro::Task<std::vector<Profile>> ProfileRepository::getProfilesForUserId(QString userId)
{
    co_return co_await m_rows.ofAccount(userId);
}

// Static and given a QPointer because no member can be touched once the store is destroyed.
// Callers take the pointer before their first co_await and check it after resuming.
void ProfileRepository::ensureStillOpen(const QPointer<ProfileRepository> &self)
{
    if (!self)
        throw ProfileStateError(ProfileErrorTexts::kStoreClosed);
}

QCoro::Task<std::vector<Profile>> ProfileRepository::getProfiles()
{
    const QPointer<ProfileRepository> self(this);
    const AccountResolution defaults;
    const QString account = co_await resolveCurrentUserId(defaults);
    ensureStillOpen(self);
    // Not awaited: the list below is what the rows hold at the read, so it can be empty while a
    // first sync is still fetching.
    if (m_account.isAuthenticated())
        m_background.run(awaitSync(m_backendSync.syncProfiles(account)), kSync,
                         [](const QString &error) { return QStringLiteral("[ProfileRepo] Background sync failed: ") + error; });
    co_return co_await m_rows.ofAccount(account);
}

// The watch is returned while runWatch may still be working, and it is filled later. The caller
// owns it and may destroy it meanwhile, hence the QPointer.
std::unique_ptr<ProfilesWatch> ProfileRepository::watchProfiles(QString requestedUserId)
{
    auto watch = std::make_unique<ProfilesWatch>();
    runWatch(QPointer<ProfilesWatch>(watch.get()), std::move(requestedUserId));
    return watch;
}

QCoro::Task<> ProfileRepository::runWatch(QPointer<ProfilesWatch> watch, QString requestedUserId)
{
    const QPointer<ProfileRepository> self(this);
    try {
        AccountResolution resolution;
        // The requested id is only the fallback: when the session resolves to a user, that user's
        // rows are watched whatever was requested.
        resolution.fallbackUserId = requestedUserId;
        const QString account = co_await resolveCurrentUserId(resolution);
        if (!self || !watch)
            co_return;
        diagnostics().info(kCategory, QStringLiteral("[ProfileRepo] watchProfiles scope: requested=%1 resolved=%2")
                                          .arg(quoted(requestedUserId), quoted(account)));
        if (m_account.isAuthenticated()) {
            const SharedTask<bool> sync = m_backendSync.syncProfiles(account);
            const std::vector<Profile> rows = co_await m_rows.ofAccount(account);
            if (!self || !watch)
                co_return;
            if (rows.empty()) {
                diagnostics().info(kCategory, QStringLiteral("[ProfileRepo] watchProfiles: no local profile for %1, waiting initial sync...")
                                                  .arg(quoted(account)));
                // Spares the watcher an empty first list while the initial sync runs. After 15
                // seconds the watch starts anyway, and rows written later arrive through the
                // watched table.
                co_await awaitAtMost(sync, m_clock, kInitialSyncWait);
                if (!self || !watch)
                    co_return;
            }
        }
        auto query = [account](DbSession &s) { return s.select<ProfilesTable>(QStringLiteral("WHERE user_id = ?"), {account}); };
        auto *watched = new WatchedQuery<std::vector<Profile>>(m_db, {QStringLiteral("profiles")}, std::move(query), watch);
        ProfilesWatch *target = watch;
        // The watch is the context object of both connections, so they end when it is destroyed.
        connect(watched, &WatchedQueryBase::updated, target, [target, watched] { target->publish(*watched->value()); });
        connect(watched, &WatchedQueryBase::failed, target, &ProfilesWatch::fail);
        watched->start();
    } catch (...) {
        if (watch)
            watch->fail(redactedErrorText(std::current_exception()));
    }
}

QCoro::Task<qint64> ProfileRepository::countAllProfiles()
{
    co_return co_await m_rows.countAll();
}

// Tries the local user, then, for a signed-in session without one, the backend's, then the
// fallback. A user whose id is blank after trimming counts as unresolved: with the default options
// a signed-in session then gets "local", while strictWhenAuthenticated makes it throw. A
// signed-out caller gets the fallback even when strict.
QCoro::Task<QString> ProfileRepository::resolveCurrentUserId(AccountResolution resolution)
{
    std::optional<User> user = m_account.getCurrentUser();
    if (!user && m_account.isAuthenticated()) {
        diagnostics().info(kCategory, QStringLiteral("[ProfileRepo] resolveCurrentUserId: local user missing, restoring from backend..."));
        user = co_await m_account.restoreCurrentUserFromBackend();
    }
    if (user && !TextSpaces::trimmed(user->id).isEmpty())
        co_return TextSpaces::trimmed(user->id);
    if (resolution.strictWhenAuthenticated && m_account.isAuthenticated())
        throw ProfileStateError(ProfileErrorTexts::kInvalidSession);
    if (m_account.isAuthenticated())
        diagnostics().info(kCategory, QStringLiteral("[ProfileRepo] resolveCurrentUserId: fallback to ") + quoted(resolution.fallbackUserId));
    co_return resolution.fallbackUserId;
}

std::optional<qint64> ProfileRepository::getActiveProfileId() const
{
    return m_preferences.getInt(activeProfileKey());
}

void ProfileRepository::seedScopedSettings(qint64 id)
{
    ProfileScopedSettingsService::seedProfileDefaults(m_preferences, id);
}

void ProfileRepository::setActiveProfileId(qint64 id)
{
    // Read before the write, or the comparison below would see the new id. A missing id counts as
    // a change too: storing 3 for the first time gives "profile switch null -> 3".
    const std::optional<qint64> previous = getActiveProfileId();
    m_preferences.setInt(activeProfileKey(), id);
    if (previous != id && m_cancelTmdbScans) {
        const QString reason = QStringLiteral("profile switch %1 -> %2")
                                   .arg(previous ? QString::number(*previous) : QStringLiteral("null"))
                                   .arg(id);
        // The new id is already stored, so a failed cancellation is logged and the switch still
        // goes on to the seeding.
        try {
            m_cancelTmdbScans(reason);
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("[ProfileRepo] Could not cancel TMDB enrichment: ") +
                                                 redactedErrorText(std::current_exception()));
        }
    }
    seedScopedSettings(id);
}

QCoro::Task<Profile> ProfileRepository::getActiveProfile()
{
    // A load may still be running when the store goes at shutdown.
    const QPointer<ProfileRepository> self(this);
    const std::optional<qint64> activeId = getActiveProfileId();
    const AccountResolution defaults;
    const QString account = co_await resolveCurrentUserId(defaults);
    ensureStillOpen(self);
    if (activeId) {
        const std::optional<Profile> row = co_await m_rows.byId(*activeId);
        ensureStillOpen(self);
        // The preference key is not tied to an account, so the stored id can name another
        // account's row. With 7 stored for account A and B resolved, row 7 is found but refused,
        // and the fallback is taken.
        if (row && row->userId == account) {
            seedScopedSettings(row->id);
            co_return *row;
        }
        diagnostics().warning(kCategory, QStringLiteral("[WARN] [ProfileRepo] getActiveProfile fallback: activeId=%1, found=%2, "
                                                        "profileUserId=%3, expectedUserId=%4")
                                             .arg(*activeId)
                                             .arg(row ? QStringLiteral("true") : QStringLiteral("false"),
                                                  row ? row->userId : QStringLiteral("null"), account));
    }
    const Profile fallback = co_await getFirstAvailableProfile();
    ensureStillOpen(self);
    diagnostics().warning(kCategory, QStringLiteral("[WARN] [ProfileRepo] getActiveProfile fell back to %1 (id=%2)")
                                         .arg(quoted(fallback.name))
                                         .arg(fallback.id));
    // Stored so that the next call finds a matching row. An account without profiles does not get
    // here, since getFirstAvailableProfile throws, and the stored id stays as it was.
    setActiveProfileId(fallback.id);
    co_return fallback;
}

QCoro::Task<Profile> ProfileRepository::getFirstAvailableProfile()
{
    std::vector<Profile> profiles = co_await getProfiles();
    if (profiles.empty())
        throw ProfileStateError(ProfileErrorTexts::kNoProfile);
    // The query asks for no order, hence the sort. If ids 4 and 2 have PINs and 9 has none, 9 is
    // chosen; if all three have one, 2 is.
    std::sort(profiles.begin(), profiles.end(), [](const Profile &a, const Profile &b) { return a.id < b.id; });
    const auto withoutPin = std::find_if(profiles.begin(), profiles.end(), [](const Profile &p) { return !hasPin(p); });
    co_return withoutPin != profiles.end() ? *withoutPin : profiles.front();
}

QCoro::Task<qint64> ProfileRepository::createProfile(QString name, std::optional<QString> avatar, std::optional<QString> pin,
                                                     QString userId)
{
    // No co_await lies between reading and replacing m_lastCreation, so overlapping calls queue
    // behind different predecessors. Run side by side, two calls on an account of four profiles
    // could both count 4 and leave it with six.
    const std::optional<SharedTask<qint64>> previous = m_lastCreation;
    const SharedTask<qint64> creation = SharedTask<qint64>::start(createProfileAfter(previous, name, avatar, pin, userId));
    m_lastCreation = creation;
    co_return co_await creation;
}

QCoro::Task<qint64> ProfileRepository::createProfileAfter(std::optional<SharedTask<qint64>> previous, QString name,
                                                          std::optional<QString> avatar, std::optional<QString> pin, QString userId)
{
    if (previous) {
        try {
            co_await *previous;
        } catch (...) {
            // The earlier creation told its own caller.
        }
    }
    co_return co_await createProfileNow(name, avatar, pin, userId);
}

QCoro::Task<qint64> ProfileRepository::createProfileNow(QString name, std::optional<QString> avatar, std::optional<QString> pin,
                                                        QString userId)
{
    AccountResolution resolution;
    resolution.fallbackUserId = userId;
    resolution.strictWhenAuthenticated = true;
    const QString account = co_await resolveCurrentUserId(resolution);
    const QString trimmedName = TextSpaces::trimmed(name);
    // Comes before the limit check, so a full account still gets the id of a profile it already
    // has. The avatar and PIN passed in are then not written.
    if (const std::optional<qint64> existing = co_await m_rows.idNamed(account, trimmedName))
        co_return *existing;
    qint64 count = co_await m_rows.countOfAccount(account);
    if (count >= kMaxProfilesPerAccount)
        throw AppException(ProfileErrorTexts::kLimitReached);

    ProfileBackendSync::RemoteCreation remote;
    // The backend goes first, so a throw there leaves no local row behind. Signed out, `remote`
    // keeps its defaults and the row is inserted without a backend id.
    if (m_account.isAuthenticated()) {
        count = co_await m_rows.countOfAccount(account);
        if (count >= kMaxProfilesPerAccount)
            throw AppException(ProfileErrorTexts::kLimitReached);
        remote = co_await m_backendSync.remoteCreate(trimmedName, avatar, pin, count > 0);
    }
    ProfilesCompanion values = ProfilesCompanion::insert(account, trimmedName);
    values.avatar = avatar;
    values.pin = pin;
    values.syncVersion = remote.version;
    if (remote.updatedAt)
        values.updatedAt = remote.updatedAt;
    if (remote.backendId)
        values.backendId = remote.backendId;
    // A sync may have inserted the new backend profile while the call above was waiting; that
    // row's id is then returned instead of a duplicate being made.
    const qint64 id = co_await m_rows.insertOrAdopt(values);
    seedScopedSettings(id);
    co_return id;
}

QCoro::Task<bool> ProfileRepository::updateProfile(qint64 id, ProfileEdit edit)
{
    const std::optional<Profile> row = co_await m_rows.byId(id);
    if (!row)
        co_return false;
    ProfilesCompanion values;
    // Trimmed as in createProfile, whose lookup compares the trimmed name exactly.
    if (edit.name)
        values.name = TextSpaces::trimmed(*edit.name);
    if (edit.avatar)
        values.avatar = edit.avatar;
    // clearPin wins over a PIN given in the same edit. The empty optional is written as null,
    // unlike a field left unset, which keeps the row's value.
    if (edit.clearPin)
        values.pin = std::optional<QString>();
    else if (edit.pin)
        values.pin = edit.pin;
    values.updatedAt = std::optional<QDateTime>(m_clock.now().toUTC());
    // Noted before the write, so that a sync already under way can count the row as newer than the
    // list it asked for.
    m_backendSync.noteWrite(row->userId, {ProfileRemoteMerge::rowKey(id)});
    if (co_await m_rows.update(id, values) == 0)
        co_return false;
    if (!m_account.isAuthenticated())
        co_return true;
    // The version and name passed on are those read before the edit.
    co_return co_await m_backendSync.remoteUpdate(id, edit, row->syncVersion, row->name);
}

QCoro::Task<int> ProfileRepository::deleteProfile(qint64 id)
{
    const std::optional<Profile> row = co_await m_rows.byId(id);
    if (!row)
        co_return 0;
    const QString backendId = TextSpaces::trimmed(row->backendId.value_or(QString()));
    const bool sendsDeletion = m_account.isAuthenticated() && !backendId.isEmpty();
    ProfilePendingDeletes &pending = m_backendSync.pendingDeletes();
    // Remembered before the row goes, so that a sync running in between ignores the backend's copy
    // and does not insert the profile again.
    if (sendsDeletion)
        pending.remember(row->userId, backendId);
    qint64 deleted = 0;
    m_backendSync.noteWrite(row->userId, {ProfileRemoteMerge::rowKey(id), ProfileRemoteMerge::backendKey(backendId)});
    try {
        deleted = co_await m_rows.remove(id);
    } catch (...) {
        if (sendsDeletion)
            pending.forget(row->userId, backendId);
        throw;
    }
    if (deleted == 0) {
        if (sendsDeletion)
            pending.forget(row->userId, backendId);
        co_return 0;
    }
    // Sent in the background: the result speaks for the local row and does not wait for the
    // backend.
    if (sendsDeletion)
        m_background.run(m_backendSync.sendPendingDeletes(row->userId), kSync, [](const QString &error) {
            return QStringLiteral("[ProfileRepo] Background profile delete sync failed: ") + error;
        });
    co_return 1;
}

QCoro::Task<std::optional<QString>> ProfileRepository::ensureBackendId(qint64 id)
{
    co_return co_await m_backendSync.ensureBackendId(id);
}

QCoro::Task<bool> ProfileRepository::syncProfiles()
{
    co_return co_await m_backendSync.syncProfiles(std::nullopt);
}

SharedTask<bool> ProfileRepository::syncProfilesFor(std::optional<QString> accountHint)
{
    return m_backendSync.syncProfiles(std::move(accountHint));
}

QCoro::Task<QJsonObject> ProfileRepository::fetchBackendProfileSettings(qint64 id)
{
    co_return co_await m_backendSync.fetchSettings(id);
}

QCoro::Task<bool> ProfileRepository::saveBackendProfileSettings(qint64 id, QJsonObject settings)
{
    co_return co_await m_backendSync.saveSettings(id, settings);
}

// A sync started by syncProfilesFor or watchProfiles is not in m_background, and more background
// work may be queued while one is awaited. So both are waited for in turn until a drain ends with
// no sync running.
QCoro::Task<> ProfileRepository::drainBackgroundWork()
{
    while (true) {
        co_await m_background.drain();
        const std::optional<SharedTask<bool>> running = m_backendSync.runningSync();
        if (!running)
            break;
        co_await *running;
    }
}
