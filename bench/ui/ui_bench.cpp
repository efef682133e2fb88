// Switches the main layout through its destinations in a real window (a private Xvfb when no display
// is set) and reports what its frames cost; then, on a source of a few hundred films, holds Right along
// the home's rail of recent films and Up and Down between rails and reports those frames as
// `home_p95_frame_ms`, with the processor time the process spent meanwhile (`home_cpu_ms`, all threads:
// less moved by other load on the machine than frame times) and, where the system counts them, the
// instructions run per frame (`home_minstr_per_frame`, hardly moved by load at all), and those of a
// frame of the home standing still (`home_still_minstr_per_frame`: what drawing it costs, without the
// work of the keys; compare it before and after a change of what the home draws). A frame's cost is
// the GUI thread's processor time for it plus the render thread's span from synchronisation to swap
// (gui::FrameTimeRecorder); the intervals between frames, which the display's timer paces, are printed
// beside as `..._interval_p95_ms`. The switches' instructions are printed per switch, those of all
// threads as `switch_minstr_per_switch` and the GUI thread's alone (building and updating the views,
// without the rasteriser) as `switch_gui_minstr_per_switch`, then the GUI thread's per switch to each
// destination as `switch_gui_minstr_to_destination_N` (N its index): where the cost lies. Where no
// counters are, the GUI thread's processor time per switch to each destination still shows it, as
// `switch_gui_cpu_ms_to_destination_N`. Destinations are built over the frames after a switch, so the
// time from a switch until the destination's page stands complete is printed too, as
// `switch_ready_ms_to_destination_N` (the middle of a few rounds, each switch waiting for its page), and
// the 95th percentile of the frames drawn after the switches to each destination, as
// `switch_p95_frame_ms_to_destination_N`: which destination holds frames up.
// The last line is the 95th percentile of the destination switches.
#include "generated_films.h"
#include "instruction_counter.h"
#include "still_frames.h"

#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "core/utils/processor_time.h"
#include "features/home/providers/home_data_provider.h"
#include "gui/gui_environment.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "temporary_home.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int kRounds = 12;
// One switch every four frames at 60 Hz: each switch is followed by frames that show it.
constexpr int kSwitchIntervalMs = 66;
constexpr int kHomeFilms = 400;
// A held key repeats at about the rate of a remote held down.
constexpr int kHeldRepeats = 90;
constexpr int kRepeatIntervalMs = 33;
constexpr int kRailSteps = 2;
constexpr int kStillFrames = 60;

void holdKey(gui::GuiWindow &window, Qt::Key key, int repeats)
{
    for (int repeat = 0; repeat < repeats; ++repeat) {
        QTest::keyPress(window.window(), key, Qt::NoModifier);
        QTest::qWait(kRepeatIntervalMs);
    }
    QTest::keyRelease(window.window(), key);
}

int railCount(const gui::GuiWindow &window, const QString &rail)
{
    QQuickItem *section = window.find(QStringLiteral("homeRail.") + rail);
    const QObject *model = section ? section->property("rail").value<QObject *>() : nullptr;
    return model ? model->property("count").toInt() : 0;
}

// User and system time of the whole process so far.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct HomeFrames {
    double p95Ms = 0;
    double intervalP95Ms = 0;
    double cpuMs = 0;
    // Millions of instructions per frame, all threads; none without counters.
    std::optional<double> megaInstructionsPerFrame;
};

