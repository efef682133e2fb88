#pragma once

// Hands the decoded text of a body, in order, to work that runs on a thread of its own, so that the reader
// goes on decoding instead of waiting for it. The first megabyte is worked on in place: most playlists
// are smaller, and a thread costs them more than it spares. The thread is woken once a batch of
// kBatchUnits code units waits, not for every text: a wake-up costs the reader a system call. At most
// kMaxPendingUnits code units wait, so slow work holds the reader back instead of the memory growing. A
// failure of the work ends it and is raised again by the next `add` or by `finish`.
#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class M3uTextHandOver {
public:
    static constexpr qsizetype kInPlaceUnits = qsizetype(1) << 20;
    static constexpr qsizetype kBatchUnits = qsizetype(1) << 18;
    static constexpr qsizetype kMaxPendingUnits = qsizetype(1) << 20;

    explicit M3uTextHandOver(std::function<void(const QString &)> work) : m_work(std::move(work)) {}
    ~M3uTextHandOver() { cancel(); }
    M3uTextHandOver(const M3uTextHandOver &) = delete;
    M3uTextHandOver &operator=(const M3uTextHandOver &) = delete;

    void add(const QString &text);
    // Waits until every text handed over has been worked on; called once, after the last `add`.
    void finish();
    // Drops the texts that wait and waits for the one being worked on.
    void cancel();

private:
    void workOnHandedOver();
    void endWorker(bool dropPending);

    std::function<void(const QString &)> m_work;
    qsizetype m_inPlaceLeft = kInPlaceUnits;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_pending;
    qsizetype m_pendingUnits = 0;
    bool m_ended = false;
    std::exception_ptr m_failure;
    std::thread m_worker;
};
