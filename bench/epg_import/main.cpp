// orvik-bench-epg-import [FILE]: imports a guide into a fresh database holding 2,000 live channels whose
// guide ids match the guide's first 2,000 channels, as a guide source reload does: the guide is served
// from a loopback server, streamed through the parse worker into the source's programmes, then merged
// into the published programmes. Without FILE it imports a generated guide of 2,000 channels and
// 120,000 programmes around the current time. The last line is "programmes=N seconds=S". A guide the
// import refuses (past its size budgets, not XML) ends the run with "refused=<reason> seconds=S" and
// status 1, as the product refuses it.
#include "bench_memory.h"
#include "loopback_file_server.h"
#include "xmltv_guide_generator.h"

#include "core/database/tables/channels_table.h"
#include "core/errors/error_description.h"
#include "core/database/tables/epg_sources_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "features/epg/data/parse/gzip_inflater.h"
#include "features/epg/data/parse/xmltv_document_reader.h"
#include "features/epg/data/store/epg_repository.h"

#include "in_memory_stores.h"
#include "task_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Reads the guide twice: once to pick the channel ids that the database is filled with, and once
// through the HTTP import that is timed. The ids must be known before the store is built, since
// its channels are made from them. The clock starts after the database, the server and the
// repository are ready, and stops before the published rows are counted. It is read once between
// the import and the merge, so that each gets its own figure.
constexpr int kChannels = 2000;
constexpr qint64 kProgrammes = 120000;
constexpr qint64 kHoursBeforeNow = 6;
constexpr qint64 kSecondsPerHour = 3600;
// 1 MiB a read.
constexpr qint64 kReadChunk = 1 << 20;

// The guide's channel ids in order: the declared ones, else those its programmes name. A compressed
// guide is read inflated; a guide that cannot be read gives the ids found before the fault, and the
// import then judges it.
QStringList guideChannelIds(const QString &path, int wanted)
{
    QStringList ids;
    QSet<QString> seen;
    // Keeps the first sighting of each id, in guide order, and ignores the rest once `wanted` are
    // held. The set is there for the lookup, the list for the order.
    auto add = [&](const QString &id) {
        if (ids.size() < wanted && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    };
    // Both callbacks feed the same list, so a programme whose channel was already declared adds
    // nothing, and a guide without channel declarations still yields ids.
    XmltvEventStateMachine events([&](const QString &id, const QString &) { add(id); },
                                  [&](EpgProgram &&program) { add(program.channelId); });
    XmltvDocumentReader reader(events);
    GzipInflater inflater;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // The two bytes that open a gzip stream. peek() leaves the position at the start, so the loop
    // below still reads them.
    const bool compressed = file.peek(2) == QByteArrayLiteral("\x1f\x8b");
    const GzipInflater::Sink toReader = [&reader](const char *bytes, qsizetype length) { reader.feed(bytes, length); };
    try {
        // The limit is tested between chunks, so a large guide is not read to its end once enough
        // ids are found; what remains of the current chunk is still parsed.
        while (!file.atEnd() && ids.size() < wanted) {
            const QByteArray chunk = file.read(kReadChunk);
            if (compressed)
                inflater.add(chunk.constData(), chunk.size(), toReader);
            else
                reader.feed(chunk.constData(), chunk.size());
        }
    } catch (const std::exception &) {
    }
    return ids;
}

// Owns the database and the folder it lives in. The folder is declared first, so it is destroyed
// last, after the database object that uses it.
struct Store {
    QTemporaryDir folder;
    std::unique_ptr<AppDatabase> db;
    qint64 profileId = 0;
    qint64 sourceId = 0;

    Store(std::shared_ptr<PlaylistCredentialCipher> cipher, const QStringList &channelIds)
    {
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = std::move(cipher), .documentsDirectory = folder.path()});
        // Fills everything in one write job and returns the two row ids that the import needs. The
        // list of ids is captured by value, so the job does not depend on the caller's.
        auto job = [channelIds](DbSession &s) {
            const qint64 profile = s.insert(ProfilesCompanion::insert(QStringLiteral("bench"), QStringLiteral("Bench")));
            const qint64 playlist = s.insert(PlaylistsCompanion::insert(profile, QStringLiteral("Bench"),
                                                                        QStringLiteral("http://provider.bench/list.m3u"),
                                                                        QStringLiteral("M3U")));
            for (const QString &id : channelIds) {
                auto channel = ChannelsCompanion::insert(profile, playlist, QStringLiteral("Channel ") + id,
                                                         QStringLiteral("http://provider.bench/live/") + id);
                // The link between channel and guide: the name and the address only contain the id
                // as text.
                channel.tvgId = std::optional<QString>(id);
                s.insert(channel);
            }
            const qint64 source = s.insert(EpgSourcesCompanion::insert(profile, QStringLiteral("Guide"),
                                                                       QStringLiteral("http://provider.bench/guide.xml")));
            return std::pair{profile, source};
        };
        std::tie(profileId, sourceId) = QCoro::waitFor(db->write(std::move(job)));
    }
    // Waits for the close to finish before the members go, so that the folder is not removed under
    // an open database.
    ~Store() { QCoro::waitFor(db->close()); }

    qint64 count(const QString &sql)
    {
        auto job = [sql](DbSession &s) { return s.scalar(sql).integer(); };
        return QCoro::waitFor(db->read(std::move(job)));
    }
};

