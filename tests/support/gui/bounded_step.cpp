#include "gui/bounded_step.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gui {
namespace {

// Attaching to a process of this size takes gdb seconds alone, many more on a loaded machine.
constexpr std::chrono::seconds kStackPrintBound{120};

// Prints the stack of every thread of this process to stderr through gdb, or says why it cannot.
void printEveryStack()
{
    const std::string self = std::to_string(::getpid());
    // Lets the debugger attach where only a process's ancestors may trace it.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    const pid_t debugger = ::fork();
    if (debugger == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execlp("gdb", "gdb", "-p", self.c_str(), "-batch", "-nx", "-ex", "thread apply all bt",
                 static_cast<char *>(nullptr));
        ::_exit(127);
    }
    if (debugger < 0) {
        std::fputs("no stacks: cannot start gdb\n", stderr);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStackPrintBound;
    int status = 0;
    while (::waitpid(debugger, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(debugger, SIGKILL);
            ::waitpid(debugger, &status, 0);
            std::fputs("no stacks: gdb did not finish in time\n", stderr);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        std::fputs("no stacks: gdb is not installed\n", stderr);
}

// One thread for the process that watches the steps under way and ends the process at the first one
// past its deadline.
class Watchdog {
public:
    static Watchdog &instance()
    {
        static Watchdog watchdog;
        return watchdog;
    }

    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void add(const BoundedStep *step)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_steps.push_back(step);
        }
        m_changed.notify_one();
    }

    void remove(const BoundedStep *step)
    {
        const std::lock_guard lock(m_mutex);
        m_steps.erase(std::find(m_steps.begin(), m_steps.end(), step));
    }

private:
    Watchdog() : m_thread([this] { watch(); }) {}

    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_steps.empty()) {
                m_changed.wait(lock);
                continue;
            }
            const BoundedStep *first = *std::min_element(m_steps.begin(), m_steps.end(), [](const auto *a, const auto *b) {
                return a->deadline() < b->deadline();
            });
            if (std::chrono::steady_clock::now() >= first->deadline())
                endProcess(*first);
            m_changed.wait_until(lock, first->deadline());
        }
    }

    // The lock stays held: the step cannot end while its stacks are printed.
    [[noreturn]] static void endProcess(const BoundedStep &step)
    {
        std::fprintf(stderr, "\nHUNG: %s; every thread's stack follows\n", step.description().c_str());
        std::fflush(stderr);
        printEveryStack();
        std::fprintf(stderr, "HUNG: %s\n", step.description().c_str());
        std::fflush(stderr);
        std::abort();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<const BoundedStep *> m_steps;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace

BoundedStep::BoundedStep(const std::string &what, std::chrono::milliseconds bound)
    : m_description(what + " did not end within " + std::to_string(bound.count()) + " ms"),
      m_deadline(std::chrono::steady_clock::now() + bound)
{
    Watchdog::instance().add(this);
}

BoundedStep::~BoundedStep()
{
    Watchdog::instance().remove(this);
}

} // namespace gui
