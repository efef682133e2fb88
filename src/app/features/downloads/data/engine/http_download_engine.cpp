/*
 * Runs downloads as tasks that move between queued, running, waiting, paused and ended, with a
 * partial file that outlives each attempt. Tasks wait in submission order, schedule() gives free
 * slots to the queued ones, and each running task owns one HttpTransfer whose signals come back by
 * task id. A finished body is moved from the partial folder to its final place. Each status change
 * goes to the store first and is then emitted. start() belongs before other calls that write the
 * store, because a write holds only the killed and held tasks known in memory.
 */
#include "features/downloads/data/engine/http_download_engine.h"

#include "core/errors/state_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>

namespace {

constexpr auto kPartialFolder = "downloads/.partial";
constexpr auto kStoreFile = "downloads/.engine/tasks.json";

// Gives the number that names a task's partial file: "task-42" gives "42", and an id that doesn't
// end in digits gets a hash instead, so the name still fits isPartialFileName().
QString digitsOf(const QString &taskId)
{
    static const QRegularExpression trailingDigits(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch match = trailingDigits.match(taskId);
    if (match.hasMatch())
        return match.captured(1);
    return QString::number(qHash(taskId));
}

// The folder, absolute, when it cannot be made or written (a file in its place, no rights).
std::optional<QString> unwritableFolder(const QString &folder)
{
    // The result of mkpath is not needed: the check below covers a folder that was there before,
    // one just made and one that could not be made.
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    if (info.isDir() && info.isWritable())
        return std::nullopt;
    return info.absoluteFilePath();
}

// A folder that could not be made on a disk without a free block: the disk is full, not the folder wrong.
bool onFullDisk(const QString &folder)
{
    // Volume figures need a path that exists, so this climbs to the nearest existing parent. The
    // root is its own parent, which ends the loop.
    QString existing = folder;
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    const QStorageInfo volume(existing);
    // Less than one block counts as full: with blocks of 4096 bytes, 3000 free bytes can't hold
    // another one. The lower bound of 1 covers a volume that reports no block size.
    return volume.isValid() && volume.bytesAvailable() < qMax(volume.blockSize(), 1);
}

bool isHttp(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

// m_store takes its path from m_options, not from the moved parameter, so m_options has to stay
// declared before m_store.
HttpDownloadEngine::HttpDownloadEngine(Options options, QObject *parent)
    : DownloadTaskEngine(parent)
    , m_options(std::move(options))
    , m_store(QDir(m_options.applicationSupportDirectory).filePath(QLatin1String(kStoreFile)))
{
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// A process that ends keeps the store as it was: its unfinished tasks are the next start's killed ones.
HttpDownloadEngine::~HttpDownloadEngine()
{
    // abort() emits no finished signal, so no handler runs here that would change a task or write
    // the store.
    for (const std::shared_ptr<HeldTask> &held : std::as_const(m_tasks)) {
        if (held->transfer)
            held->transfer->abort();
    }
}

void HttpDownloadEngine::start(bool rescheduleKilled)
{
    if (m_started)
        return;
    m_started = true;
    for (const EngineTaskRecord &record : m_store.load()) {
        // A final record needs no more work, and an id already held keeps its state in memory over
        // the stored one.
        if (m_tasks.contains(record.task.taskId) || EngineTaskStatusText::isFinal(record.status))
            continue;
        // A paused task waits for resume() and does not count as killed. Whatever else is
        // unfinished (queued, running, waiting to retry) goes to m_killed and stays in the store
        // until it is rescheduled or cancelled.
        if (record.status == EngineTaskStatus::paused) {
            auto held = std::make_shared<HeldTask>();
            held->task = record.task;
            held->status = EngineTaskStatus::paused;
            m_tasks.insert(record.task.taskId, held);
            m_order.append(record.task.taskId);
        } else {
            m_killed.append(record);
        }
    }
    // A store written before addresses lost their login is written again without it.
    persist();
    if (rescheduleKilled)
        rescheduleKilledTasks();
}

void HttpDownloadEngine::rescheduleKilledTasks()
{
    // The list is emptied before the loop because enqueue() persists m_killed together with the
    // held tasks; a task left in it would be written twice.
    const QList<EngineTaskRecord> killed = std::exchange(m_killed, {});
    for (const EngineTaskRecord &record : killed) {
        if (!m_tasks.contains(record.task.taskId))
            enqueue(record.task);
    }
}

bool HttpDownloadEngine::enqueue(const EngineTask &task)
{
    if (task.taskId.isEmpty() || task.filename.isEmpty() || !isHttp(task.url) || m_tasks.contains(task.taskId))
        return false;
    auto held = std::make_shared<HeldTask>();
    held->task = task;
    m_tasks.insert(task.taskId, held);
    m_order.append(task.taskId);
    setStatus(*held, EngineTaskStatus::enqueued);
    // Scheduling waits for the event loop, so the caller has its result before the task can start
    // or fail. The enqueued update, however, is emitted before this returns.
    QTimer::singleShot(0, this, &HttpDownloadEngine::schedule);
    return true;
}

bool HttpDownloadEngine::pause(const QString &taskId)
{
    const std::shared_ptr<HeldTask> held = m_tasks.value(taskId);
    if (!held || held->status == EngineTaskStatus::paused)
        return false;
    // A queued or waiting task has no transfer, and this does nothing for it. For a running one it
    // frees the slot that the schedule() below hands on.
    stopTransfer(*held);
    setStatus(*held, EngineTaskStatus::paused);
    QTimer::singleShot(0, this, &HttpDownloadEngine::schedule);
    return true;
}

bool HttpDownloadEngine::resume(const QString &taskId)
{
    const std::shared_ptr<HeldTask> held = m_tasks.value(taskId);
    if (!held || held->status != EngineTaskStatus::paused)
        return false;
    // A resume grants the full number of retries again. The task also keeps its old place in
    // m_order, ahead of tasks submitted later.
    held->failedAttempts = 0;
    setStatus(*held, EngineTaskStatus::enqueued);
    QTimer::singleShot(0, this, &HttpDownloadEngine::schedule);
    return true;
}

bool HttpDownloadEngine::cancelTaskWithId(const QString &taskId)
{
    const std::shared_ptr<HeldTask> held = m_tasks.value(taskId);
    if (!held) {
        // A task that failed leaves its partial file for a sweep; a cancel frees that space now.
        QFile::remove(partialFilePath(taskId));
        // A killed task has no HeldTask, so its cancel only drops the record and emits no update.
        // An id unknown here too returns false, though its partial file has been removed.
        const qsizetype killed = m_killed.removeIf([&](const EngineTaskRecord &record) { return record.task.taskId == taskId; });
        if (killed == 0)
            return false;
        persist();
        return true;
    }
    // The transfer closes the partial file before it is removed; Windows refuses to remove a file
    // that is open.
    stopTransfer(*held);
    QFile::remove(partialFilePath(taskId));
    end(taskId, EngineTaskStatus::canceled, std::nullopt);
    return true;
}

void HttpDownloadEngine::restoreAddress(const QString &taskId, const QUrl &url)
{
    // A transfer under way works on its own copy of the task, so the new address counts from the
    // next attempt on.
    if (const std::shared_ptr<HeldTask> held = m_tasks.value(taskId))
        held->task.url = url;
    for (EngineTaskRecord &record : m_killed) {
        if (record.task.taskId == taskId)
            record.task.url = url;
    }
}

QHash<QString, QUrl> HttpDownloadEngine::taskAddresses() const
{
    QHash<QString, QUrl> addresses;
    for (const EngineTaskRecord &record : m_killed)
        addresses.insert(record.task.taskId, record.task.url);
    // Held tasks are inserted last, so their address wins if an id is also among the killed ones.
    for (const std::shared_ptr<HeldTask> &held : m_tasks)
        addresses.insert(held->task.taskId, held->task.url);
    return addresses;
}

std::optional<EngineTask> HttpDownloadEngine::taskForId(const QString &taskId) const
{
    // Killed tasks are not found here until they have been rescheduled.
    const std::shared_ptr<HeldTask> held = m_tasks.value(taskId);
    if (!held)
        return std::nullopt;
    return held->task;
}

QSet<QString> HttpDownloadEngine::unfinishedTaskIds() const
{
    QSet<QString> ids(m_tasks.keyBegin(), m_tasks.keyEnd());
    // Reading the store as well makes the answer include tasks of the last process before start()
    // has loaded them.
    for (const EngineTaskRecord &record : m_store.load()) {
        if (!EngineTaskStatusText::isFinal(record.status))
            ids.insert(record.task.taskId);
    }
    return ids;
}

QStringList HttpDownloadEngine::partialFileDirectories() const
{
    return {QDir(m_options.applicationSupportDirectory).filePath(QLatin1String(kPartialFolder))};
}

bool HttpDownloadEngine::isPartialFileName(const QString &name) const
{
    // Matches the prefix and digits with or without the dash: "orvikpart-42" and "orvikpart42"
    // pass, "orvikpart-42.tmp" does not.
    static const QRegularExpression pattern(QStringLiteral("^%1-?\\d+$").arg(QLatin1String(kPartialFilePrefix)));
    return pattern.match(name).hasMatch();
}

void HttpDownloadEngine::configureMaxConcurrent(int maxConcurrent)
{
    // With a limit of 0, schedule() would never start a task. Lowering the limit stops no running
    // transfer; new ones wait until enough have ended.
    if (maxConcurrent < 1)
        throw StateError(QStringLiteral("maxConcurrent: must be at least 1, got %1").arg(maxConcurrent));
    m_maxConcurrent = maxConcurrent;
    QTimer::singleShot(0, this, &HttpDownloadEngine::schedule);
}

std::optional<QString> HttpDownloadEngine::baseDirectoryPath(const QString &name) const
{
    const QString support = m_options.applicationSupportDirectory;
    if (name == QLatin1String("applicationSupport"))
        return support;
    if (name == QLatin1String("applicationLibrary"))
        return QDir(support).filePath(QStringLiteral("Library"));
    if (name == QLatin1String("applicationDocuments"))
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (name == QLatin1String("temporary"))
        return QDir::tempPath();
    if (name == QLatin1String("root"))
        return QDir::rootPath();
    return std::nullopt;
}

QString HttpDownloadEngine::partialFilePath(const QString &taskId) const
{
    // The path depends on the id alone ("task-42" gives "orvikpart-42"), which is how a retry, a
    // resume or the next process finds the bytes already written.
    return QDir(partialFileDirectories().constFirst())
        .filePath(QLatin1String(kPartialFilePrefix) + QLatin1Char('-') + digitsOf(taskId));
}

QString HttpDownloadEngine::finalFilePath(const EngineTask &task) const
{
    // QDir::filePath returns an absolute path unchanged, so an absolute task directory is not
    // placed below the support folder.
    return QDir(QDir(m_options.applicationSupportDirectory).filePath(task.directory)).filePath(task.filename);
}

int HttpDownloadEngine::runningCount() const
{
    // Slots are counted by transfer, not by status: paused tasks and those waiting to retry take
    // none.
    int running = 0;
    for (const std::shared_ptr<HeldTask> &held : m_tasks) {
        if (held->transfer)
            ++running;
    }
    return running;
}

void HttpDownloadEngine::schedule()
{
    // A task may end while it is started (its folder cannot be written): the order changes under the walk.
    const QStringList order = m_order;
    for (const QString &taskId : order) {
        // Counted anew for each task, since a run can end at once and leave its slot free.
        if (runningCount() >= m_maxConcurrent)
            return;
        // This shared_ptr keeps the task alive through run(), even when end() takes it out of
        // m_tasks on the way.
        const std::shared_ptr<HeldTask> held = m_tasks.value(taskId);
        if (held && held->status == EngineTaskStatus::enqueued && !held->transfer)
            run(*held);
    }
}

void HttpDownloadEngine::run(HeldTask &held)
{
    // The final folder is checked before the transfer as well, so a bad target shows before the
    // file is downloaded rather than after.
    for (const QString &folder : {partialFileDirectories().constFirst(), QFileInfo(finalFilePath(held.task)).absolutePath()}) {
        if (const std::optional<QString> unwritable = unwritableFolder(folder)) {
            stopAtFolder(held, *unwritable);
            return;
        }
    }
    // The handlers capture the id and look the task up again, because it may be gone when a signal
    // arrives.
    const QString taskId = held.task.taskId;
    held.transfer = std::make_unique<HttpTransfer>(held.task, partialFilePath(taskId), m_network);
    connect(held.transfer.get(), &HttpTransfer::progressed, this, [this, taskId] { onProgressed(taskId); });
    connect(held.transfer.get(), &HttpTransfer::finished, this,
            [this, taskId](HttpTransfer::Outcome outcome, std::optional<EngineFailure> failure) {
                onTransferFinished(taskId, outcome, std::move(failure));
            });
    // Set before start(), which can report its end before it returns, for example when the partial
    // file can't be opened. Set afterwards, running would overwrite that outcome.
    setStatus(held, EngineTaskStatus::running);
    held.sinceProgress.start();
    held.transfer->start();
}

void HttpDownloadEngine::onProgressed(const QString &taskId)
{
    const std::shared_ptr<HeldTask> held = m_tasks.value(taskId);
    // Signals that come sooner than progressInterval after the last report are dropped; complete()
    // sends the closing 1.0 itself.
    if (!held || !held->transfer || held->sinceProgress.elapsed() < m_options.progressInterval.count())
        return;
    held->sinceProgress.restart();
    const qint64 expected = held->transfer->expectedSize();
    // bytesWritten() includes the part held from earlier attempts, so a resumed task goes on from
    // its old share: 50 of 200 MB gives 0.25. An unknown size gives 0.
    const double progress = expected > 0 ? double(held->transfer->bytesWritten()) / double(expected) : 0.0;
    emitProgress(*held, progress, expected);
}

void HttpDownloadEngine::emitProgress(const HeldTask &held, double progress, qint64 expected)
{
    EngineUpdate update;
    update.kind = EngineUpdate::Kind::progress;
    update.task = held.task;
    update.status = held.status;
    update.progress = progress;
    update.expectedFileSize = expected;
    emit updated(update);
}

void HttpDownloadEngine::onTransferFinished(const QString &taskId, HttpTransfer::Outcome outcome,
                                            std::optional<EngineFailure> failure)
{
    const std::shared_ptr<HeldTask> held = m_tasks.value(taskId);
    if (!held || !held->transfer)
        return;
    // The transfer is still emitting this signal, so it must not be deleted here. Releasing it
    // also frees the slot for the schedule() at the end.
    held->transfer.release()->deleteLater();
    switch (outcome) {
    case HttpTransfer::Outcome::complete:
        complete(*held);
        break;
    case HttpTransfer::Outcome::notFound:
        QFile::remove(partialFilePath(taskId));
        end(taskId, EngineTaskStatus::notFound, failure);
        break;
    case HttpTransfer::Outcome::failed:
        end(taskId, EngineTaskStatus::failed, failure);
        break;
    case HttpTransfer::Outcome::storageFull:
    case HttpTransfer::Outcome::sourceGone:
        // HttpTransfer sends a failure with both of these outcomes, which the dereference relies
        // on.
        stopKeepingBytes(*held, *failure);
        break;
    case HttpTransfer::Outcome::interrupted:
        // With retries at 2, the first and second interruptions wait and the third ends the task.
        // The wait grows with the count: 2 s, then 4 s at the default delay.
        if (++held->failedAttempts > held->task.retries) {
            end(taskId, EngineTaskStatus::failed, failure);
            break;
        }
        setStatus(*held, EngineTaskStatus::waitingToRetry, failure);
        QTimer::singleShot(m_options.retryDelay * held->failedAttempts, this, [this, taskId] {
            const std::shared_ptr<HeldTask> waiting = m_tasks.value(taskId);
            // A task paused or cancelled during the wait no longer has this status, and the timer
            // leaves it alone.
            if (waiting && waiting->status == EngineTaskStatus::waitingToRetry) {
                setStatus(*waiting, EngineTaskStatus::enqueued);
                schedule();
            }
        });
        break;
    }
    schedule();
}

void HttpDownloadEngine::complete(HeldTask &held)
{
    const QString partial = partialFilePath(held.task.taskId);
    const QString target = finalFilePath(held.task);
    // Read before the move, after which nothing is left at the partial path.
    const qint64 size = QFileInfo(partial).size();
    const QString folder = QFileInfo(target).absolutePath();
    if (const std::optional<QString> unwritable = unwritableFolder(folder)) {
        stopAtFolder(held, *unwritable);
        return;
    }
    // QFile::rename does not replace an existing file, so the target has to go first.
    QFile::remove(target);
    // Every byte is in the partial file: a move that fails keeps it there, and a resume moves it again.
    if (!QFile::rename(partial, target)) {
        // On that resume the range asked for starts past the last byte. HttpTransfer takes a 416
        // whose total equals the part held as complete, and the move is tried again.
        stopAtFolder(held, folder);
        return;
    }
    emitProgress(held, 1.0, size);
    end(held.task.taskId, EngineTaskStatus::complete, std::nullopt);
}

void HttpDownloadEngine::stopAtFolder(HeldTask &held, const QString &folder)
{
    if (onFullDisk(folder)) {
        stopKeepingBytes(held, EngineFailure{EngineFailure::Kind::fileSystem,
                                             QStringLiteral("Insufficient space to store the file in ") + folder});
        return;
    }
    stopKeepingBytes(held, EngineFailure{EngineFailure::Kind::fileSystem, QStringLiteral("Cannot write the folder ") + folder, folder});
}

void HttpDownloadEngine::stopKeepingBytes(HeldTask &held, const EngineFailure &failure)
{
    // A missing file has size 0 too, so a task that never wrote anything ends as failed.
    if (QFileInfo(partialFilePath(held.task.taskId)).size() > 0)
        setStatus(held, EngineTaskStatus::paused, failure);
    else
        end(held.task.taskId, EngineTaskStatus::failed, failure);
}

void HttpDownloadEngine::setStatus(HeldTask &held, EngineTaskStatus status, std::optional<EngineFailure> failure)
{
    held.status = status;
    // Written before the signal, so a listener that reads the unfinished tasks from the store sees
    // the new state.
    persist();
    EngineUpdate update;
    update.task = held.task;
    update.status = status;
    update.failure = std::move(failure);
    emit updated(update);
}

void HttpDownloadEngine::end(const QString &taskId, EngineTaskStatus status, std::optional<EngineFailure> failure)
{
    // Taken out before the update is emitted, so a listener may enqueue the same id again from its
    // handler. The local pointer keeps the task alive when taskId refers into it.
    const std::shared_ptr<HeldTask> held = m_tasks.take(taskId);
    m_order.removeAll(taskId);
    persist();
    if (!held)
        return;
    EngineUpdate update;
    update.task = held->task;
    update.status = status;
    update.failure = std::move(failure);
    emit updated(update);
}

void HttpDownloadEngine::stopTransfer(HeldTask &held)
{
    if (held.transfer) {
        held.transfer->abort();
        // Deletion is deferred because a listener may pause or cancel from an update that this
        // transfer's own signal set off.
        held.transfer.release()->deleteLater();
    }
}

void HttpDownloadEngine::persist()
{
    // Killed records come first and held tasks follow in submission order, so the next start takes
    // them up in that order.
    QList<EngineTaskRecord> records = m_killed;
    for (const QString &taskId : std::as_const(m_order)) {
        if (const std::shared_ptr<HeldTask> held = m_tasks.value(taskId))
            records.append(EngineTaskRecord{held->task, held->status});
    }
    m_store.save(records);
}
