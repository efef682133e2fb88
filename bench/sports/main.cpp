// orvik-bench-sports [CHANNELS]: matches one generated day of 300 sports events against CHANNELS live
// channels (default 100 000) and their guide for the day, as the sport hub does, while a timer on the
// event loop records its longest pause. Prints "seconds=S matches=M max_gap_ms=G".
#include "fake_epg_offsets.h"
#include "in_memory_stores.h"

#include "core/database/app_database.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "features/sports/data/sports_channel_finder.h"
#include "features/sports/data/sports_channel_source.h"
#include "sports_bench_catalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <cstdio>

namespace {

// The longest time between two turns of the event loop, measured by a timer that asks for every turn.
class GapMeter {
public:
    GapMeter()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SportsBenchSize size;
    if (argc > 1)
        size.channels = QString::fromLocal8Bit(argv[1]).toInt();
    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    QCoro::waitFor(cipher->initialize(secureStore));
    AppDatabase db(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
    const qint64 profileId =
        QCoro::waitFor(db.write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("bench"), QStringLiteral("Bench"))); }));

    const QDate day = QDate::currentDate();
    QElapsedTimer timer;
    timer.start();
    const qint64 programmes = writeSportsBenchCatalogue(db, profileId, size, day);
    std::printf("catalogue: %d channels, %lld programmes, ready in %.1f s\n", size.channels, programmes, double(timer.elapsed()) / 1000);

    FakeEpgOffsets offsets;
    SportsChannelSource source(db, offsets);
    SportsChannelFinder finder(source);
    const SportsDay events = sportsBenchDay(size, day);
    const QDateTime now(day, QTime(9, 0));

    GapMeter gaps;
    gaps.start();
    timer.restart();
    const SportsEventChannels found = QCoro::waitFor(finder.find(events, now, profileId, SportsChannelVisibility()));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const qint64 longestGap = gaps.stop();

    qint64 matches = 0;
    for (const auto &entry : found)
        matches += entry.second.size();
    std::printf("seconds=%.3f matches=%lld max_gap_ms=%lld\n", seconds, matches, longestGap);
    QCoro::waitFor(db.close());
    return 0;
}