// Held Right along a rail, then Down and Up between the rails; none when the home did not fill.
std::optional<HomeFrames> homeRailFrames(gui::GuiWindow &window)
{
    const qint64 profile = addGeneratedFilms({.count = kHomeFilms, .rated = true});
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    providerContainer().read(homeDataProvider, profile)->reloadRails();
    if (!window.waitUntil([&] { return railCount(window, QStringLiteral("recentlyAddedMovies")) >= 20; }, std::chrono::seconds(30)))
        return std::nullopt;
    window.settle(std::chrono::milliseconds(500));
    QMetaObject::invokeMethod(window.find(QStringLiteral("page-0")), "focusContent");
    window.settle();
    // The walk runs along the long rail of recent films, with rails above it to step to.
    const QString walkedRail = QStringLiteral("homeCard.recentlyAddedMovies.");
    for (int step = 0; step < 8 && window.focusedName().startsWith(QStringLiteral("homeCard.")) &&
                       !window.focusedName().startsWith(walkedRail);
         ++step)
        window.press(Qt::Key_Down);
    if (!window.focusedName().startsWith(walkedRail))
        return std::nullopt;
    // Right goes no further than the rail's last card: a key that moves nothing draws no frame, and the
    // wait for the next one would count as a frame time.
    const int along = std::min(kHeldRepeats, railCount(window, QStringLiteral("recentlyAddedMovies")) - 1);

    // Said at once, so that a profiler can be attached for the held keys alone.
    std::printf("home: holding keys\n");
    std::fflush(stdout);
    gui::FrameTimeRecorder recorder(window.window());
    InstructionCounter instructions;
    const bool counted = instructions.start();
    const double cpuBefore = processCpuMs();
    recorder.start();
    holdKey(window, Qt::Key_Right, along);
    // Up and Down stay between the rails: fewer steps than there are rails above the walked one.
    for (int round = 0; round < 6; ++round) {
        holdKey(window, Qt::Key_Up, kRailSteps);
        holdKey(window, Qt::Key_Down, kRailSteps);
    }
    holdKey(window, Qt::Key_Left, along);
    recorder.stop();
    const double cpuMs = processCpuMs() - cpuBefore;
    std::printf("home frames: %d, focused: %s\n", recorder.frames(), qPrintable(window.focusedName()));
    HomeFrames frames{.p95Ms = recorder.percentileMs(95), .intervalP95Ms = recorder.intervalPercentileMs(95), .cpuMs = cpuMs};
    if (counted && recorder.frames() > 0)
        frames.megaInstructionsPerFrame = instructions.instructions() / 1e6 / recorder.frames();
    return frames;
}

// What the GUI thread spent on the switches to each destination, summed over the rounds.
struct DestinationCosts {
    std::array<double, NavigationIndex::kDestinationCount> instructions{};
    std::array<double, NavigationIndex::kDestinationCount> cpuMs{};
    // The costs of the frames drawn from each switch to the next.
    std::array<std::vector<double>, NavigationIndex::kDestinationCount> framesMs;
};

// Every destination in turn, round after round; returns the number of switches. `costs` gets what the
// GUI thread ran from each switch to the next (its instructions only where `guiCounter` counts them).
int switchDestinations(gui::GuiWindow &window, const gui::FrameTimeRecorder &recorder, const InstructionCounter *guiCounter,
                       DestinationCosts &costs)
{
    NavigationIndex &navigation = NavigationIndex::instance();
    int switches = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int destination = 0; destination < NavigationIndex::kDestinationCount; ++destination) {
            const double instructionsBefore = guiCounter ? guiCounter->instructions() : 0;
            const double cpuBefore = ProcessorTime::threadMs();
            const std::size_t framesBefore = recorder.costsMs().size();
            navigation.setCurrentIndex(destination);
            window.window()->update();
            QTest::qWait(kSwitchIntervalMs);
            costs.cpuMs[destination] += ProcessorTime::threadMs() - cpuBefore;
            const std::vector<double> frames = recorder.costsMs();
            costs.framesMs[destination].insert(costs.framesMs[destination].end(), frames.begin() + std::ptrdiff_t(framesBefore), frames.end());
            if (guiCounter)
                costs.instructions[destination] += guiCounter->instructions() - instructionsBefore;
            ++switches;
        }
    }
    return switches;
}

