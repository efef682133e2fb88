/*
 * Runs downloads from request to finished file against a loopback server, with rows in a database
 * and files in a temporary folder. A test sets the server's faults before the request they are
 * meant for, starts it, and waits for the row to reach a status, since transfers go on while the
 * event loop runs. Tests of start-up prepare rows, files or a killed transfer before they call
 * init. A DownloadItem is a copy from the moment it was read, so the row is read again after each
 * step. The outcome is checked in the row, the files, the engine's tasks and the ranges the server
 * was asked for.
 */
#include "core/l10n/app_texts.h"
#include "core/network/http_client.h"
#include "core/utils/source_login_address.h"
#include "features/downloads/data/offline_playback_lookup.h"
#include "features/downloads/domain/download_errors.h"
#include "features/downloads/download_manager_fixture.h"
#include "features/downloads/data/offline_playback_launcher.h"
#include "features/downloads/presentation/download_list_model.h"

#include "login_forms.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <algorithm>

namespace {

// Every answer ends early for good: the engine's retries run out.
constexpr int kAlwaysCut = 100;

} // namespace

TEST_F(DownloadManagerTest, ACutBodyResumesWithARangeAndCompletesWithEveryByte)
{
    ::waitFor(manager.init());
    // The server sends chunks of 16384 bytes: six whole ones make 98304, then 1696 bytes of the
    // seventh bring it to 100000 and the answer ends. Only one answer is cut, so the resume gets
    // the rest.
    clip.cutAfter(100 * 1000);
    const DownloadItem item = start(request(QStringLiteral("tmdb:1")));
    // The task id is derived from the row id, which lets a row and its engine task find each other
    // after a restart.
    EXPECT_EQ(item.taskId, DownloadManager::taskIdFor(item.id));
    EXPECT_EQ(item.status, DownloadStatus::queued);

    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed));
    const DownloadItem done = *row(item.id);
    EXPECT_EQ(fileOf(done), clip.body());
    EXPECT_EQ(done.fileSize, clip.body().size());
    EXPECT_EQ(done.bytesDownloaded, clip.body().size());
    // Under load the first ask has been seen twice, with the file still whole; what counts is that the one
    // resume asks from the last byte received.
    std::vector<std::string> ranges = clip.rangesAsked();
    ASSERT_GE(ranges.size(), 2u);
    EXPECT_EQ(ranges.back(), "bytes=100000-");
    ranges.pop_back();
    // A request without the header is recorded as an empty string, so with the resume taken off
    // the list every entry left must be empty.
    EXPECT_EQ(std::count(ranges.begin(), ranges.end(), std::string()), qsizetype(ranges.size())) << "only the resume asks a range";
    // The partial file must not stay beside the finished one.
    EXPECT_FALSE(QFile::exists(engine.partialFilePath(*item.taskId)));
    EXPECT_EQ(clip.server().requestsTo(ClipServer::kPath).front().header("User-Agent"), "OrvikTest");
}

TEST_F(DownloadManagerTest, AServerThatIgnoresRangesStartsTheFileOver)
{
    ::waitFor(manager.init());
    clip.ignoreRanges();
    // The first answer ends at byte 70000. The resume asks for the rest but gets status 200 and
    // the file from byte 0; appending that to the 70000 bytes held would give 332144 bytes instead
    // of 262144.
    clip.cutAfter(70 * 1000);
    const DownloadItem item = start(request(QStringLiteral("tmdb:1")));
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed));
    EXPECT_EQ(fileOf(*row(item.id)), clip.body());
    const std::vector<std::string> ranges = clip.rangesAsked();
    // The range must still have been asked, or the test would pass without a resume the server
    // ignored.
    EXPECT_NE(std::find(ranges.begin(), ranges.end(), "bytes=70000-"), ranges.end());
}

TEST_F(DownloadManagerTest, AServerThatKeepsStoppingFailsTheDownloadWithoutAFileAndWithoutItsAddress)
{
    ::waitFor(manager.init());
    // The first answer brings 1000 bytes. A resume from byte 1000 starts at the cut itself and
    // brings none, so the retries make no progress and run out.
    clip.cutAfter(1000, kAlwaysCut);
    const DownloadItem item = start(request(QStringLiteral("tmdb:1")));
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::failed));
    const DownloadItem failed = *row(item.id);
    ASSERT_TRUE(failed.errorMessage);
    // The message is stored in the row and can be shown, so it must not carry the address, which
    // for a portal can hold a login.
    EXPECT_FALSE(failed.errorMessage->contains(clip.url().toString())) << failed.errorMessage->toStdString();
    EXPECT_FALSE(QFile::exists(*manager.resolveFullPath(failed)));
    // The first ask and each retry count. It is a lower bound, as a request can be seen twice
    // under load.
    EXPECT_GE(clip.rangesAsked().size(), size_t(1 + EngineTask::kRetries));
}

TEST_F(DownloadManagerTest, PauseKeepsThePartialFileAndResumeContinuesFromIt)
{
    ::waitFor(manager.init());
    clip.holdHalfway();
    const DownloadItem item = start(request(QStringLiteral("tmdb:1")));
    // Both conditions are needed: the server has sent everything before the hold, and the row has
    // recorded progress. The hold falls at byte 131072, which is exactly eight chunks of 16384.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold() && row(item.id)->bytesDownloaded > 0; }, kWaitMs));

    EXPECT_TRUE(::waitFor(manager.pause(*row(item.id))));
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::paused));
    const qint64 half = clip.body().size() / 2;
    // The pause must leave the bytes received on disk, neither dropped nor cut short, because the
    // resume takes its start from them.
    EXPECT_EQ(QFileInfo(engine.partialFilePath(*item.taskId)).size(), half);

    // Released before the resume: an answer that starts at the middle would otherwise enter the
    // hold at once and send nothing.
    clip.release();
    EXPECT_TRUE(::waitFor(manager.resume(*row(item.id))));
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed));
    EXPECT_EQ(fileOf(*row(item.id)), clip.body());
    EXPECT_EQ(clip.rangesAsked().back(), "bytes=" + std::to_string(half) + "-");
    // A completed download has nothing left to pause, and the manager says so with false.
    EXPECT_FALSE(::waitFor(manager.pause(*row(item.id))));
}

