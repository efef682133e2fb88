// orvik-bench-guide-reload-ui [MB]: the real player, signed in, reloads a generated guide source served
// from a loopback server while the window keeps drawing, and reports the reload and what its frames cost
// (gui::FrameTimeRecorder), with the intervals between them, which the display paces.
// Two guides: one of MB megabytes (default 350) sent in chunks without a declared length, which the
// streamed import reads until its 128 MiB budget refuses it, and the largest plain guide the budget
// accepts (120 MB). The last line is the 95th percentile of the frames' cost over both reloads, the
// interval's above it.
#include "gui/gui_environment.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "loopback_file_server.h"
#include "task_wait.h"
#include "temporary_home.h"
#include "xmltv_guide_generator.h"

#include "app/injection.h"
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/di/service_locator.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/profile/data/profile_repository.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kChannels = 2000;
constexpr qint64 kSampleProgrammes = 4000;
constexpr qint64 kDefaultMegabytes = 350;
constexpr qint64 kAcceptedMegabytes = 120;
constexpr qint64 kHoursBeforeNow = 6;
constexpr int kRepaintMs = 16;

QDateTime guideStart()
{
    const qint64 hour = 3600;
    return QDateTime::fromSecsSinceEpoch((QDateTime::currentSecsSinceEpoch() / hour - kHoursBeforeNow) * hour, Qt::UTC);
}

// A guide of about `megabytes`: two small samples give the size of the channel list and of a programme.
GeneratedGuide writeGuide(const QString &path, qint64 megabytes)
{
    const GeneratedGuide small = writeGeneratedXmltv(path, kChannels, kSampleProgrammes, guideStart());
    const GeneratedGuide larger = writeGeneratedXmltv(path, kChannels, 2 * kSampleProgrammes, guideStart());
    const double perProgramme = double(larger.bytes - small.bytes) / double(kSampleProgrammes);
    const double fixed = double(small.bytes) - perProgramme * double(kSampleProgrammes);
    return writeGeneratedXmltv(path, kChannels, qint64((double(megabytes) * 1e6 - fixed) / perProgramme), guideStart());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The active profile, or one made for the run when the account has none yet.
qint64 benchProfile()
{
    if (const std::optional<qint64> active = serviceLocator().get<ProfileRepository>().getActiveProfileId())
        return *active;
    auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("bench"), QStringLiteral("Bench"))); };
    return ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// The live channels of one source of the profile, named by the guide's channel ids.
void addChannels(qint64 profileId, const QStringList &guideIds)
{
    auto job = [profileId, guideIds](DbSession &s) {
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Bench"), QStringLiteral("http://provider.bench/list.m3u"),
                                                                    QStringLiteral("M3U")));
        for (const QString &id : guideIds) {
            auto channel = ChannelsCompanion::insert(profileId, playlist, QStringLiteral("Channel ") + id, QStringLiteral("http://provider.bench/live/") + id);
            channel.tvgId = std::optional<QString>(id);
            s.insert(channel);
        }
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

qint64 publishedProgrammes()
{
    auto job = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM programs")).integer(); };
    return ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
}

QCoro::Task<> addAndReload(EpgSourcesRepository &sources, qint64 profileId, QString url, bool &done, QString &failure)
{
    const EpgSourcesRepository::SourceEdit edit{.profileId = profileId, .name = url.section(u'/', -1), .url = url};
    try {
        co_await sources.saveSource(edit);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    done = true;
}

struct Measured {
    qint64 reloadMs = 0;
    QString failure;
    std::vector<double> costsMs;
    std::vector<double> intervalsMs;
};

// One reload as a new source of the profile while the window is asked to draw every 16 ms.
Measured measureReload(gui::GuiWindow &window, qint64 profileId, const QString &url)
{
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, window.window(), [&window] { window.window()->update(); });
    repaint.start(kRepaintMs);
    gui::FrameTimeRecorder recorder(window.window());
    recorder.start();
    QElapsedTimer elapsed;
    elapsed.start();
    bool done = false;
    Measured measured;
    QCoro::Task<> reloading = addAndReload(serviceLocator().get<EpgSourcesRepository>(), profileId, url, done, measured.failure);
    window.waitUntil([&] { return done; }, std::chrono::minutes(30));
    measured.reloadMs = elapsed.elapsed();
    recorder.stop();
    measured.costsMs = recorder.costsMs();
    measured.intervalsMs = recorder.intervalsMs();
    return measured;
}

