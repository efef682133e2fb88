/*
 * Carries downloads between the repository's rows and the transfer engine. submit writes a row,
 * derives the task id from the row id and hands the task to the engine; the engine's updates come
 * back through a queue, are mirrored one by one onto the row with that task id, and settle any
 * replacement. init subscribes to the engine, starts it, drops tasks without a row and mends
 * addresses before killed tasks are rescheduled. Much of this work suspends, and a QPointer taken
 * beforehand tells whether the manager still exists afterwards. Partial files are collected by
 * sweeps that take turns.
 */
#include "features/downloads/data/download_manager.h"

#include "core/errors/error_description.h"
#include "core/errors/state_error.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/source_login_address.h"
#include "core/utils/string_cleaner.h"
#include "features/downloads/domain/download_errors.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("DOWNLOADS");
const QString kMaskedUrl = QStringLiteral("<transfer-url>");
// Every profile's downloads live below "downloads/profile_<id>" in the application-support folder.
const QString kDownloadsFolder = QStringLiteral("downloads");

// Puts a fixed marker in place of the transfer's address before an error text is kept on a row. An
// empty address is skipped, because replacing an empty string would insert the marker around every
// character.
std::optional<QString> withoutTransferUrl(const std::optional<QString> &text, const QString &transferUrl)
{
    if (!text || transferUrl.isEmpty())
        return text;
    QString masked = *text;
    return masked.replace(transferUrl, kMaskedUrl);
}

// Several engine states share one row status: a file not found counts as failed, and a task
// waiting to retry still counts as downloading. The return after the switch covers a value outside
// the enum.
DownloadStatus rowStatusFor(EngineTaskStatus status)
{
    switch (status) {
    case EngineTaskStatus::complete:
        return DownloadStatus::completed;
    case EngineTaskStatus::notFound:
    case EngineTaskStatus::failed:
        return DownloadStatus::failed;
    case EngineTaskStatus::canceled:
        return DownloadStatus::canceled;
    case EngineTaskStatus::enqueued:
        return DownloadStatus::queued;
    case EngineTaskStatus::running:
    case EngineTaskStatus::waitingToRetry:
        return DownloadStatus::downloading;
    case EngineTaskStatus::paused:
        return DownloadStatus::paused;
    }
    return DownloadStatus::queued;
}

// The cause of a failure that no retry mends, as the row keeps it for the tile to say.
std::optional<QString> lastingCause(const EngineUpdate &update)
{
    // The order decides: notFound wins over the failure's details, and a gone source over the HTTP
    // status. A 401 or 403 counts only once the task has failed, so a waitingToRetry update with
    // 403 gives no lasting cause.
    if (update.status == EngineTaskStatus::notFound)
        return QString::fromLatin1(kFileGoneError);
    if (!update.failure)
        return std::nullopt;
    if (update.failure->kind == EngineFailure::Kind::sourceGone)
        return QString::fromLatin1(kSourceRemovedError);
    if (update.status == EngineTaskStatus::failed && (update.failure->httpStatus == 401 || update.failure->httpStatus == 403))
        return QString::fromLatin1(kLoginRefusedError);
    return std::nullopt;
}

void consoleLine(const QString &text)
{
    qWarning().noquote() << "[DownloadManager]" << text;
}

} // namespace

// The two lambdas bind to the repository itself and not to the collaborators parameter, which is
// gone once the constructor returns. The repository must therefore outlive the collector and the
// preflight check.
DownloadManager::DownloadManager(Collaborators collaborators, QObject *parent)
    : QObject(parent)
    , m_repository(collaborators.repository)
    , m_engine(collaborators.engine)
    , m_clock(collaborators.clock)
    , m_offline(std::move(collaborators.offline))
    , m_collector(collaborators.engine, [&repository = collaborators.repository] { return repository.hasActiveDownloads(); },
                  collaborators.clock)
    , m_storagePreflight(collaborators.storageProbe,
                         [&repository = collaborators.repository] { return repository.getActiveDownloads(); })
{
}

DownloadManager::~DownloadManager() = default;