TEST_F(DownloadManagerTest, CancelStopsTheTransferAndRemovesThePartialFileAndTheRow)
{
    ::waitFor(manager.init());
    clip.holdHalfway();
    const DownloadItem item = start(request(QStringLiteral("tmdb:1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold() && row(item.id)->bytesDownloaded > 0; }, kWaitMs));
    // Shown to exist first, so that its absence after the cancel proves a removal.
    ASSERT_TRUE(QFile::exists(engine.partialFilePath(*item.taskId)));

    ::waitFor(manager.cancel(*row(item.id)));
    EXPECT_FALSE(row(item.id));
    EXPECT_FALSE(QFile::exists(engine.partialFilePath(*item.taskId)));
    // The engine must forget the task too, or it could take up again a transfer that no row lists.
    EXPECT_FALSE(engine.taskForId(*item.taskId));
}

TEST_F(DownloadManagerTest, ADownloadKilledWithTheProcessResumesAtTheNextStart)
{
    const DownloadItem item = startAndKillHalfway(request(QStringLiteral("tmdb:1")));
    // A killed process gets no chance to write a last status, so the row still says downloading.
    // The start has to take it up from there.
    EXPECT_EQ(row(item.id)->status, DownloadStatus::downloading);

    ::waitFor(manager.init());
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed));
    EXPECT_EQ(fileOf(*row(item.id)), clip.body());
    // The resume asks from byte 131072 of 262144, so the bytes from before the kill are used and
    // not fetched again.
    EXPECT_EQ(clip.rangesAsked().back(), "bytes=" + std::to_string(clip.body().size() / 2) + "-");
}

TEST_F(DownloadManagerTest, ADownloadThatFinishedWhileNobodyListenedIsMarkedCompletedAtStart)
{
    // This row has a task id and the file name Nine-1.mkv, which replaces the Nine.mkv it was
    // inserted with. Its failed status must give way to the file found on disk.
    const qint64 orphan = ::waitFor(repository.insertQueued(QueuedDownload{
        .profileId = profileId, .itemType = QStringLiteral("MOVIE"), .canonicalId = QStringLiteral("tmdb:9"),
        .remoteUrl = QStringLiteral("http://p/9"), .title = QStringLiteral("Nine"),
        .relativeDirectory = QStringLiteral("downloads/movies"), .filename = QStringLiteral("Nine.mkv")}));
    ::waitFor(repository.updateTaskId(orphan, DownloadManager::taskIdFor(orphan), QStringLiteral("Nine-1.mkv")));
    ::waitFor(repository.updateStatus(orphan, DownloadStatus::failed, QStringLiteral("boom")));
    // This row names the same file but never got a task id, so the file must not count as its
    // result and it stays queued.
    const qint64 untracked = ::waitFor(repository.insertQueued(QueuedDownload{
        .profileId = profileId, .itemType = QStringLiteral("MOVIE"), .canonicalId = QStringLiteral("tmdb:10"),
        .remoteUrl = QStringLiteral("http://p/10"), .title = QStringLiteral("Ten"),
        .relativeDirectory = QStringLiteral("downloads/movies"), .filename = QStringLiteral("Nine-1.mkv")}));
    // Created by hand because no transfer has run that could have made the folder.
    QDir(support.path()).mkpath(QStringLiteral("downloads/movies"));
    QFile file(QDir(support.path()).filePath(QStringLiteral("downloads/movies/Nine-1.mkv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An arbitrary size that neither row holds, so 1234 in the reconciled row can only come from
    // the file itself.
    file.write(QByteArray(1234, 'x'));
    file.close();

    ::waitFor(manager.init());
    const DownloadItem reconciled = *row(orphan);
    // Checked without a wait: the row has to be settled by the time init is done.
    EXPECT_EQ(reconciled.status, DownloadStatus::completed);
    EXPECT_EQ(reconciled.fileSize, 1234);
    EXPECT_EQ(reconciled.bytesDownloaded, 1234);
    EXPECT_EQ(row(untracked)->status, DownloadStatus::queued);
}

TEST_F(DownloadManagerTest, TwoSourcesOfOneTitleKeepAFileEach)
{
    ::waitFor(manager.init());
    const DownloadItem first = start(request(QStringLiteral("xtream_movie:1")));
    const DownloadItem second = start(request(QStringLiteral("xtream_movie:2")));
    ASSERT_TRUE(waitForStatus(first.id, DownloadStatus::completed));
    ASSERT_TRUE(waitForStatus(second.id, DownloadStatus::completed));
    // The paths come from rows read after completion, and before the delete, when the first row
    // still exists.
    const QString firstPath = *manager.resolveFullPath(*row(first.id));
    const QString secondPath = *manager.resolveFullPath(*row(second.id));
    EXPECT_NE(firstPath, secondPath);

    ::waitFor(manager.deleteCompleted(*row(first.id)));
    EXPECT_FALSE(QFile::exists(firstPath));
    // Deleting one copy must not touch the other. With a shared file name, this read would fail.
    EXPECT_EQ(fileOf(*row(second.id)), clip.body());
}

// The completed copy stays listed, on disk and playable until the new file is complete: a refused
// task, a transfer the server answers 404 or 500 to (which the user is told of), or a cancelled one
// leave it as it was.
TEST_F(DownloadManagerTest, AReplacementKeepsTheCompletedCopyUntilTheNewFileIsComplete)
{
    ::waitFor(manager.init());
    const DownloadItem original = start(request(QStringLiteral("tmdb:1")));
    ASSERT_TRUE(waitForStatus(original.id, DownloadStatus::completed));
    const DownloadItem completed = *row(original.id);
    const QString keptPath = *manager.resolveFullPath(completed);
    // Looks for an offline copy as playback would, over the same database, repository and manager.
    OfflinePlaybackLookup lookup(*db, repository, manager);
    Channel film;
    film.itemType = QStringLiteral("MOVIE");
    film.streamUrl = clip.url().toString();
    film.tmdbId = QStringLiteral("1");
    QSignalSpy failures(&manager, &DownloadManager::replacementFailed);

    // The engine does not take an ftp address, so enqueue gives no id and no transfer starts.
    DownloadRequest refused = request(QStringLiteral("tmdb:1"), QStringLiteral("Dune"), QUrl(QStringLiteral("ftp://p/x")));
    refused.replacing = completed;
    EXPECT_EQ(::waitFor(manager.enqueue(refused)), std::nullopt);
    // Compares the whole item and not just its status, so a changed path, size or message would
    // show as well.
    EXPECT_EQ(row(original.id), completed);

    clip.server().respond("GET", "/gone.mkv", 404, "{}");
    clip.server().respond("GET", "/broken.mkv", 500, "{}");
    for (const char *path : {"/gone.mkv", "/broken.mkv"}) {
        SCOPED_TRACE(path);
        DownloadRequest failing = request(QStringLiteral("tmdb:1"), QStringLiteral("Dune"), clip.server().url(QString::fromLatin1(path)));
        failing.replacing = completed;
        const DownloadItem replacement = start(failing);
        EXPECT_EQ(row(original.id)->status, DownloadStatus::completed) << "still listed while the new one runs";
        // An awaited status of nullopt means that the row is gone. The failed replacement removes
        // its own row and leaves the original's.
        ASSERT_TRUE(waitForStatus(replacement.id, std::nullopt));
        EXPECT_EQ(row(original.id), completed);
        EXPECT_EQ(fileOf(completed), clip.body());
        ASSERT_EQ(failures.size(), 1) << "the user hears that the new version failed";
        // Taking the signal out empties the spy, so the next round counts from zero and the check
        // after the cancel sees only what the cancel caused.
        EXPECT_EQ(failures.takeFirst().at(0).toString(), QStringLiteral("Dune"));
    }

    clip.holdHalfway();
    DownloadRequest cancelled = request(QStringLiteral("tmdb:1"));
    cancelled.replacing = completed;
    const DownloadItem abandoned = start(cancelled);
    // The replacement is now half-way and must stay there, so that the lookup runs while both
    // versions have a row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold(); }, kWaitMs));
    EXPECT_EQ(::waitFor(lookup.findOfflinePlaybackPath(film, profileId)), keptPath) << "the kept copy plays meanwhile";
    ::waitFor(manager.cancel(*row(abandoned.id)));
    EXPECT_EQ(row(original.id), completed);
    EXPECT_TRUE(failures.isEmpty()) << "a cancel is the user's own choice";
    // Without the release, the accepted replacement below would stop at the middle and never
    // complete.
    clip.release();

    DownloadRequest accepted = request(QStringLiteral("tmdb:1"));
    accepted.replacing = completed;
    const DownloadItem replacement = start(accepted);
    ASSERT_TRUE(waitForStatus(replacement.id, DownloadStatus::completed));
    // The old row goes only after the new one is completed, so it is waited for separately. Its
    // file must be gone as well, since nothing would list it any more.
    ASSERT_TRUE(waitForStatus(original.id, std::nullopt));
    EXPECT_FALSE(QFile::exists(*manager.resolveFullPath(completed)));
    EXPECT_EQ(fileOf(*row(replacement.id)), clip.body());
    EXPECT_EQ(row(replacement.id)->canonicalId, QStringLiteral("tmdb:1"));
}

TEST_F(DownloadManagerTest, ARefusedTaskWithoutAnEarlierDownloadStaysAsAFailedRow)
{
    ::waitFor(manager.init());
    // There is no earlier copy to fall back on here, so the row is kept to show the failure,
    // unlike the refused replacement of a completed download.
    EXPECT_EQ(::waitFor(manager.enqueue(request(QStringLiteral("tmdb:1"), QStringLiteral("Dune"),
                                                 QUrl(QStringLiteral("ftp://p/x"))))),
              std::nullopt);
    // A refused enqueue returns no id, so the row has to be looked up by its canonical id, type
    // and profile.
    const std::optional<DownloadItem> failed =
        ::waitFor(repository.findByCanonical(QStringLiteral("tmdb:1"), QStringLiteral("MOVIE"), profileId));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, DownloadStatus::failed);
    EXPECT_EQ(failed->errorMessage, QStringLiteral("enqueue_refused"));
}

TEST_F(DownloadManagerTest, ASmallVolumeRefusesBeforeAnythingIsWrittenAndOfflineRefusesToo)
{
    ::waitFor(manager.init());
    const DownloadItem existing = start(request(QStringLiteral("tmdb:1")));
    ASSERT_TRUE(waitForStatus(existing.id, DownloadStatus::completed));
    const DownloadItem kept = *row(existing.id);

    // One byte less than the reserve and the clip need together: the largest volume that still has
    // to be refused.
    probe.space = DownloadVolumeSpace{DownloadStoragePreflight::kReserveBytes + clip.body().size() - 1};
    DownloadRequest replacing = request(QStringLiteral("tmdb:1"));
    replacing.replacing = kept;
    EXPECT_THROW(::waitFor(manager.enqueue(replacing)), DownloadStorageInsufficient);
    // The refusal comes before any change, so the copy that was to be replaced is exactly as it
    // was.
    EXPECT_EQ(row(existing.id), kept);

    // Exactly enough space now, so being offline is the only reason left to refuse.
    probe.space = DownloadVolumeSpace{DownloadStoragePreflight::kReserveBytes + clip.body().size()};
    offline = true;
    EXPECT_THROW(::waitFor(manager.enqueue(request(QStringLiteral("tmdb:2")))), OfflineDownloadRejected);
    // Still the one completed row: neither refusal may leave a queued or failed row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM downloads")), 1);
    offline = false;
    // The same request passes once the connection is back, which also shows that a volume with
    // exactly the needed space is accepted.
    EXPECT_TRUE(::waitFor(manager.enqueue(replacing)));
}

TEST_F(DownloadManagerTest, AFullDiskFailsTheDownloadAsInsufficientStorage)
{
    // This Linux device can be opened for writing but fails each write as a full disk does, so no
    // real volume has to be filled.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    ::waitFor(manager.init());
    DownloadRequest download = request(QStringLiteral("tmdb:1"));
    // The next row id is known, so the partial file can be made a full device before the task runs.
    const qint64 nextId = count(QStringLiteral(
        "SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'downloads'), 0) + 1"));
    // Before the first insert sqlite_sequence has no row for the table, so COALESCE gives 0 and
    // the next id is 1. The folder is made here because the engine has not run a task that would
    // create it.
    QDir().mkpath(engine.partialFileDirectories().constFirst());
    // The engine opens the partial file by its usual path and its writes go through the link to
    // the device, where they fail for lack of space.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), engine.partialFilePath(DownloadManager::taskIdFor(nextId))));
    const DownloadItem item = start(download);
    // With any other id the link would stand under the wrong task's name and the download would
    // simply succeed.
    ASSERT_EQ(item.id, nextId);
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::failed));
    EXPECT_EQ(row(item.id)->errorMessage, QStringLiteral("insufficient_storage"));
    EXPECT_FALSE(QFile::exists(*manager.resolveFullPath(item)));
}

TEST_F(DownloadManagerTest, ClearingRemovesEveryDownloadAndStopsARunningOneFirst)
{
    ::waitFor(manager.init());
    const DownloadItem done = start(request(QStringLiteral("tmdb:1")));
    ASSERT_TRUE(waitForStatus(done.id, DownloadStatus::completed));
    // Resolved now, because the row it is read from is gone after the clearing.
    const QString donePath = *manager.resolveFullPath(*row(done.id));
    clip.holdHalfway();
    const DownloadItem running = start(request(QStringLiteral("tmdb:2"), QStringLiteral("Arrival")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold() && row(running.id)->bytesDownloaded > 0; }, kWaitMs));
    const QString partial = engine.partialFilePath(*running.taskId);
    // With this there is one finished file and one partial file on disk, so the clearing has to
    // deal with both kinds.
    ASSERT_TRUE(QFile::exists(partial));

    EXPECT_EQ(::waitFor(manager.clearProfileDownloads(profileId)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM downloads")), 0);
    EXPECT_FALSE(QFile::exists(donePath));
    EXPECT_FALSE(QFile::exists(partial));
    // A task left in the engine could write the partial file anew after it was deleted.
    EXPECT_FALSE(engine.taskForId(*running.taskId));
    clip.release();
}

// A profile deleted, or every profile at a sign-out, goes with its rows by the database's cascade: the
// manager then stops what ran for it and deletes its files and partial files.
TEST_F(DownloadManagerTest, AProfileThatGoesLeavesNoDownloadBehind)
{
    ::waitFor(manager.init());
    // Both ways of losing the profile run through the same steps: a finished, a paused and a
    // running download exist when it goes.
    for (const bool signOut : {false, true}) {
        SCOPED_TRACE(signOut ? "signed out" : "profile deleted");
        const DownloadItem done = start(request(QStringLiteral("tmdb:1")));
        ASSERT_TRUE(waitForStatus(done.id, DownloadStatus::completed));
        clip.holdHalfway();
        const DownloadItem halfDone = start(request(QStringLiteral("tmdb:2"), QStringLiteral("Arrival")));
        // The server's hold flag is never lowered again, so in the second round it is true from
        // the start and the progress in the row is what this waits for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold() && row(halfDone.id)->bytesDownloaded > 0; }, kWaitMs));
        ASSERT_TRUE(::waitFor(manager.pause(*row(halfDone.id))));
        // Held too, so that it still runs when the profile goes: a whole transfer can end between two
        // looks at its row.
        const DownloadItem running = start(request(QStringLiteral("tmdb:3"), QStringLiteral("Solaris")));
        // The hold was already reached by the download before this one, so the wait looks at this
        // row alone. The row is kept as an optional and tested first, since it is read over and
        // over.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const std::optional<DownloadItem> item = row(running.id);
            return item && item->status == DownloadStatus::downloading && item->bytesDownloaded > 0;
        }, kWaitMs));
        const QString profileFolder = QDir(support.path()).filePath(QStringLiteral("downloads/profile_%1").arg(profileId));
        ASSERT_TRUE(QFile::exists(engine.partialFilePath(*halfDone.taskId)));

        if (signOut)
            ::waitFor(db->clearAllData());
        else
            execute(QStringLiteral("DELETE FROM profiles WHERE id = ?"), {profileId});
        // The rows vanish with the statement, but the manager reacts to it afterwards. The wait
        // therefore covers both its results, no unfinished task and no profile folder.
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.unfinishedTaskIds().isEmpty() && !QFile::exists(profileFolder); }, kWaitMs));
        EXPECT_FALSE(QFile::exists(engine.partialFilePath(*halfDone.taskId)));
        EXPECT_FALSE(QFile::exists(engine.partialFilePath(*running.taskId)));
        // The next round begins with a download that has to complete, which it could not do
        // against a held server.
        clip.release();
        // The old profile no longer exists, so the next round needs a new one for its rows to
        // belong to.
        profileId = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Next"))); }));
    }
}

