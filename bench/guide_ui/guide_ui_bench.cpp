// orvik-bench-guide-ui: the remote-control guide on a generated guide of 5000 channels over 7 days of
// hourly programmes, in the real window signed in against the development backend. A blank window's
// frames are recorded first, the machine's floor; then the guide's with nothing changing, then while
// Right is held for a while, then Down, at a remote's repeat rate, each with the processor time a frame
// took; then the window query of one page (120 channels over 24 hours) is timed. Pictures of the guide
// as opened and after the keys go to gui-shots. The last line reads "p95_frame_ms=X page_query_ms=Y",
// X being what a frame costs (gui::FrameTimeRecorder); the line above it gives the frames' interval,
// which the display paces.
#include "gui/gui_environment.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"
#include "temporary_home.h"

#include "app/injection.h"
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/di/service_locator.h"
#include "core/utils/processor_time.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/data/profile_repository.h"
#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/presentation/tv_guide_screen_model.h"
#include "features/tv_guide/providers/epg_viewport_loader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kChannels = 5000;
constexpr int kDays = 7;
constexpr int kChannelsPerWrite = 250;
constexpr int kRepeatMs = 40;
// Right walks hourly programmes from now: 40 repeats cross a day edge and stay inside the two days ahead
// that the store keeps, so that Down then walks rows full of programmes.
constexpr int kHeldRightRepeats = 40;
// Down passes the 20 rows before the loaded end, which loads the next page.
constexpr int kHeldDownRepeats = 120;
constexpr int kRepaintMs = 16;
constexpr int kQueryRuns = 5;

QList<qint64> addChannels(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Bench"),
                                                                    QStringLiteral("http://provider.bench/list.m3u"),
                                                                    QStringLiteral("M3U")));
        QList<qint64> ids;
        for (int n = 0; n < kChannels; ++n)
            ids.append(s.insert(ChannelsCompanion::insert(profileId, playlist, QStringLiteral("Channel %1").arg(n, 4, 10, QLatin1Char('0')),
                                                          QStringLiteral("http://provider.bench/live/%1").arg(n))));
        return ids;
    };
    return ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// Hourly programmes from three days ago for seven days, staggered by channel so cells do not align.
void addProgrammes(qint64 profileId, const QList<qint64> &channels)
{
    const QDateTime first = GuideCalendarDay(QDate::currentDate().addDays(-3)).start();
    for (qsizetype from = 0; from < channels.size(); from += kChannelsPerWrite) {
        ProgramsByChannel batch;
        for (qsizetype i = from; i < std::min(channels.size(), from + kChannelsPerWrite); ++i) {
            std::vector<EpgProgramInput> programmes;
            const QDateTime start = first.addSecs((i % 4) * 900 - 3600);
            for (int hour = 0; hour < kDays * 24 + 1; ++hour)
                programmes.push_back({QStringLiteral("Programme %1").arg(hour), std::nullopt, start.addSecs(hour * 3600),
                                      start.addSecs((hour + 1) * 3600), std::nullopt, std::nullopt});
            batch.push_back({channels[i], std::move(programmes)});
        }
        ::waitFor(serviceLocator().get<EpgRepository>().replaceProgramsForChannels(profileId, std::move(batch)));
    }
}

// What the frames drawn while `drive` ran took: their costs and intervals, and the processor time the
// whole program spent per frame (all threads, the software rasteriser's included), which the machine's
// load moves far less than the intervals.
struct Frames {
    std::vector<double> costsMs;
    std::vector<double> intervalsMs;
    double cpuMsPerFrame = 0;
    // The main thread's share of it: bindings, layouts and the scene's changes, which the software
    // rasteriser's threads and the machine's load hardly move.
    double mainCpuMsPerFrame = 0;
    // The main thread's processor time inside the key events themselves: what the moves cost before any
    // drawing, which neither the load nor the number of frames drawn meanwhile moves.
    double keyCpuMs = 0;

    void print(const char *phase) const
    {
        std::printf("%s: p95 %.2f ms (interval %.2f ms) over %zu frames, %.2f ms of processor time a frame (%.2f ms on the main "
                    "thread)\n",
                    phase, gui::FrameTimeRecorder::percentileOf(costsMs, 95), gui::FrameTimeRecorder::percentileOf(intervalsMs, 95),
                    costsMs.size(), cpuMsPerFrame, mainCpuMsPerFrame);
    }
    void printPerMove(const char *phase, int moves) const
    {
        std::printf("%s: %.3f ms of main-thread processor time a move over %d moves\n", phase, keyCpuMs / double(std::max(1, moves)), moves);
    }
};

// The frames while `drive` runs, the window asked to draw every frame.
Frames recordFrames(gui::GuiWindow &window, const std::function<void()> &drive)
{
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, window.window(), [&window] { window.window()->update(); });
    repaint.start(kRepaintMs);
    gui::FrameTimeRecorder recorder(window.window());
    const double cpuBefore = ProcessorTime::processMs();
    const double mainCpuBefore = ProcessorTime::threadMs();
    recorder.start();
    drive();
    recorder.stop();
    Frames frames{recorder.costsMs(), recorder.intervalsMs()};
    const double framesDrawn = double(std::max<size_t>(1, frames.costsMs.size() + 1));
    frames.cpuMsPerFrame = (ProcessorTime::processMs() - cpuBefore) / framesDrawn;
    frames.mainCpuMsPerFrame = (ProcessorTime::threadMs() - mainCpuBefore) / framesDrawn;
    return frames;
}

