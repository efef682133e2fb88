#pragma once

// The content digest of a body, taken beside its reading. The digest is one serial chain over every code
// unit, so past the first megabyte of text the reader hands the text to a thread of its own instead of
// waiting for it; the text is handed over in order, never through a chain of pool jobs. At most
// kMaxPendingUnits code units wait, so a slow hasher holds the reader back instead of the memory growing.
#include "features/playlist/data/m3u/m3u_stream_primitives.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class M3uContentDigest {
public:
    static constexpr qsizetype kInPlaceUnits = qsizetype(1) << 20;
    static constexpr qsizetype kMaxPendingUnits = qsizetype(4) << 20;

    M3uContentDigest() = default;
    ~M3uContentDigest();
    M3uContentDigest(const M3uContentDigest &) = delete;
    M3uContentDigest &operator=(const M3uContentDigest &) = delete;

    void add(const QString &text);
    // Waits for the text handed over so far; called once, after the last `add`.
    QString digest();

private:
    void hashHandedOver();
    void stopHasher();

    M3uIncrementalHash m_hash;
    qsizetype m_inPlaceLeft = kInPlaceUnits;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_pending;
    qsizetype m_pendingUnits = 0;
    bool m_ended = false;
    std::thread m_hasher;
};