TEST_F(DownloadManagerTest, AtStartATaskWhoseRowWentWhileTheProcessWasAwayIsDropped)
{
    const DownloadItem item = startAndKillHalfway(request(QStringLiteral("tmdb:1")));
    // Done before init, so no manager is at work to see the row go; only the engine's own stored
    // task still knows of the transfer.
    execute(QStringLiteral("DELETE FROM downloads"));

    ::waitFor(manager.init());
    // Checked straight after init: the task must be dropped during the start, not transferred
    // first and discarded later.
    EXPECT_TRUE(engine.unfinishedTaskIds().isEmpty()) << "nothing is transferred for a download nobody lists";
    EXPECT_FALSE(engine.taskForId(*item.taskId));
    EXPECT_FALSE(QFile::exists(engine.partialFilePath(*item.taskId)));
}

// A portal's address holds its login, in any of its forms: neither the row nor the engine's task file
// keeps the password, and the transfer that resumes at the next start and the retry of a failed one
// both get it back.
TEST_F(DownloadManagerTest, EveryFormOfAPortalLoginIsStoredNowhereAndResumesAfterARestartAndRetries)
{
    // Keeps scheme, host and port, so that each form's path can be put after it and the playlist
    // names the same server.
    const QString server = clip.url().adjusted(QUrl::RemovePath).toString();
    // The password stays with the playlist, which is where it comes from when a stored address is
    // used again.
    addXtreamPlaylist(server, LoginForms::kUsername, LoginForms::kPassword);
    QFile tasks(QDir(support.path()).filePath(QStringLiteral("downloads/.engine/tasks.json")));
    int film = 0;
    for (const LoginForms::Form &form : LoginForms::on(server, QStringLiteral("film.mkv"))) {
        SCOPED_TRACE(form.name);
        // This path answers 401 unless the login is right, so a completed transfer proves that the
        // password was put back.
        clip.alsoAt(form.path, form.accepts);
        DownloadRequest download = request(QStringLiteral("tmdb:%1").arg(++film), QStringLiteral("Dune"), QUrl(form.address));
        // Both addresses get the login: the one to transfer from and the one that goes into the
        // row.
        download.remoteUrl = form.address;

        const DownloadItem resumed = startAndKillHalfway(download);
        EXPECT_FALSE(row(resumed.id)->remoteUrl.contains(LoginForms::kPassword)) << row(resumed.id)->remoteUrl.toStdString();
        // Opened anew in each round, so that it shows what the engine has just stored for this
        // form.
        ASSERT_TRUE(tasks.open(QIODevice::ReadOnly));
        const QByteArray stored = tasks.readAll();
        tasks.close();
        EXPECT_FALSE(stored.contains(LoginForms::kPassword.toUtf8())) << stored.toStdString();
        {
            // A second engine over the same folder stands for the next start of the application:
            // it knows only what was stored on disk.
            HttpDownloadEngine restartedEngine(engineOptions(support.path()));
            DownloadManager restarted(collaborators(restartedEngine));
            ::waitFor(restarted.init());
            ASSERT_TRUE(waitForStatus(resumed.id, DownloadStatus::completed)) << row(resumed.id)->errorMessage.value_or(QString()).toStdString();
            EXPECT_EQ(fileOf(*row(resumed.id)), clip.body());
            ::waitFor(restarted.dispose());
        }
        // Its file gone, the download streams from its address, which leaves with the login.
        QFile::remove(*manager.resolveFullPath(*row(resumed.id)));
        const Channel streamed = ::waitFor(OfflinePlaybackLauncher::buildChannel(*db, *row(resumed.id), profileId));
        HttpClient provider;
        const HttpResponse answer = ::waitFor(provider.send(HttpRequest::get(streamed.streamUrl)));
        EXPECT_EQ(answer.body, clip.body());

        // A retry starts again from the stored row, as the downloads screen does.
        HttpDownloadEngine retryEngine(engineOptions(support.path()));
        DownloadManager retrying(collaborators(retryEngine));
        ::waitFor(retrying.init());
        // Every attempt is cut, so the download fails for good and leaves a row to retry from.
        clip.cutAfter(1000, kAlwaysCut);
        // Each round uses two ids, 1 and 2 for the first form and 3 and 4 for the second, so the
        // failing download does not meet the completed one.
        download.canonicalId = QStringLiteral("tmdb:%1").arg(++film);
        const std::optional<DownloadItem> failing = ::waitFor(retrying.enqueue(download));
        ASSERT_TRUE(failing);
        ASSERT_TRUE(waitForStatus(failing->id, DownloadStatus::failed));
        // Takes back the cuts not yet used. Otherwise they would fall on the retry and it would
        // fail as well.
        clip.cutAfter(-1, 0);
        const DownloadItem failed = *row(failing->id);
        DownloadRequest retry = download;
        // Both addresses come from the stored row and not from the original request, so the login
        // has to be added again on the way to the server.
        retry.transferUrl = retry.remoteUrl = failed.remoteUrl;
        retry.replacing = failed;
        const std::optional<DownloadItem> again = ::waitFor(retrying.enqueue(retry));
        ASSERT_TRUE(again);
        ASSERT_TRUE(waitForStatus(again->id, DownloadStatus::completed)) << row(again->id)->errorMessage.value_or(QString()).toStdString();
        EXPECT_EQ(fileOf(*row(again->id)), clip.body());
        ::waitFor(retrying.dispose());
    }
}

