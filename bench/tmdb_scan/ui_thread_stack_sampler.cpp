/*
 * Catches a thread in the act of being slow to tick. A watcher thread checks the age of the
 * current pause at each step and sends the sampled thread a signal once the limit is passed; the
 * handler then writes the backtrace into globals. Pauses are numbered, `tick` advances the number,
 * and a sample counts only while its number is the current one.
 */
#include "ui_thread_stack_sampler.h"

#include <QFileInfo>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSignal = SIGUSR2;
constexpr std::chrono::milliseconds kWatchStep{1};
// The handler's own frame and the kernel's return trampoline.
constexpr int kHandlerFrames = 2;

std::array<void *, 64> g_frames{};
std::atomic<int> g_frameCount{0};
// The pause during which the frames were taken, and the one the sampled thread is in.
std::atomic<quint64> g_sampledPause{0};
// Starts one above `g_sampledPause` and the watcher's `signalled`, so the first pause passes
// neither for sampled nor for signalled.
std::atomic<quint64> g_currentPause{1};

void onSignal(int)
{
    g_frameCount.store(backtrace(g_frames.data(), int(g_frames.size())), std::memory_order_relaxed);
    // Stored last, with release: whoever reads a matching number with acquire also sees the frames
    // and their count.
    g_sampledPause.store(g_currentPause.load(std::memory_order_relaxed), std::memory_order_release);
}

qint64 steadyUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

UiThreadStackSampler::UiThreadStackSampler(std::chrono::microseconds after)
    : m_after(after)
    , m_threadId(int(::syscall(SYS_gettid)))
    , m_pauseStartUs(steadyUs())
{
    // The first call loads the unwinder, which a signal handler must not be the one to do.
    std::array<void *, 4> warmUp{};
    backtrace(warmUp.data(), int(warmUp.size()));
    struct sigaction action {};
    action.sa_handler = onSignal;
    // Lets restartable system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kSignal, &action, nullptr);
    // Started after the handler is installed, since the default action of SIGUSR2 ends the
    // process.
    m_watcher = std::thread([this] { watch(); });
}

UiThreadStackSampler::~UiThreadStackSampler()
{
    m_stopping = true;
    m_watcher.join();
    // Only after the join, when the watcher can send no more signals.
    signal(kSignal, SIG_DFL);
}

UiThreadStackSampler::Frames UiThreadStackSampler::sampleOfPause() const
{
    if (g_sampledPause.load(std::memory_order_acquire) != g_currentPause.load(std::memory_order_relaxed))
        return {};
    const int count = g_frameCount.load(std::memory_order_relaxed);
    // Nothing is left once the handler's frames are dropped; a backtrace of 10 would leave 8.
    if (count <= kHandlerFrames)
        return {};
    return Frames(g_frames.begin() + kHandlerFrames, g_frames.begin() + count);
}

void UiThreadStackSampler::tick()
{
    // The start time goes before the number: a watcher that sees the new number also sees a start
    // time at least as recent, and cannot charge the old pause's age to the new one.
    m_pauseStartUs.store(steadyUs(), std::memory_order_relaxed);
    g_currentPause.fetch_add(1, std::memory_order_release);
}

void UiThreadStackSampler::watch()
{
    quint64 signalled = 0;
    while (!m_stopping) {
        std::this_thread::sleep_for(kWatchStep);
        const quint64 pause = g_currentPause.load(std::memory_order_acquire);
        // One signal a pause: with a limit of 16,667 µs, a 40 ms pause is signalled at about 17 ms
        // and skipped from then on.
        if (pause == signalled || steadyUs() - m_pauseStartUs.load(std::memory_order_relaxed) < m_after.count())
            continue;
        signalled = pause;
        ::syscall(SYS_tgkill, ::getpid(), m_threadId, kSignal);
    }
}

QStringList UiThreadStackSampler::describe(const Frames &frames)
{
    QStringList lines;
    for (void *frame : frames) {
        Dl_info info{};
        if (!dladdr(frame, &info) || !info.dli_fname) {
            lines.append(QStringLiteral("0x%1").arg(quintptr(frame), 0, 16));
            continue;
        }
        // The offset from the load base stays the same from run to run, unlike the address itself.
        QString line = QStringLiteral("%1+0x%2").arg(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName())
                           .arg(quintptr(frame) - quintptr(info.dli_fbase), 0, 16);
        if (info.dli_sname) {
            int status = 0;
            char *demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            // C names such as `main` do not demangle and are printed as they stand.
            line += QLatin1Char(' ') + QString::fromLocal8Bit(status == 0 && demangled ? demangled : info.dli_sname);
            std::free(demangled);
        }
        lines.append(line);
    }
    return lines;
}