// Takes the url by value, so the coroutine's frame holds its own copy. The repository and the
// store are references and must outlive the task; main waits for it while both are in scope.
QCoro::Task<std::optional<EpgStreamJobResult>> importGuide(EpgRepository &repository, const Store &store, QString url)
{
    co_return co_await repository.tryLoadSourceStreamed(store.sourceId, std::nullopt, std::nullopt, false,
                                                        store.profileId, url, std::nullopt);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.filePath(QStringLiteral("guide.xml"));
    if (argc <= 1) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The integer division drops the minutes and seconds, so the guide starts on a full hour:
        // at 14:37 UTC it starts at 08:00.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(
            (now.toSecsSinceEpoch() / kSecondsPerHour - kHoursBeforeNow) * kSecondsPerHour, Qt::UTC);
        writeGeneratedXmltv(path, kChannels, kProgrammes, start);
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Held in memory and served from there, so reading the guide from disk is not part of the
    // measured time.
    const QByteArray body = file.readAll();
    // May hold fewer than 2,000 ids when the guide names fewer channels; the store then gets that
    // many channels.
    const QStringList channelIds = guideChannelIds(path, kChannels);

    InMemorySecureStore secureStore;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    QCoro::waitFor(cipher->initialize(secureStore));
    Store store(cipher, channelIds);
    // One neutral content type for both cases, as FILE may be plain or compressed.
    const LoopbackFileServer server(body, QStringLiteral("/guide.xml"), QStringLiteral("application/octet-stream"));
    HttpClient client;
    // Declared after the store and the client it is given, so it is destroyed before them.
    EpgRepository repository({.db = *store.db, .client = client});

    QElapsedTimer timer;
    timer.start();
    std::optional<EpgStreamJobResult> imported;
    double importSeconds = 0;
    try {
        imported = ::waitFor(importGuide(repository, store, server.url()));
        // Read before the merge starts. With 3.0 s here and 5.2 s in total, the merge is reported
        // as 2.2 s.
        importSeconds = double(timer.nsecsElapsed()) / 1e9;
        ::waitFor(repository.rebuildMergedPrograms(store.profileId));
    } catch (...) {
        // Reached by a failure of the import or of the merge. Returning from here still runs the
        // store's destructor, which closes the database.
        std::printf("guide of %.1f MB refused\n", double(body.size()) / 1e6);
        std::printf("refused=%s seconds=%.3f\n", qPrintable(ErrorDescription(std::current_exception()).text),
                    double(timer.nsecsElapsed()) / 1e9);
        return 1;
    }
    const double totalSeconds = double(timer.nsecsElapsed()) / 1e9;

    // Counts what is in the published table after the merge, which can differ from the parsed and
    // staged figures printed below.
    const qint64 published = store.count(QStringLiteral("SELECT COUNT(*) FROM programs"));
    std::printf("guide of %.1f MB, %lld channels matched\n", double(body.size()) / 1e6, qlonglong(channelIds.size()));
    // The details are optional: without them this line is left out and the others are still
    // printed.
    if (imported && imported->counters && imported->metrics)
        std::printf("  streamed import: %.3f s, %lld programmes parsed, %lld rows staged\n", importSeconds,
                    qlonglong(imported->counters->programs), qlonglong(imported->metrics->staged));
    std::printf("  merge and publication: %.3f s, %lld programmes published\n", totalSeconds - importSeconds,
                qlonglong(published));
    // The peak of the whole process, including the guide held in `body`. The unit here is
    // 1,048,576 bytes, while the guide's size above is in millions of bytes.
    std::printf("  peak resident memory: %.0f MB\n", double(peakResidentBytes()) / 1048576.0);
    std::printf("programmes=%lld seconds=%.3f\n", qlonglong(published), totalSeconds);
    return 0;
}