// A download paused half-way and resumed: the server's answer decides what the tile says.
TEST_F(DownloadManagerTest, AResumeRefusedForGoodSaysWhyInTheUsersWordsAndAPassingFailureKeepsItsRange)
{
    ::waitFor(manager.init());
    const AppLocalizations &texts = AppTexts::instance().table();
    const qint64 half = clip.body().size() / 2;
    int film = 0;
    // Gives each case a title of its own, so that no download finds the row of an earlier case.
    const auto nextFilm = [&] { return request(QStringLiteral("tmdb:%1").arg(++film)); };
    const struct {
        int status;
        const char *cause;
        QString text;
    } refusals[] = {
        {404, kFileGoneError, texts.downloadFileGone()},
        {410, kFileGoneError, texts.downloadFileGone()},
        {401, kLoginRefusedError, texts.downloadLoginRefused()},
        {403, kLoginRefusedError, texts.downloadLoginRefused()},
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.status);
        const DownloadItem item = pausedHalfway(nextFilm());
        // Far more refusals than there are retries, so the outcome does not depend on whether the
        // engine asks again.
        clip.answerNext(refusal.status, kAlwaysCut);
        ASSERT_TRUE(::waitFor(manager.resume(*row(item.id))));
        ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::failed));
        EXPECT_EQ(row(item.id)->errorMessage, QString::fromLatin1(refusal.cause));
        // The row keeps a fixed cause, and the text is chosen only when it is shown.
        EXPECT_EQ(DownloadListModel::statusLineOf(*row(item.id), QStringLiteral("en")), refusal.text);
        // Clears the refusals that were not used up. The status given here has no effect with a
        // count of 0, and the next download gets the real file.
        clip.answerNext(500, 0);
    }

    // A server error, or an error page called a refused range, is passing: the engine asks again for the
    // rest, never for the half it holds.
    for (const int status : {500, 503, 416}) {
        SCOPED_TRACE(status);
        const DownloadItem item = pausedHalfway(nextFilm());
        const size_t asksBefore = clip.rangesAsked().size();
        // Only the first ask fails. The resume then needs at least two asks, the refused one and
        // the one that brings the rest, which is the bound checked below.
        clip.answerNext(status);
        ASSERT_TRUE(::waitFor(manager.resume(*row(item.id))));
        ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed));
        EXPECT_EQ(fileOf(*row(item.id)), clip.body());
        const std::vector<std::string> ranges = clip.rangesAsked();
        ASSERT_GE(ranges.size(), asksBefore + 2);
        // Starts at the first ask after the pause, since the earlier one had no range. Each ask
        // must say bytes=131072-; one without a range would mean that the half on disk was thrown
        // away.
        for (size_t ask = asksBefore; ask < ranges.size(); ++ask)
            EXPECT_EQ(ranges[ask], "bytes=" + std::to_string(half) + "-") << ask;
    }
}

