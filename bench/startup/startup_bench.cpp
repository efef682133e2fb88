// Prepares a home as a first start would (signed in, a profile whose M3U source of 100k entries is
// stored), then starts the player again on it in fresh processes and reports, from the start of each
// process, the first frame of the window and the first frame of the main layout, and the second over
// the first: each run's and their medians. The last line reads "warm_start_ms=X first_frame_ms=Y
// ratio=R"; exits 2 when the median ratio is above 4.
//
// One second start runs before the timed ones, and is printed but not counted: the software renderer
// of the virtual display compiles the shaders of the screens the first start never drew (the profile
// selector with its card, the home under the splash) into its disk cache, some 0.4 s of processor time
// on the render thread that the window's frames wait for. A user pays that once after installing, on a
// graphics driver that compiles far faster; every later start reads the cache.
#include "gui/gui_environment.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "gui/warm_start.h"
#include "dev_backend_process.h"
#include "loopback_file_server.h"
#include "m3u_source_generator.h"
#include "task_wait.h"
#include "temporary_home.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"

#include <QFile>
#include <QGuiApplication>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kEntries = 100000;
constexpr int kRuns = 5;
constexpr double kMaxRatio = 4.0;

int warmStartChild(int argc, char **argv, const QString &apiBaseUrl)
{
    const std::unique_ptr<QGuiApplication> application = gui::startGuiApplication(argc, argv);
    gui::GuiWindow window;
    return gui::reportWarmStart(window, apiBaseUrl);
}

// A first start: signed in, a profile, the generated source imported; then stopped.
bool prepareHome(const DevBackendProcess &backend, const QString &playlistUrl)
{
    gui::GuiWindow window;
    if (!gui::startSignedIn(window, backend) || !gui::enterProfile(window)) {
        std::fprintf(stderr, "the first start did not reach a profile\n");
        return false;
    }
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Generated");
    add.url = playlistUrl;
    add.profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    ::waitFor(serviceLocator().get<PlaylistRepository>().addM3UPlaylist(add));
    if (!gui::passSourceGate(window, backend)) {
        std::fprintf(stderr, "the first start did not reach the main layout\n");
        return false;
    }
    if (!window.stopPlayer()) {
        std::fprintf(stderr, "the first start did not stop\n");
        return false;
    }
    return true;
}

// A second start on the prepared home; empty, with the reason on stderr, when it failed. `name` names
// the start in that reason.
std::optional<gui::WarmStart> startAgain(const QString &apiBaseUrl, const QString &name)
{
    const gui::SecondStart start = gui::runSecondStart(apiBaseUrl, {});
    if (start.exitCode != 0) {
        std::fprintf(stderr, "second start %s failed (exit code %d)\n", qPrintable(name), start.exitCode);
        return std::nullopt;
    }
    return gui::parseWarmStartLine(start.output);
}

double ratioOf(const gui::WarmStart &result)
{
    return double(result.mainLayoutMs) / double(qMax<qint64>(1, result.firstFrameMs));
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--warm-start=", 13) == 0)
            return warmStartChild(argc, argv, QString::fromUtf8(argv[i] + 13));

    TemporaryHome home;
    const gui::GuiProcess process(argc, argv);
    if (!process.ready()) {
        std::fprintf(stderr, "the start-up benchmark needs a display: %s\n", qPrintable(process.error()));
        return 1;
    }

    const QString sourcePath = home.path() + QStringLiteral("/generated.m3u");
    writeGeneratedM3u(sourcePath, kEntries);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    LoopbackFileServer server(source.readAll());
    const DevBackendProcess backend;
    if (!prepareHome(backend, server.url()))
        return 1;

    const std::optional<gui::WarmStart> warmUp = startAgain(backend.apiBaseUrl(), QStringLiteral("warm-up"));
    if (!warmUp)
        return 1;
    std::printf("warm-up: %s ratio=%.2f\n", qPrintable(gui::warmStartLine(*warmUp)), ratioOf(*warmUp));

    std::vector<qint64> warm;
    std::vector<qint64> firstFrame;
    std::vector<double> ratios;
    for (int run = 1; run <= kRuns; ++run) {
        const std::optional<gui::WarmStart> result = startAgain(backend.apiBaseUrl(), QStringLiteral("run %1").arg(run));
        if (!result)
            return 1;
        warm.push_back(result->mainLayoutMs);
        firstFrame.push_back(result->firstFrameMs);
        ratios.push_back(ratioOf(*result));
        std::printf("run %d: %s ratio=%.2f\n", run, qPrintable(gui::warmStartLine(*result)), ratios.back());
    }
    const double ratio = median(ratios);
    std::printf("warm_start_ms=%lld first_frame_ms=%lld ratio=%.2f\n", static_cast<long long>(median(warm)),
                static_cast<long long>(median(firstFrame)), ratio);
    return ratio <= kMaxRatio ? 0 : 2;
}
