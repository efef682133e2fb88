// orvik-bulk-load-child FOLDER: opens the database in FOLDER and writes channel rows as a bulk load
// that never ends, printing "written N" after each committed batch, until it is killed.
#include "core/database/app_database.h"
#include "core/database/bulk_load.h"
#include "core/database/tables/channels_table.h"
#include "core/database/write_pacing.h"
#include "core/security/playlist_credential_cipher.h"

#include "catalog_source.h"
#include "in_memory_stores.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Rows per transaction. The reported totals therefore go 500, 1000, 1500, and a reader can wait
// for one of these exact lines.
constexpr int kBatch = 500;

QCoro::Task<> loadForever(AppDatabase &db)
{
    // The channels refer to this profile and playlist, so both are committed before the load
    // begins.
    const auto ids = co_await db.write([](DbSession &s) { return insertProfileAndSource(s); });
    const qint64 profile = ids.first;
    const qint64 playlist = ids.second;
    const QStringList tables{QStringLiteral("channels")};
    std::function<QCoro::Task<>()> load = [&db, profile, playlist]() -> QCoro::Task<> {
        for (int written = 0;; written += kBatch) {
            // Each batch is a write of its own and is committed when the await returns, so a
            // printed total never runs ahead of the file.
            co_await db.write([written, profile, playlist](DbSession &s) {
                for (int i = written; i < written + kBatch; ++i) {
                    auto values = ChannelsCompanion::insert(profile, playlist, QStringLiteral("Chaîne %1").arg(i),
                                                            QStringLiteral("http://provider.test/live/%1.ts").arg(i));
                    values.group = QStringLiteral("Groupe %1").arg(i % 7);
                    s.insert(values);
                }
            });
            std::printf("written %d\n", written + kBatch);
            // Output to a pipe is buffered; without the flush the process reading it would wait
            // for lines that are already printed.
            std::fflush(stdout);
            co_await WritePacing::yieldToEventLoop();
        }
    };
    // `load` lives in this coroutine's frame, which stays alive as long as run() is awaited.
    co_await db.bulkLoads().run(tables, load);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    InMemorySecureStore store;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    QCoro::waitFor(cipher->initialize(store));
    AppDatabase db({.cipher = cipher, .documentsDirectory = application.arguments().value(1)});
    // The load starts once exec() is running, because its awaits resume through the event loop.
    // The task is not awaited; the coroutine carries on by itself.
    QTimer::singleShot(0, [&db] { loadForever(db); });
    return application.exec();
}