// A download paused while its source is removed asks nothing with its login's mark in place of the
// password: it keeps its bytes and says its source is gone, and resumes once the source is back.
TEST_F(DownloadManagerTest, ADownloadWhoseSourceWasRemovedAsksNothingKeepsItsBytesAndSaysSo)
{
    ::waitFor(manager.init());
    const QString server = clip.url().adjusted(QUrl::RemovePath).toString();
    const qint64 source = addXtreamPlaylist(server, LoginForms::kUsername, LoginForms::kPassword);
    const LoginForms::Form form = LoginForms::on(server, QStringLiteral("film.mkv")).front();
    clip.alsoAt(form.path, form.accepts);
    DownloadRequest download = request(QStringLiteral("tmdb:1"), QStringLiteral("Dune"), QUrl(form.address));
    download.remoteUrl = form.address;
    const DownloadItem item = pausedHalfway(download);
    ASSERT_EQ(row(item.id)->status, DownloadStatus::paused);
    const qint64 half = clip.body().size() / 2;

    execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {source});
    // Counts requests to every path, so an ask at a wrongly built address would show too.
    const size_t asked = clip.server().requests().size();
    ASSERT_TRUE(::waitFor(manager.resume(*row(item.id))));
    // The row is paused before and after the attempt, so its status cannot tell when the attempt
    // is over. The message can.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(item.id)->errorMessage == QLatin1String(kSourceRemovedError); }, kWaitMs));
    EXPECT_EQ(row(item.id)->status, DownloadStatus::paused);
    EXPECT_EQ(DownloadListModel::statusLineOf(*row(item.id), QStringLiteral("en")), AppTexts::instance().table().downloadSourceRemoved());
    EXPECT_EQ(clip.server().requests().size(), asked) << "nothing leaves with the mark";
    // The half already received must survive the refused resume, since the later one continues
    // from it.
    EXPECT_EQ(QFileInfo(engine.partialFilePath(*item.taskId)).size(), half);

    // Adding the same server and login again is enough: the download needs no other change to be
    // resumed.
    addXtreamPlaylist(server, LoginForms::kUsername, LoginForms::kPassword);
    ASSERT_TRUE(::waitFor(manager.resume(*row(item.id))));
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed)) << row(item.id)->errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(fileOf(*row(item.id)), clip.body());
    // Asked of the server directly, because rangesAsked only looks at the clip's own path.
    EXPECT_EQ(clip.server().requestsTo(form.path).back().header("Range"), "bytes=" + std::to_string(half) + "-");
}

