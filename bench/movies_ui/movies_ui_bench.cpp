// Opens the Movies destination on a generated source of 100 000 films (a private Xvfb when no display
// is set), holds Down on the grid and reports, on its last line, the 95th percentile of what a frame
// costs (gui::FrameTimeRecorder), the delay until the first page showed and the number of cards built;
// the 95th-percentile interval between frames, which the display paces, is printed above it, and so,
// where the system counts them, are the instructions of all threads per Down step
// (`movies_minstr_per_step`), per frame while Down is held (`movies_minstr_per_frame`) and per frame
// of the grid standing still (`movies_still_minstr_per_frame`): figures that the load of the machine
// hardly moves, to compare before and after a change of the cards. Where no counters are given, the
// processor time per frame of the GUI thread and of the drawing threads stands in for them
// (`movies_gui_cpu_ms_per_frame`, `movies_drawing_cpu_ms_per_frame`, `movies_still_drawing_cpu_ms_per_frame`).
#include "generated_films.h"
#include "instruction_counter.h"
#include "still_frames.h"
#include "thread_cpu_time.h"

#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "features/movies/presentation/movies_screen_model.h"
#include "gui/gui_environment.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "temporary_home.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kFilms = 100000;
constexpr int kCategories = 40;
// Down held: the key repeats at about the rate of a remote held down.
constexpr int kHeldRepeats = 240;
constexpr int kRepeatIntervalMs = 33;
constexpr int kStillFrames = 60;

MoviesScreenModel *moviesModel(const gui::GuiWindow &window)
{
    QQuickItem *page = window.find(QStringLiteral("page-2"));
    return page ? qobject_cast<MoviesScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
}

// The cards shown or kept ready, wherever the grid nests them (a grid view's cells or a list's rows).
int visibleCards(const QQuickItem *item)
{
    int cards = 0;
    for (const QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        cards += child->objectName().startsWith(QLatin1String("movieCard-")) ? 1 : visibleCards(child);
    }
    return cards;
}

int builtCards(const gui::GuiWindow &window)
{
    QQuickItem *grid = window.find(QStringLiteral("moviesGrid"));
    auto *content = grid ? grid->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? visibleCards(content) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const gui::GuiProcess process(argc, argv);
    if (!process.ready()) {
        std::fprintf(stderr, "the movies benchmark needs a display: %s\n", qPrintable(process.error()));
        return 1;
    }

    const DevBackendProcess backend;
    gui::GuiWindow window;
    if (!gui::startInProfile(window, backend) ||
        !window.waitUntil([&] { return window.find(QStringLiteral("mainLayout")) != nullptr; })) {
        std::fprintf(stderr, "the main layout did not start\n");
        return 1;
    }
    addGeneratedFilms({.count = kFilms, .nameDigits = 6, .categories = kCategories});
    window.settle(std::chrono::milliseconds(500));

    QElapsedTimer opening;
    opening.start();
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::movies);
    if (!window.waitUntil([&] { return moviesModel(window) && moviesModel(window)->cards()->count() > 0; }, std::chrono::seconds(60))) {
        std::fprintf(stderr, "the movies grid showed no film\n");
        return 1;
    }
    const qint64 firstPageMs = opening.elapsed();
    window.settle(std::chrono::milliseconds(300));
    window.press(Qt::Key_Down);
    if (window.focusedName() != QStringLiteral("movieCard-0")) {
        std::fprintf(stderr, "the grid did not take the focus: %s\n", qPrintable(window.focusedName()));
        return 1;
    }

    gui::FrameTimeRecorder recorder(window.window());
    InstructionCounter instructions;
    const bool counted = instructions.start();
    ThreadCpuTime heldCpu;
    heldCpu.start();
    recorder.start();
    int mostCards = 0;
    for (int repeat = 0; repeat < kHeldRepeats; ++repeat) {
        QTest::keyPress(window.window(), Qt::Key_Down, Qt::NoModifier);
        QTest::qWait(kRepeatIntervalMs);
        mostCards = std::max(mostCards, builtCards(window));
    }
    QTest::keyRelease(window.window(), Qt::Key_Down);
    recorder.stop();
    const double stepInstructions = instructions.instructions();
    const double heldGuiMs = heldCpu.guiMs();
    const double heldDrawingMs = heldCpu.drawingMs();
    window.settle(std::chrono::milliseconds(500));
    ThreadCpuTime stillCpu;
    stillCpu.start();
    const std::optional<double> still = stillFrameMegaInstructions(window, kStillFrames);
    const double stillDrawingMs = stillCpu.drawingMs();

    std::printf("films loaded: %d, focused: %s\n", moviesModel(window)->cards()->count(), qPrintable(window.focusedName()));
    std::printf("frames: %d\n", recorder.frames());
    if (counted && recorder.frames() > 0) {
        std::printf("movies_minstr_per_step=%.1f\n", stepInstructions / 1e6 / kHeldRepeats);
        std::printf("movies_minstr_per_frame=%.1f\n", stepInstructions / 1e6 / recorder.frames());
    }
    if (still)
        std::printf("movies_still_minstr_per_frame=%.1f\n", *still);
    if (!counted && recorder.frames() > 0) {
        std::printf("movies_gui_cpu_ms_per_frame=%.2f\n", heldGuiMs / recorder.frames());
        std::printf("movies_drawing_cpu_ms_per_frame=%.2f\n", heldDrawingMs / recorder.frames());
        std::printf("movies_still_drawing_cpu_ms_per_frame=%.2f\n", stillDrawingMs / kStillFrames);
    }
    std::printf("%s\n", gui::FrameTimeRecorder::kLegend);
    std::printf("movies_interval_p95_ms=%.2f\n", recorder.intervalPercentileMs(95));
    std::printf("movies_p95_frame_ms=%.2f first_page_ms=%lld delegates=%d\n", recorder.percentileMs(95),
                static_cast<long long>(firstPageMs), mostCards);
    return 0;
}
