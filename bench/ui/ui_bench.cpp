// Switches the main layout through its destinations in a real window (a private Xvfb when no display
// is set) and reports the frame intervals; the last line is the 95th percentile.
#include "core/navigation/navigation_index.h"
#include "gui/gui_environment.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "temporary_home.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kRounds = 12;
// One switch every four frames at 60 Hz: each switch is followed by frames that show it.
constexpr int kSwitchIntervalMs = 66;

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

    NavigationIndex &navigation = NavigationIndex::instance();
    gui::FrameTimeRecorder recorder(window.window());
    recorder.start();
    QElapsedTimer elapsed;
    elapsed.start();
    int switches = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int destination = 0; destination < NavigationIndex::kDestinationCount; ++destination) {
            navigation.setCurrentIndex(destination);
            window.window()->update();
            QTest::qWait(kSwitchIntervalMs);
            ++switches;
        }
    }
    recorder.stop();

    std::printf("destination switches: %d in %lld ms\n", switches, static_cast<long long>(elapsed.elapsed()));
    std::printf("frames: %d\n", recorder.frames());
    std::printf("p50_frame_ms=%.2f\n", recorder.percentileMs(50));
    std::printf("p99_frame_ms=%.2f\n", recorder.percentileMs(99));
    std::printf("p95_frame_ms=%.2f\n", recorder.percentileMs(95));
    return 0;
}