// A download paused while its source's login is edited resumes with the new login: its address takes
// the new user name and password, in its row and in the engine's own store.
TEST_F(DownloadManagerTest, APausedDownloadResumesWithTheEditedLoginOfItsSource)
{
    ::waitFor(manager.init());
    const QString server = clip.url().adjusted(QUrl::RemovePath).toString();
    const qint64 half = clip.body().size() / 2;
    // The address holds the user name and the password in separate places, so each is changed
    // alone and then both together.
    const struct {
        const char *name;
        QString username;
        QString password;
    } edits[] = {
        {"user name", QStringLiteral("bob"), LoginForms::kPassword},
        {"password", LoginForms::kUsername, QStringLiteral("n3w-pass")},
        {"both", QStringLiteral("bob"), QStringLiteral("n3w-pass")},
    };
    int film = 0;
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.name);
        const qint64 source = addXtreamPlaylist(server, LoginForms::kUsername, LoginForms::kPassword);
        // A file name for each round keeps the paths apart, so the requests counted at the end
        // belong to this round only.
        const QString file = QStringLiteral("film%1.mkv").arg(++film);
        const QString listed = QStringLiteral("/movie/%1/%2/").arg(LoginForms::kUsername, LoginForms::kPassword) + file;
        const QString edited = QStringLiteral("/movie/%1/%2/").arg(edit.username, edit.password) + file;
        // The portal refuses the old login once it is edited.
        const auto oldLoginRefused = std::make_shared<std::atomic<bool>>(false);
        // The server keeps this handler after the round has ended and calls it from its own
        // thread, so the flag is shared with it and atomic.
        clip.alsoAt(listed.toStdString(), [oldLoginRefused](const httplib::Request &) { return !*oldLoginRefused; });
        // This path accepts any request: that it is asked at all shows the new login, as the login
        // is part of the path.
        clip.alsoAt(edited.toStdString());
        DownloadRequest download = request(QStringLiteral("tmdb:%1").arg(film), QStringLiteral("Dune"), QUrl(server + listed));
        download.remoteUrl = server + listed;
        const DownloadItem item = pausedHalfway(download);
        ASSERT_EQ(row(item.id)->status, DownloadStatus::paused);

        ::waitFor(db->write([source, edit](DbSession &s) {
            PlaylistsCompanion values;
            values.username = std::optional<QString>(edit.username);
            values.password = std::optional<QString>(edit.password);
            s.update(values, QStringLiteral("id = ?"), {source});
        }));
        *oldLoginRefused = true;
        // The stored address already gives the edited login before any resume. In the last round
        // that is /movie/bob/n3w-pass/film3.mkv.
        EXPECT_EQ(SourceLoginAddress::withLogins(row(item.id)->remoteUrl).toStdString(), (server + edited).toStdString());
        ASSERT_TRUE(::waitFor(manager.resume(*row(item.id))));
        ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed)) << row(item.id)->errorMessage.value_or(QString()).toStdString();
        EXPECT_EQ(fileOf(*row(item.id)), clip.body());
        const std::vector<RecordedRequest> resumed = clip.server().requestsTo(edited.toStdString());
        // Exactly one ask: the resume goes to the new address at its first attempt and continues
        // from the middle.
        ASSERT_EQ(resumed.size(), 1u);
        EXPECT_EQ(resumed.front().header("Range"), "bytes=" + std::to_string(half) + "-");
    }
}