QString DownloadManager::taskIdFor(qint64 rowId)
{
    return QLatin1String(kTaskIdPrefix) + QString::number(rowId);
}

// Puts the row id before the extension, so two downloads of the same name get different files: a
// cleaned name of film.mkv with row 12 becomes film-12.mkv. Without a dot, or with the only dot in
// front, the id goes to the end, as in film-12.
QString DownloadManager::fileNameFor(const QString &fileName, qint64 rowId)
{
    const QString name = StringCleaner::sanitizeFileName(fileName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("-%1").arg(rowId);
    if (dot <= 0)
        return name + suffix;
    return name.left(dot) + suffix + name.mid(dot);
}

QCoro::Task<> DownloadManager::init()
{
    if (m_initStarted)
        co_return;
    // Set before the first wait, so a second call returns at once. dispose clears it, and the
    // steps below read it again after their waits to notice that.
    m_initStarted = true;
    const QPointer<DownloadManager> self(this);
    // Connected before the engine starts, so that updates it sends while coming up are not missed.
    m_updatesSubscription = connect(&m_engine, &DownloadTaskEngine::updated, this, &DownloadManager::onEngineUpdate);
    try {
        co_await ensureDownloadRuntime();
    } catch (const DownloadConcurrencyUnavailable &) {
        // Killed tasks then wait for the first submission that manages to apply the cap.
    }
    try {
        m_engine.start(false);
    } catch (const std::exception &error) {
        consoleLine(QStringLiteral("start() failed: ") + QString::fromUtf8(error.what()));
    }
    // Before any task runs again: a task whose row went while the process was away stops for good,
    // and one an older version stored without any login takes its source's mark back.
    co_await dropLeftovers(std::nullopt);
    if (self && m_initStarted) {
        restoreTaskLogins();
        // A copy of the ids, since renewTaskMark suspends and the engine's tasks may change
        // meanwhile.
        const QList<QString> taskIds = m_engine.taskAddresses().keys();
        for (const QString &taskId : taskIds) {
            co_await renewTaskMark(taskId);
            if (!self || !m_initStarted)
                co_return;
        }
    }
    // Disposed meanwhile: the clock and the store may be gone already.
    if (!self || !m_initStarted)
        co_return;
    // Set only now that leftovers are gone and addresses are mended. If the cap could not be
    // applied above, the flag stays up, and the first submission that applies the cap runs the
    // reschedule.
    m_deferredReschedulePending = true;
    runDeferredRescheduleIfReady();
    co_await m_repository.restoreOrphanedReplacements();
    if (self && m_initStarted)
        co_await reconcileOrphans();
    if (!self || !m_initStarted)
        co_return;
    // Sweeps are turned away until this is set, so no partial file is collected before tasks and
    // rows have been matched.
    m_initialised = true;
    m_startupSweepTimer = m_clock.startTimer(kStartupSweepDelay, [this] { requestPartialFileSweep(QStringLiteral("startup")); });
    m_profiles = m_repository.watchProfileIds();
    connect(m_profiles.get(), &WatchedQueryBase::updated, this, [this] {
        // No value means the profiles are not known yet, which differs from there being none: an
        // empty set passed on would remove the folder of every profile.
        if (m_profiles->value())
            dropLeftovers(*m_profiles->value());
    });
}

QCoro::Task<> DownloadManager::dispose()
{
    // The flags go down so that coroutines still waiting stop at their next check. Running
    // transfers are not cancelled here.
    m_initialised = false;
    m_profiles.reset();
    m_startupSweepTimer.reset();
    m_recentFilesSweepTimer.reset();
    disconnect(m_updatesSubscription);
    m_initStarted = false;
    co_return;
}

QCoro::Task<> DownloadManager::reconcileOrphans()
{
    const QPointer<DownloadManager> self(this);
    try {
        const QList<DownloadItem> rows = co_await m_repository.getResumable();
        for (const DownloadItem &row : rows) {
            if (!self || !m_initStarted)
                co_return;
            const std::optional<QString> path = existingFilePath(row);
            if (!path || row.status == DownloadStatus::completed)
                continue;
            // The final file exists though the row is not marked completed, so the size on disk
            // becomes both its bytes and its total: a file of 700 bytes gives 700 of 700. The row
            // then settles its replacement as after an ordinary completion.
            const qint64 length = QFileInfo(*path).size();
            co_await m_repository.updateProgress(row.id, length, length);
            co_await m_repository.updateStatus(row.id, DownloadStatus::completed, std::nullopt, true);
            co_await settleReplacement(row, DownloadStatus::completed);
        }
    } catch (const std::exception &error) {
        consoleLine(QStringLiteral("reconcileOrphans failed: ") + QString::fromUtf8(error.what()));
    }
}

// Without profile ids, as at start-up, only the tasks are checked; with them, the folders of
// profiles outside the set go as well. An error while checking the tasks ends that check but not
// the removal of folders.
QCoro::Task<> DownloadManager::dropLeftovers(std::optional<QSet<qint64>> profileIds)
{
    const QPointer<DownloadManager> self(this);
    try {
        const QList<QString> taskIds = m_engine.taskAddresses().keys();
        for (const QString &taskId : taskIds) {
            const bool listed = co_await m_repository.existsWithTaskId(taskId);
            if (!self)
                co_return;
            if (listed)
                continue;
            m_engine.cancelTaskWithId(taskId);
            // The cancelled task counts as ended, which the next sweep is told through this set.
            m_finishedTaskIds.insert(taskId);
        }
    } catch (const std::exception &error) {
        consoleLine(QStringLiteral("leftover tasks not checked: ") + QString::fromUtf8(error.what()));
    }
    if (self && profileIds)
        removeFoldersOfGoneProfiles(*profileIds);
}

void DownloadManager::removeFoldersOfGoneProfiles(const QSet<qint64> &profileIds)
{
    const std::optional<QString> base = m_engine.baseDirectoryPath(QString::fromLatin1(QueuedDownload::kApplicationSupport));
    if (!base)
        return;
    // Only folders named exactly like this are touched: with profiles 3 and 4 left, profile_7
    // goes, while profile_7a or a folder of another name stays.
    static const QRegularExpression profileFolder(QStringLiteral("^profile_(\\d+)$"));
    const QDir downloads(QDir(*base).filePath(kDownloadsFolder));
    for (const QString &name : downloads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = profileFolder.match(name);
        if (!match.hasMatch() || profileIds.contains(match.captured(1).toLongLong()))
            continue;
        if (!QDir(downloads.filePath(name)).removeRecursively())
            consoleLine(QStringLiteral("files of a removed profile not all deleted: ") + name);
    }
}

void DownloadManager::restoreTaskLogins()
{
    const std::shared_ptr<const SourceLoginSet> logins = SourceLogins::current();
    // Loops over its own copy of the addresses, so restoreAddress may change the engine's while
    // the loop runs. The engine is called only for an address that really got its login back.
    const QHash<QString, QUrl> addresses = m_engine.taskAddresses();
    for (auto it = addresses.cbegin(); it != addresses.cend(); ++it) {
        const QString address = it.value().toString(QUrl::FullyEncoded);
        const QString restored = SourceLoginAddress::withLostLogin(address, *logins);
        if (restored != address)
            m_engine.restoreAddress(it.key(), QUrl(restored));
    }
}

QCoro::Task<> DownloadManager::renewTaskMark(QString taskId)
{
    // A task the engine does not know gives an empty address and is left alone, as is one whose
    // login still exists. The new mark is taken from the row's address, so a task without a row
    // cannot be renewed.
    const QString address = m_engine.taskAddresses().value(taskId).toString(QUrl::FullyEncoded);
    if (address.isEmpty() || !SourceLoginAddress::namesGoneLogin(address))
        co_return;
    const QPointer<DownloadManager> self(this);
    const std::optional<DownloadItem> row = co_await m_repository.findByTaskId(taskId);
    if (!self || !row)
        co_return;
    const QString renewed = SourceLoginAddress::withMarkOf(address, row->remoteUrl, *SourceLogins::current());
    if (renewed != address)
        m_engine.restoreAddress(taskId, QUrl(renewed));
}

// A running task retried after its source's login was edited still held the old login's mark.
QCoro::Task<bool> DownloadManager::resumedWithRenewedLogin(EngineUpdate update)
{
    // False sends the update on to the row. True means the engine took the task up again, and the
    // failure is not mirrored.
    if (update.kind != EngineUpdate::Kind::status || !update.failure || update.failure->kind != EngineFailure::Kind::sourceGone)
        co_return false;
    const QString taskId = update.task.taskId;
    const QPointer<DownloadManager> self(this);
    co_await renewTaskMark(taskId);
    if (!self)
        co_return false;
    const QString address = m_engine.taskAddresses().value(taskId).toString(QUrl::FullyEncoded);
    // An address that still names a gone login found no new mark, so the failure goes to the row
    // instead of into another attempt.
    if (address.isEmpty() || SourceLoginAddress::namesGoneLogin(address))
        co_return false;
    co_return m_engine.resume(taskId);
}

QCoro::Task<> DownloadManager::ensureDownloadRuntime()
{
    // Applied once. A failed attempt leaves the flag down, so each later submission tries again
    // and is refused with DownloadConcurrencyUnavailable until the cap holds.
    if (m_runtimeApplied)
        co_return;
    try {
        m_engine.configureMaxConcurrent(kMaxConcurrent);
        m_runtimeApplied = true;
    } catch (const std::exception &error) {
        diagnostics().error(kCategory, QStringLiteral("Download concurrency cap could not be applied; downloads refused"),
                            QStringLiteral("maxConcurrent=%1").arg(kMaxConcurrent), error);
        throw DownloadConcurrencyUnavailable(QString::fromUtf8(error.what()));
    }
}

void DownloadManager::runDeferredRescheduleIfReady()
{
    if (!m_deferredReschedulePending || !m_runtimeApplied)
        return;
    // Cleared before the call, so a reschedule that throws is logged and not repeated by the next
    // submission.
    m_deferredReschedulePending = false;
    try {
        m_engine.rescheduleKilledTasks();
    } catch (const std::exception &error) {
        diagnostics().warning(kCategory, QStringLiteral("Deferred reschedule of killed downloads failed"), std::nullopt,
                              error);
    }
}

QCoro::Task<> DownloadManager::ensureReadyToSubmit()
{
    co_await ensureDownloadRuntime();
    runDeferredRescheduleIfReady();
}

QCoro::Task<std::optional<DownloadItem>> DownloadManager::enqueue(DownloadRequest request)
{
    if (m_offline && m_offline())
        throw OfflineDownloadRejected();
    co_await ensureReadyToSubmit();
    // The turn is held until submit has ended; otherwise two requests for the same title could
    // both look for an existing row before either had written its own. Being offline or without
    // the cap is refused earlier, with no row written.
    const SerialTurns::Turn turn = co_await m_submissions.take();
    co_return co_await submit(std::move(request));
}

// A replaced download that is complete keeps its file (and stays listed, set aside) until the new file
// is complete: a replacement that is refused, fails or is cancelled never costs the user the copy they had.
QCoro::Task<std::optional<DownloadItem>> DownloadManager::submit(DownloadRequest request)
{
    const std::optional<DownloadItem> existing =
        co_await m_repository.findByCanonical(request.canonicalId, request.itemType, request.profileId);
    QList<DownloadItem> replaced;
    // The download to replace may be named by the request, found by its canonical id, or both. Ids
    // 5 and 5 give one entry, 5 and 8 give two, and two empty candidates give none.
    for (const std::optional<DownloadItem> &candidate : {request.replacing, existing}) {
        if (candidate && std::none_of(replaced.cbegin(), replaced.cend(),
                                      [&](const DownloadItem &item) { return item.id == candidate->id; }))
            replaced.append(*candidate);
    }
    QSet<qint64> replacedIds;
    for (const DownloadItem &item : std::as_const(replaced))
        replacedIds.insert(item.id);

    // The row, the engine and its store keep the addresses without the source's password (its login's
    // mark stands there): the transfer gives it back as each request leaves, on a retry and after a
    // restart alike.
    const QString remoteUrl = SourceLoginAddress::withoutLogins(request.remoteUrl);
    const QString transferUrl = SourceLoginAddress::withoutLogins(request.transferUrl);
    const std::optional<qint64> knownSize = co_await m_repository.knownFileSize(request.profileId, remoteUrl);
    // Runs before any row is written, so an exception here leaves the existing downloads as they
    // were.
    co_await m_storagePreflight.check(knownSize, replacedIds);

    QList<qint64> keptIds;
    QList<qint64> droppedIds;
    QList<DownloadItem> dropped;
    for (const DownloadItem &item : std::as_const(replaced)) {
        // Only a completed row whose file is really there is set aside; a completed row without
        // its file is dropped like an unfinished one.
        if (item.status == DownloadStatus::completed && existingFilePath(item)) {
            keptIds.append(item.id);
        } else {
            droppedIds.append(item.id);
            dropped.append(item);
        }
    }
    // Read before insertReplacing, because withdrawReplacement takes these rows to undo the
    // replacement if the engine refuses the task.
    const std::vector<DownloadRow> droppedRows = co_await m_repository.rowsById(droppedIds);
    QueuedDownload queued{
        .profileId = request.profileId,
        .itemType = request.itemType,
        .canonicalId = request.canonicalId,
        .remoteUrl = remoteUrl,
        .variantLabel = request.variantLabel,
        .title = request.title,
        .posterPath = request.posterPath,
        .seriesCanonicalId = request.seriesCanonicalId,
        .seriesTitle = request.seriesTitle,
        .seasonNumber = request.seasonNumber,
        .episodeNumber = request.episodeNumber,
        .relativeDirectory = request.relativeDirectory,
        .filename = StringCleaner::sanitizeFileName(request.fileName),
        .fileSize = knownSize,
        .category = request.category,
    };
    // The row comes first, since the task id and the file name are both built from its id;
    // updateTaskId then adds them to the row.
    const qint64 rowId = co_await m_repository.insertReplacing(std::move(queued), keptIds, droppedIds);
    const QString taskId = taskIdFor(rowId);
    const QString fileName = fileNameFor(request.fileName, rowId);
    co_await m_repository.updateTaskId(rowId, taskId, fileName);
    // The task is about to run, so a sweep must not be told it has ended, should the same id have
    // finished before.
    m_finishedTaskIds.remove(taskId);

    const EngineTask task{.taskId = taskId,
                          .url = QUrl(transferUrl),
                          .headers = request.headers,
                          .filename = fileName,
                          .directory = request.relativeDirectory,
                          .displayName = request.title};
    std::optional<QString> refusal;
    try {
        if (!m_engine.enqueue(task))
            refusal = QStringLiteral("enqueue_refused");
    } catch (const std::exception &error) {
        refusal = withoutTransferUrl(QString::fromUtf8(error.what()), transferUrl);
    }
    // A false return and an exception both count as a refusal. With something to replace, the new
    // row is withdrawn and the dropped rows are handed back; otherwise the new row stays, marked
    // failed with the reason. The caller gets nullopt either way.
    if (refusal) {
        if (!replaced.isEmpty())
            co_await m_repository.withdrawReplacement(rowId, droppedRows);
        else
            co_await m_repository.updateStatus(rowId, DownloadStatus::failed, refusal);
        co_return std::nullopt;
    }
    // The dropped downloads are stopped only after the engine has accepted the new task, so a
    // refusal does not end their transfers. Their rows were already given to insertReplacing, so
    // only the files are removed here.
    for (const DownloadItem &item : std::as_const(dropped)) {
        try {
            stopTask(item);
        } catch (const std::exception &) {
            // Logged by stopTask; the replaced download's file still goes.
        }
        co_await removeDownload(item, true);
    }
    if (!dropped.isEmpty())
        requestPartialFileSweep(QStringLiteral("cancel"));
    co_return co_await m_repository.findById(rowId);
}

QCoro::Task<> DownloadManager::settleReplacement(DownloadItem row, DownloadStatus status)
{
    const QPointer<DownloadManager> self(this);
    const QList<DownloadItem> replaced = co_await m_repository.replacedBy(row.id);
    // Most of the work is for rows that replace something; for others this ends here. mirrorUpdate
    // calls it only with completed, which removes the older copies, or failed, which withdraws the
    // new row and announces its title.
    if (!self || replaced.isEmpty())
        co_return;
    if (status == DownloadStatus::completed) {
        for (const DownloadItem &item : replaced) {
            co_await removeDownload(item);
            if (!self)
                co_return;
        }
        co_return;
    }
    diagnostics().warning(kCategory, QStringLiteral("Replacement download failed; the earlier copy is kept"),
                          QStringLiteral("itemId=%1 canonicalId=%2").arg(row.id).arg(row.canonicalId));
    co_await m_repository.withdrawReplacement(row.id);
    if (self)
        emit replacementFailed(row.title);
}

void DownloadManager::onEngineUpdate(const EngineUpdate &update)
{
    // An update that arrives while drainUpdates is waiting is only queued, and the running loop
    // picks it up. The flag keeps a second loop from starting beside it.
    m_pendingUpdates.enqueue(update);
    if (!m_drainingUpdates)
        drainUpdates();
}

// One update at a time, so a row never takes an older status after a newer one.
QCoro::Task<> DownloadManager::drainUpdates()
{
    const QPointer<DownloadManager> self(this);
    m_drainingUpdates = true;
    while (self && !m_pendingUpdates.isEmpty()) {
        EngineUpdate update = m_pendingUpdates.dequeue();
        co_await handleUpdate(std::move(update));
    }
    if (self)
        m_drainingUpdates = false;
}

QCoro::Task<> DownloadManager::handleUpdate(EngineUpdate update)
{
    const QPointer<DownloadManager> self(this);
    const QString taskId = update.task.taskId;
    const bool final = update.kind == EngineUpdate::Kind::status && EngineTaskStatusText::isFinal(update.status);
    if (final)
        m_finishedTaskIds.insert(taskId);
    // A standard exception ends the work on this update only: updateMirrored is still emitted and
    // the queue goes on.
    try {
        const bool resumed = co_await resumedWithRenewedLogin(update);
        if (!self)
            co_return;
        if (!resumed)
            co_await mirrorUpdate(update);
    } catch (const std::exception &error) {
        consoleLine(QStringLiteral("update of %1 failed: %2").arg(taskId, QString::fromUtf8(error.what())));
    }
    if (!self)
        co_return;
    if (final)
        requestPartialFileSweep(QStringLiteral("task_") + EngineTaskStatusText::name(update.status));
    emit updateMirrored(taskId);
}

QCoro::Task<> DownloadManager::mirrorUpdate(const EngineUpdate &update)
{
    const QPointer<DownloadManager> self(this);
    const std::optional<DownloadItem> row = co_await m_repository.findByTaskId(update.task.taskId);
    // Late updates of a task whose row is gone, such as a deleted download, have nowhere to go and
    // are ignored.
    if (!row || !self)
        co_return;
    if (update.kind == EngineUpdate::Kind::status) {
        const DownloadStatus status = rowStatusFor(update.status);
        const QLatin1String folderError(kUnwritableFolderError);
        // The first matching branch wins, from the specific causes to the engine's own
        // description: a full disk is reported as such even when the failure names a folder too.
        // The last branch needs an update without a failure.
        std::optional<QString> errorMessage;
        // A full disk fails a task that wrote nothing and pauses one that keeps bytes for a resume.
        if (isInsufficientStorageFailure(update.failure)) {
            diagnostics().warning(kCategory, QStringLiteral("Download failed: insufficient storage"),
                                  QStringLiteral("taskId=%1 detectedBy=engine exceptionType=%2")
                                      .arg(update.task.taskId, update.failure->kindName()));
            errorMessage = QString::fromLatin1(kInsufficientStorageError);
        } else if (update.failure && !update.failure->folder.isEmpty()) {
            errorMessage = folderError + update.failure->folder;
        } else if (const std::optional<QString> cause = lastingCause(update)) {
            errorMessage = *cause;
        } else if (status == DownloadStatus::failed && update.failure) {
            errorMessage = withoutTransferUrl(update.failure->description, update.task.url.toString());
        } else if (!update.failure && row->errorMessage
                   && (row->errorMessage->startsWith(folderError) || *row->errorMessage == QLatin1String(kInsufficientStorageError)
                       || *row->errorMessage == QLatin1String(kSourceRemovedError))) {
            // The folder was set right, room was made or the source is back: the task goes on, and the
            // row no longer says it cannot.
            errorMessage = QString();
        }
        const bool completed = status == DownloadStatus::completed;
        co_await m_repository.updateStatus(row->id, status, errorMessage, completed);
        // The last progress update may have stopped short of the end, so a completed row takes its
        // known size as its bytes.
        if (self && completed && row->fileSize && *row->fileSize > 0)
            co_await m_repository.updateProgress(row->id, *row->fileSize);
        if (self && (completed || status == DownloadStatus::failed))
            co_await settleReplacement(*row, status);
        co_return;
    }
    // A negative progress is no share of the file and would give a negative byte count.
    if (update.progress < 0)
        co_return;
    const qint64 expected = update.expectedFileSize;
    // Progress is a fraction: 0.25 with 2000 expected bytes gives 500. The engine's size wins over
    // the row's, and only the engine's is passed on as the total. With neither, the byte count is
    // left unset.
    const qint64 size = expected >= 1 ? expected : row->fileSize.value_or(0);
    std::optional<qint64> bytes;
    if (size >= 1)
        bytes = qRound64(update.progress * double(size));
    co_await m_repository.updateProgress(row->id, bytes, expected >= 1 ? std::optional<qint64>(expected) : std::nullopt);
}

QCoro::Task<bool> DownloadManager::pause(DownloadItem item)
{
    // A row can name a task the engine no longer has; false then tells the caller that nothing was
    // paused.
    if (!item.taskId || !m_engine.taskForId(*item.taskId))
        co_return false;
    co_return m_engine.pause(*item.taskId);
}

QCoro::Task<bool> DownloadManager::resume(DownloadItem item)
{
    if (!item.taskId || !m_engine.taskForId(*item.taskId))
        co_return false;
    // Its source's login changed since it was paused (a new password or user name, an upgrade): its
    // row's address took the new login.
    const QPointer<DownloadManager> self(this);
    co_await renewTaskMark(*item.taskId);
    if (!self)
        co_return false;
    co_return m_engine.resume(*item.taskId);
}

void DownloadManager::stopTask(const DownloadItem &item)
{
    if (!item.taskId)
        return;
    try {
        m_engine.cancelTaskWithId(*item.taskId);
        m_finishedTaskIds.insert(*item.taskId);
    } catch (const std::exception &error) {
        diagnostics().warning(kCategory, QStringLiteral("Failed to cancel background download task"),
                              QStringLiteral("taskId=%1 itemId=%2").arg(*item.taskId).arg(item.id), error);
        // Thrown on so that the caller decides: cancel then skips its sweep, while submit carries
        // on. The id counts as finished only after a cancel that did not throw.
        throw;
    }
}

QCoro::Task<> DownloadManager::cancel(DownloadItem item)
{
    bool sweepWanted = true;
    try {
        stopTask(item);
    } catch (const std::exception &) {
        // The task may still be running, so no sweep is asked for, but the file and the row are
        // handled all the same.
        sweepWanted = false;
    }
    co_await removeDownload(item);
    if (sweepWanted)
        requestPartialFileSweep(QStringLiteral("cancel"));
}

QCoro::Task<> DownloadManager::deleteCompleted(DownloadItem item)
{
    co_await removeDownload(std::move(item));
}

QCoro::Task<int> DownloadManager::clearDownloads(QList<DownloadItem> items)
{
    int failed = 0;
    for (const DownloadItem &item : std::as_const(items)) {
        try {
            // One item that fails does not stop the rest, and a result of 0 means that no item
            // threw. A task the engine could not cancel is not counted, because cancel handles
            // that exception itself.
            co_await cancel(item);
        } catch (const std::exception &error) {
            ++failed;
            diagnostics().warning(kCategory, QStringLiteral("Failed to clear download item"),
                                  QStringLiteral("itemId=%1 canonicalId=%2\n%3").arg(item.id).arg(item.canonicalId, QString::fromUtf8(error.what())),
                                  error);
        }
    }
    co_return failed;
}

QCoro::Task<int> DownloadManager::clearProfileDownloads(qint64 profileId)
{
    QList<DownloadItem> items = co_await m_repository.getAll(profileId);
    co_return co_await clearDownloads(std::move(items));
}

QCoro::Task<> DownloadManager::removeDownload(DownloadItem item, bool keepRow)
{
    // A missing file is no failure, and one that cannot be deleted is only logged; the row is
    // handled either way.
    if (const std::optional<QString> path = resolveFullPath(item); path && QFileInfo::exists(*path)) {
        QFile file(*path);
        if (!file.remove())
            consoleLine(QStringLiteral("file delete failed: ") + file.errorString());
    }
    // A row that was replacing a completed copy gives it its place back.
    if (!keepRow)
        co_await m_repository.withdrawReplacement(item.id);
}

std::optional<QString> DownloadManager::resolveFullPath(const DownloadItem &item) const
{
    const std::optional<QString> base = m_engine.baseDirectoryPath(item.baseDirectory);
    if (!base)
        return std::nullopt;
    // A base of /data, the directory downloads/profile_3 and the name film-12.mkv give
    // /data/downloads/profile_3/film-12.mkv. The base is asked of the engine on each call, so the
    // result follows it if it changes.
    return QDir::cleanPath(QDir(*base).filePath(item.relativeDirectory) + QLatin1Char('/') + item.filename);
}

std::optional<QString> DownloadManager::existingFilePath(const DownloadItem &item) const
{
    std::optional<QString> path = resolveFullPath(item);
    // A folder of that name does not count as the downloaded file.
    if (path && QFileInfo(*path).isFile())
        return path;
    return std::nullopt;
}

std::optional<QString> DownloadManager::partialFilePath(const DownloadItem &item) const
{
    if (!item.taskId)
        return std::nullopt;
    // The engine decides where a partial file lies. Its empty path becomes nullopt, so a caller
    // has one case to test for both a missing task and a missing path.
    const QString path = m_engine.partialFilePath(*item.taskId);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void DownloadManager::requestPartialFileSweep(const QString &reason)
{
    if (!m_initialised)
        return;
    sweepInTurn(reason);
}

QCoro::Task<> DownloadManager::sweepInTurn(QString reason)
{
    const QPointer<DownloadManager> self(this);
    const SerialTurns::Turn turn = co_await m_sweeps.take();
    // Asked again after the wait for the turn, since dispose may have run while an earlier sweep
    // was busy. The turn is held to the end of this coroutine, so sweeps do not overlap.
    if (!self || !m_initialised)
        co_return;
    try {
        const PartialFileSweepResult result = co_await m_collector.sweep(m_finishedTaskIds, reason);
        if (!self)
            co_return;
        // Files kept for being recent need a later sweep. One pending timer is enough: three
        // sweeps in a row that keep such files still lead to one follow-up.
        if (result.filesKeptRecent > 0 && !m_recentFilesSweepTimer) {
            m_recentFilesSweepTimer = m_clock.startTimer(kRecentFilesSweepDelay, [this] {
                m_recentFilesSweepTimer.reset();
                requestPartialFileSweep(QStringLiteral("recent_files"));
            });
        }
        emit sweepFinished(reason, result);
    } catch (const std::exception &error) {
        // The log gets the type name of the error in place of its message text.
        diagnostics().warning(kCategory, QStringLiteral("Partial download file sweep failed"),
                              QStringLiteral("reason=") + reason, ErrorDescription(errorTypeName(error), errorTypeName(error)));
    }
}
