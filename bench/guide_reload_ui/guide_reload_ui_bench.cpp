// orvik-bench-guide-reload-ui [MB]: the real player, signed in, reloads a generated guide source of about
// MB megabytes (default 120, the largest plain guide the streamed import accepts is 128 MiB) served from
// a loopback server, while the window keeps drawing; it reports the reload's time and the frame
// intervals. The last line is the 95th percentile.
#include "gui/gui_environment.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "loopback_file_server.h"
#include "temporary_home.h"
#include "xmltv_guide_generator.h"

#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "di/service_locator.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/profile/data/profile_repository.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kChannels = 2000;
constexpr qint64 kSampleProgrammes = 4000;
constexpr qint64 kDefaultMegabytes = 120;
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

// The active profile, or one made for the run when the account has none yet.
qint64 benchProfile()
{
    if (const std::optional<qint64> active = serviceLocator().get<ProfileRepository>().getActiveProfileId())
        return *active;
    auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("bench"), QStringLiteral("Bench"))); };
    return QCoro::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// The live channels of one source of the profile, named by the guide's channel ids.
qint64 addChannels(qint64 profileId, const QStringList &guideIds)
{
    auto job = [profileId, guideIds](DbSession &s) {
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Bench"), QStringLiteral("http://provider.bench/list.m3u"),
                                                                    QStringLiteral("M3U")));
        for (const QString &id : guideIds) {
            auto channel = ChannelsCompanion::insert(profileId, playlist, QStringLiteral("Channel ") + id, QStringLiteral("http://provider.bench/live/") + id);
            channel.tvgId = std::optional<QString>(id);
            s.insert(channel);
        }
        return qint64(guideIds.size());
    };
    return QCoro::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

QCoro::Task<> reload(EpgSourcesRepository &sources, qint64 profileId, QString url, bool &done, QString &failure)
{
    const EpgSourcesRepository::SourceEdit edit{.profileId = profileId, .name = QStringLiteral("Bench guide"), .url = url};
    try {
        co_await sources.saveSource(edit);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    done = true;
}

qint64 publishedProgrammes()
{
    auto job = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM programs")).integer(); };
    return QCoro::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
}

} // namespace

int main(int argc, char **argv)
{
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : kDefaultMegabytes;
    TemporaryHome home;
    gui::VirtualDisplay display;
    if (!display.ready()) {
        std::fprintf(stderr, "the benchmark needs a display: %s\n", qPrintable(display.error()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("guide.xml"));
    const GeneratedGuide generated = writeGuide(path, megabytes);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const LoopbackFileServer server(file.readAll(), QStringLiteral("/guide.xml"), QStringLiteral("application/xml"));
    file.close();

    const DevBackendProcess backend;
    gui::GuiWindow window;
    if (!gui::startSignedIn(window, backend) || !window.waitUntil([&] { return window.find(QStringLiteral("mainLayout")) != nullptr; })) {
        std::fprintf(stderr, "the main layout did not start\n");
        return 1;
    }
    const qint64 profileId = benchProfile();
    const qint64 channels = addChannels(profileId, generated.channelIds.mid(0, kChannels));
    window.settle(std::chrono::milliseconds(500));

    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, window.window(), [&window] { window.window()->update(); });
    repaint.start(kRepaintMs);
    gui::FrameTimeRecorder recorder(window.window());
    recorder.start();
    QElapsedTimer elapsed;
    elapsed.start();
    bool done = false;
    QString failure;
    QCoro::Task<> reloading = reload(serviceLocator().get<EpgSourcesRepository>(), profileId, server.url(), done, failure);
    window.waitUntil([&] { return done; }, std::chrono::minutes(30));
    const qint64 reloadMs = elapsed.elapsed();
    recorder.stop();
    repaint.stop();

    std::printf("guide of %.1f MB (%lld programmes, %lld channels matched)\n", double(generated.bytes) / 1e6, qlonglong(generated.programmes),
                qlonglong(channels));
    std::printf("reload: %.2f s, %lld programmes published%s\n", double(reloadMs) / 1000.0, qlonglong(publishedProgrammes()),
                failure.isEmpty() ? "" : qPrintable(QStringLiteral(", failed: ") + failure));
    std::printf("frames: %d\n", recorder.frames());
    std::printf("p50_frame_ms=%.2f\n", recorder.percentileMs(50));
    std::printf("p99_frame_ms=%.2f\n", recorder.percentileMs(99));
    std::printf("max_frame_ms=%.2f\n", recorder.percentileMs(100));
    std::printf("p95_frame_ms=%.2f\n", recorder.percentileMs(95));
    return failure.isEmpty() ? 0 : 1;
}