TEST_F(DownloadManagerTest, AFolderThatCannotBeWrittenIsNamedAndATransferredFileIsNeverLost)
{
    ::waitFor(manager.init());
    const QString folder = QDir(support.path()).filePath(QStringLiteral("downloads/profile_%1/movies").arg(profileId));
    // A plain file under the folder's name makes it impossible to create the folder, whatever
    // rights the test runs with. The parent is made first, as no download may have created it yet.
    const auto blockFolder = [&] {
        QDir(folder).removeRecursively();
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file stands where the folder belongs";
    };
    // The stored message is a fixed prefix followed by the folder's absolute path, from which the
    // shown text can name the folder.
    const QString folderError = QString::fromLatin1(kUnwritableFolderError) + QFileInfo(folder).absoluteFilePath();

    blockFolder();
    const DownloadItem refused = start(request(QStringLiteral("tmdb:1")));
    ASSERT_TRUE(waitForStatus(refused.id, DownloadStatus::failed));
    EXPECT_EQ(row(refused.id)->errorMessage, folderError);
    EXPECT_TRUE(DownloadListModel::statusLineOf(*row(refused.id), QStringLiteral("en")).contains(QFileInfo(folder).absoluteFilePath()));
    // Removes the blocking file, so that the next download can start and the folder fails only
    // while it runs.
    QFile::remove(folder);

    // The folder goes while the file transfers: the bytes wait in the partial file for a resume.
    clip.holdHalfway();
    const DownloadItem item = start(request(QStringLiteral("tmdb:2")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold(); }, kWaitMs));
    // Blocked while the transfer is held, after the download was accepted with a usable folder.
    // The failure can then only come when the finished bytes are to be put in place.
    blockFolder();
    clip.release();
    // Paused and not failed, because nothing is wrong with the bytes: all 262144 are in the
    // partial file and only their destination is missing.
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::paused));
    EXPECT_EQ(row(item.id)->errorMessage, folderError);
    EXPECT_EQ(QFileInfo(engine.partialFilePath(*item.taskId)).size(), clip.body().size());

    QFile::remove(folder);
    ASSERT_TRUE(::waitFor(manager.resume(*row(item.id))));
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed));
    // The folder has to be created again on this resume, and the bytes that waited in the partial
    // file must arrive unchanged.
    EXPECT_EQ(fileOf(*row(item.id)), clip.body());
}

