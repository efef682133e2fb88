// Stop requests by signal: the handler only writes a byte into a pipe (about all a signal handler may
// do); a reader thread turns each byte into a call.
#include "host_platform.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT};
std::atomic<int> g_wakeFd{-1};

void onStopSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    const int fd = g_wakeFd.load();
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

struct StopRequestWatch::State {
    int readFd = -1;
    int writeFd = -1;
    struct sigaction previous[std::size(kStopSignals)] {};
    std::thread reader;
};

StopRequestWatch::StopRequestWatch(std::function<void()> onStop) : m_state(std::make_unique<State>())
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot open the stop request pipe");
    m_state->readFd = fds[0];
    m_state->writeFd = fds[1];
    g_wakeFd.store(fds[1]);
    m_state->reader = std::thread([fd = fds[0], onStop = std::move(onStop)] {
        char byte = 0;
        for (;;) {
            const ssize_t got = read(fd, &byte, 1);
            if (got == 1)
                onStop();
            else if (got == 0 || errno != EINTR)
                return;
        }
    });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &action, &m_state->previous[i]);
}

StopRequestWatch::~StopRequestWatch()
{
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &m_state->previous[i], nullptr);
    g_wakeFd.store(-1);
    // The reader sees the end of the pipe and returns.
    close(m_state->writeFd);
    m_state->reader.join();
    close(m_state->readFd);
}

} // namespace host