// The middle of a few rounds of: switch to each destination in turn and wait until its page is built.
std::array<double, NavigationIndex::kDestinationCount> readyAfterSwitchMs(gui::GuiWindow &window)
{
    constexpr int kReadyRounds = 3;
    std::array<std::vector<double>, NavigationIndex::kDestinationCount> samples;
    for (int round = 0; round < kReadyRounds; ++round) {
        for (int destination = 0; destination < NavigationIndex::kDestinationCount; ++destination) {
            const QQuickItem *slot = window.find(QStringLiteral("destination-%1").arg(destination));
            QElapsedTimer elapsed;
            elapsed.start();
            NavigationIndex::instance().setCurrentIndex(destination);
            window.waitUntil([&] { return slot && slot->property("page").value<QQuickItem *>() != nullptr; },
                             std::chrono::seconds(10));
            samples[destination].push_back(double(elapsed.elapsed()));
            window.settle();
        }
    }
    std::array<double, NavigationIndex::kDestinationCount> middles{};
    for (int destination = 0; destination < NavigationIndex::kDestinationCount; ++destination) {
        std::vector<double> &times = samples[destination];
        std::sort(times.begin(), times.end());
        middles[destination] = times[times.size() / 2];
    }
    return middles;
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const gui::GuiProcess process(argc, argv);
    if (!process.ready()) {
        std::fprintf(stderr, "the UI benchmark needs a display: %s\n", qPrintable(process.error()));
        return 1;
    }

    const DevBackendProcess backend;
    gui::GuiWindow window;
    if (!gui::startInProfile(window, backend) ||
        !window.waitUntil([&] { return window.find(QStringLiteral("mainLayout")) != nullptr; })) {
        std::fprintf(stderr, "the main layout did not start\n");
        return 1;
    }
    window.settle(std::chrono::milliseconds(500));

    gui::FrameTimeRecorder recorder(window.window());
    InstructionCounter switchInstructions;
    InstructionCounter switchGuiInstructions;
    const bool switchesCounted = switchInstructions.start() && switchGuiInstructions.startOnThisThread();
    recorder.start();
    QElapsedTimer elapsed;
    elapsed.start();
    DestinationCosts perDestination;
    const int switches = switchDestinations(window, recorder, switchesCounted ? &switchGuiInstructions : nullptr, perDestination);
    recorder.stop();
    const double switchInstructionCount = switchInstructions.instructions();
    const double switchGuiInstructionCount = switchGuiInstructions.instructions();

    const int destinationFrames = recorder.frames();
    const double p50 = recorder.percentileMs(50);
    const double p95 = recorder.percentileMs(95);
    const double p99 = recorder.percentileMs(99);
    const double intervalP95 = recorder.intervalPercentileMs(95);
    const qint64 switchingMs = elapsed.elapsed();
    const std::array<double, NavigationIndex::kDestinationCount> readyMs = readyAfterSwitchMs(window);

    const std::optional<HomeFrames> homeFrames = homeRailFrames(window);
    if (!homeFrames) {
        std::fprintf(stderr, "the home rails did not fill or take the focus: %s\n", qPrintable(window.focusedName()));
        return 1;
    }
    std::printf("home: standing still\n");
    std::fflush(stdout);
    if (const std::optional<double> still = stillFrameMegaInstructions(window, kStillFrames))
        std::printf("home_still_minstr_per_frame=%.1f\n", *still);
    std::printf("%s\n", gui::FrameTimeRecorder::kLegend);
    std::printf("home_cpu_ms=%.0f\n", homeFrames->cpuMs);
    if (homeFrames->megaInstructionsPerFrame)
        std::printf("home_minstr_per_frame=%.1f\n", *homeFrames->megaInstructionsPerFrame);
    std::printf("home_interval_p95_ms=%.2f\n", homeFrames->intervalP95Ms);
    std::printf("home_p95_frame_ms=%.2f\n", homeFrames->p95Ms);

    std::printf("destination switches: %d in %lld ms\n", switches, static_cast<long long>(switchingMs));
    std::printf("frames: %d\n", destinationFrames);
    if (switchesCounted) {
        std::printf("switch_minstr_per_switch=%.1f\n", switchInstructionCount / 1e6 / switches);
        std::printf("switch_gui_minstr_per_switch=%.1f\n", switchGuiInstructionCount / 1e6 / switches);
        for (int destination = 0; destination < NavigationIndex::kDestinationCount; ++destination)
            std::printf("switch_gui_minstr_to_destination_%d=%.1f\n", destination,
                        perDestination.instructions[destination] / 1e6 / kRounds);
    }
    for (int destination = 0; destination < NavigationIndex::kDestinationCount; ++destination)
        std::printf("switch_gui_cpu_ms_to_destination_%d=%.2f\n", destination, perDestination.cpuMs[destination] / kRounds);
    for (int destination = 0; destination < NavigationIndex::kDestinationCount; ++destination)
        std::printf("switch_ready_ms_to_destination_%d=%.0f\n", destination, readyMs[destination]);
    for (int destination = 0; destination < NavigationIndex::kDestinationCount; ++destination)
        std::printf("switch_p95_frame_ms_to_destination_%d=%.2f\n", destination,
                    gui::FrameTimeRecorder::percentileOf(perDestination.framesMs[destination], 95));
    std::printf("p50_frame_ms=%.2f\n", p50);
    std::printf("p99_frame_ms=%.2f\n", p99);
    std::printf("interval_p95_ms=%.2f\n", intervalP95);
    std::printf("p95_frame_ms=%.2f\n", p95);
    return 0;
}