TEST(DownloadFailures, OnlyAFileSystemFailureThatSaysTheDiskIsFullIsInsufficientStorage)
{
    using Kind = EngineFailure::Kind;
    // Both the kind and the wording decide. The same words count as a full disk in a file system
    // failure but not in a connection failure, and a file system failure over permissions does not
    // count either.
    const struct {
        std::optional<EngineFailure> failure;
        bool storage;
    } cases[] = {
        {EngineFailure{Kind::fileSystem, QStringLiteral("No space left on device")}, true},
        {EngineFailure{Kind::fileSystem, QStringLiteral("write failed: ENOSPC")}, true},
        {EngineFailure{Kind::fileSystem, QStringLiteral("There is not enough space on the disk.")}, true},
        {EngineFailure{Kind::fileSystem, QStringLiteral("Permission denied")}, false},
        {EngineFailure{Kind::connection, QStringLiteral("No space left on device")}, false},
        {std::nullopt, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isInsufficientStorageFailure(c.failure), c.storage) << (c.failure ? c.failure->description.toStdString() : "none");
}

TEST(DownloadFileNames, EveryRowGetsItsOwnNameBeforeTheExtension)
{
    // The row id goes before the last part of the name, so the extension still tells the file's
    // type. Without an extension it goes to the end.
    EXPECT_EQ(DownloadManager::fileNameFor(QStringLiteral("Dune.mkv"), 7), QStringLiteral("Dune-7.mkv"));
    EXPECT_EQ(DownloadManager::fileNameFor(QStringLiteral("S1E3_Pilot.mp4"), 12), QStringLiteral("S1E3_Pilot-12.mp4"));
    EXPECT_EQ(DownloadManager::fileNameFor(QStringLiteral("NoExtension"), 3), QStringLiteral("NoExtension-3"));
}

// A download running while its source's login is edited, and cut on the way, retries with the new
// login instead of stopping as if its source was removed.
TEST_F(DownloadManagerTest, ARunningDownloadRetriesWithTheEditedLoginOfItsSource)
{
    ::waitFor(manager.init());
    const QString server = clip.url().adjusted(QUrl::RemovePath).toString();
    const qint64 half = clip.body().size() / 2;
    const qint64 source = addXtreamPlaylist(server, LoginForms::kUsername, LoginForms::kPassword);
    const QString listed = QStringLiteral("/movie/%1/%2/film.mkv").arg(LoginForms::kUsername, LoginForms::kPassword);
    const QString edited = QStringLiteral("/movie/bob/n3w-pass/film.mkv");
    const auto oldLoginRefused = std::make_shared<std::atomic<bool>>(false);
    // Counts as a portal that still knows the old login until the flag is set, which happens while
    // the transfer is held.
    clip.alsoAt(listed.toStdString(), [oldLoginRefused](const httplib::Request &) { return !*oldLoginRefused; });
    clip.alsoAt(edited.toStdString());
    DownloadRequest download = request(QStringLiteral("tmdb:1"), QStringLiteral("Dune"), QUrl(server + listed));
    download.remoteUrl = server + listed;
    // Held at its middle, then cut further on.
    const qint64 cut = half + half / 2;
    // Half and a quarter of the file: 131072 + 65536 = 196608. An answer takes its cut when it
    // begins, so this is set before the start.
    clip.cutAfter(cut);
    // The hold keeps the first answer open at byte 131072, which gives time to edit the login
    // while the download is running.
    clip.holdHalfway();
    const DownloadItem item = start(download);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold() && row(item.id)->bytesDownloaded > 0; }, kWaitMs));

    ::waitFor(db->write([source](DbSession &s) {
        PlaylistsCompanion values;
        values.username = std::optional<QString>(QStringLiteral("bob"));
        values.password = std::optional<QString>(QStringLiteral("n3w-pass"));
        s.update(values, QStringLiteral("id = ?"), {source});
    }));
    *oldLoginRefused = true;
    // Released only after the login is edited and the old one refused. The first answer then runs
    // on to its cut, and the retry that follows can succeed only with the new login.
    clip.release();
    ASSERT_TRUE(waitForStatus(item.id, DownloadStatus::completed)) << row(item.id)->errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(fileOf(*row(item.id)), clip.body());
    // One ask at the new address, from byte 196608: the retry keeps what came in under the old
    // login and fetches only the remaining 65536 bytes.
    ASSERT_EQ(clip.server().requestsTo(edited.toStdString()).size(), 1u);
    EXPECT_EQ(clip.server().requestsTo(edited.toStdString()).front().header("Range"), "bytes=" + std::to_string(cut) + "-");
}