void report(const char *label, double megabytes, const Measured &measured)
{
    const auto cost = [&](double rank) { return gui::FrameTimeRecorder::percentileOf(measured.costsMs, rank); };
    std::printf("%s: %.1f MB guide, reload %.2f s%s\n", label, megabytes, double(measured.reloadMs) / 1000.0,
                measured.failure.isEmpty() ? "" : qPrintable(QStringLiteral(", refused: ") + measured.failure));
    std::printf("  frames: %zu, cost p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms; interval p95 %.2f ms\n",
                measured.costsMs.size(), cost(50), cost(95), cost(99), cost(100),
                gui::FrameTimeRecorder::percentileOf(measured.intervalsMs, 95));
}

} // namespace

int main(int argc, char **argv)
{
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : kDefaultMegabytes;
    TemporaryHome home;
    const gui::GuiProcess process(argc, argv);
    if (!process.ready()) {
        std::fprintf(stderr, "the benchmark needs a display: %s\n", qPrintable(process.error()));
        return 1;
    }

    QTemporaryDir scratch;
    const GeneratedGuide large = writeGuide(scratch.filePath(QStringLiteral("large.xml")), megabytes);
    const GeneratedGuide accepted = writeGuide(scratch.filePath(QStringLiteral("accepted.xml")), kAcceptedMegabytes);
    const LoopbackFileServer largeServer(readFile(scratch.filePath(QStringLiteral("large.xml"))), QStringLiteral("/large.xml"),
                                         QStringLiteral("application/xml"), LoopbackFileServer::Framing::chunked);
    const LoopbackFileServer acceptedServer(readFile(scratch.filePath(QStringLiteral("accepted.xml"))), QStringLiteral("/accepted.xml"),
                                            QStringLiteral("application/xml"));

    const DevBackendProcess backend;
    auto player = std::make_unique<gui::GuiWindow>();
    gui::GuiWindow &window = *player;
    if (!gui::startInProfile(window, backend) || !window.waitUntil([&] { return window.find(QStringLiteral("mainLayout")) != nullptr; })) {
        std::fprintf(stderr, "the main layout did not start\n");
        return 1;
    }
    const qint64 profileId = benchProfile();
    addChannels(profileId, accepted.channelIds.mid(0, kChannels));
    window.settle(std::chrono::milliseconds(500));

    const Measured refused = measureReload(window, profileId, largeServer.url());
    report("chunked guide", double(large.bytes) / 1e6, refused);
    const Measured loaded = measureReload(window, profileId, acceptedServer.url());
    report("accepted guide", double(accepted.bytes) / 1e6, loaded);
    std::printf("  %lld programmes published\n", qlonglong(publishedProgrammes()));

    const auto both = [&](std::vector<double> Measured::*figures) {
        std::vector<double> all = refused.*figures;
        all.insert(all.end(), (loaded.*figures).begin(), (loaded.*figures).end());
        return gui::FrameTimeRecorder::percentileOf(all, 95);
    };
    std::printf("%s\n", gui::FrameTimeRecorder::kLegend);
    std::printf("interval_p95_ms=%.2f\n", both(&Measured::intervalsMs));
    std::printf("p95_frame_ms=%.2f\n", both(&Measured::costsMs));
    // The services go before the process does, so that no database job outlives them.
    player.reset();
    ::waitFor(releaseDependencies(serviceLocator()));
    return loaded.failure.isEmpty() ? 0 : 1;
}