// Holds `key` down at the repeat rate.
Frames holdKey(gui::GuiWindow &window, int key, int repeats)
{
    double keyCpuMs = 0;
    Frames frames = recordFrames(window, [&window, key, repeats, &keyCpuMs] {
        int sent = 0;
        QTimer repeat;
        QObject::connect(&repeat, &QTimer::timeout, window.window(), [&] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), sent > 0);
            const double before = ProcessorTime::threadMs();
            QGuiApplication::sendEvent(window.window(), &press);
            keyCpuMs += ProcessorTime::threadMs() - before;
            ++sent;
        });
        repeat.start(kRepeatMs);
        window.waitUntil([&] { return sent >= repeats; }, std::chrono::minutes(2));
        repeat.stop();
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QGuiApplication::sendEvent(window.window(), &release);
        window.settle(std::chrono::milliseconds(300));
    });
    frames.keyCpuMs = keyCpuMs;
    return frames;
}

double pageQueryMs(qint64 profileId)
{
    const GuideCalendarDay day(QDate::currentDate());
    GuideChannelPages pages(serviceLocator().get<PlaylistRepository>());
    GuideChannelPageRequest request;
    request.profileId = profileId;
    const EpgViewportSources sources{pages, serviceLocator().get<EpgRepository>(), nullptr};
    std::vector<double> runs;
    for (int run = 0; run <= kQueryRuns; ++run) {
        const EpgViewportQuery query{day.start(), std::nullopt, day.start(), 24, run * 120, 120};
        QElapsedTimer elapsed;
        elapsed.start();
        ::waitFor(loadEpgViewport(query, request, sources));
        // The first run warms the caches and is not counted.
        if (run > 0)
            runs.push_back(double(elapsed.nsecsElapsed()) / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const gui::GuiProcess process(argc, argv);
    if (!process.ready()) {
        std::fprintf(stderr, "the benchmark needs a display: %s\n", qPrintable(process.error()));
        return 1;
    }

    const DevBackendProcess backend;
    auto player = std::make_unique<gui::GuiWindow>();
    gui::GuiWindow &window = *player;
    if (!gui::startInProfileWithoutSources(window, backend)) {
        std::fprintf(stderr, "the player did not start\n");
        return 1;
    }
    const std::optional<qint64> profileId = serviceLocator().get<ProfileRepository>().getActiveProfileId();
    if (!profileId) {
        std::fprintf(stderr, "no active profile\n");
        return 1;
    }
    QElapsedTimer seeding;
    seeding.start();
    addProgrammes(*profileId, addChannels(*profileId));
    std::printf("seeded %d channels x %d days in %.1f s\n", kChannels, kDays, double(seeding.elapsed()) / 1000.0);

    // What this machine takes, at its present load, to draw a window with nothing in it: no screen
    // draws its frames faster than this.
    QFile blank(QDir(home.path()).filePath(QStringLiteral("blank.qml")));
    if (!blank.open(QIODevice::WriteOnly) || blank.write("import QtQuick\nItem {}\n") < 0) {
        std::fprintf(stderr, "cannot write the blank window's file\n");
        return 1;
    }
    blank.close();
    window.load(QUrl::fromLocalFile(blank.fileName()));
    recordFrames(window, [&window] { window.settle(std::chrono::seconds(3)); }).print("blank window");

    QQuickItem *screen = window.loadType(QStringLiteral("TvGuideScreen"));
    auto *guide = qobject_cast<TvGuideScreenModel *>(screen->property("guideModel").value<QObject *>());
    if (!guide || !window.waitUntil([&] { return guide->status() == QStringLiteral("ready"); }, std::chrono::seconds(60))) {
        std::fprintf(stderr, "the guide did not load\n");
        return 1;
    }
    // Loaded in place of the root view, the screen takes the keys only once it is given the focus.
    screen->forceActiveFocus();
    if (!window.waitUntil([&] { return window.focusIsInside(QStringLiteral("tvGuideGrid")); })) {
        std::fprintf(stderr, "the guide's grid did not take the focus\n");
        return 1;
    }
    window.settle(std::chrono::milliseconds(500));
    window.shot(QStringLiteral("guide-bench-opened"));
    // What this machine takes to draw the guide with nothing changing: the floor under the figures below.
    recordFrames(window, [&window] { window.settle(std::chrono::seconds(3)); }).print("idle");
    const double focusX = guide->focusX();
    const QString day = guide->columnDate();
    const Frames right = holdKey(window, Qt::Key_Right, kHeldRightRepeats);
    right.print("right");
    right.printPerMove("right", kHeldRightRepeats);
    const Frames down = holdKey(window, Qt::Key_Down, kHeldDownRepeats);
    down.print("down");
    down.printPerMove("down", kHeldDownRepeats);
    window.shot(QStringLiteral("guide-bench-held"));
    std::printf("focus on row %d, %.0f px on; %d channels loaded\n", guide->focusedRow(), guide->focusX() - focusX,
                guide->rows()->size());
    // Figures of keys that moved nothing would only repeat the idle ones. Right may have crossed into the
    // next day, whose axis starts again.
    if (guide->focusedRow() == 0 || (guide->focusX() <= focusX && guide->columnDate() == day)) {
        std::fprintf(stderr, "the held keys did not move the focus\n");
        return 1;
    }
    const auto held = [&](std::vector<double> Frames::*figures) {
        std::vector<double> both = right.*figures;
        both.insert(both.end(), (down.*figures).begin(), (down.*figures).end());
        return gui::FrameTimeRecorder::percentileOf(both, 95);
    };
    const double queryMs = pageQueryMs(*profileId);
    std::printf("%s\n", gui::FrameTimeRecorder::kLegend);
    std::printf("interval_p95_ms=%.2f\n", held(&Frames::intervalsMs));
    std::printf("p95_frame_ms=%.2f page_query_ms=%.2f\n", held(&Frames::costsMs), queryMs);
    player.reset();
    ::waitFor(releaseDependencies(serviceLocator()));
    return 0;
}
