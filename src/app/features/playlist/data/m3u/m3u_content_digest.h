#pragma once

// The content digest of a body, taken beside its reading: past the first megabyte the text is hashed on a
// thread of its own, so neither the reading nor the parse waits for the digest.
#include "features/playlist/data/m3u/m3u_stream_primitives.h"
#include "features/playlist/data/m3u/m3u_text_hand_over.h"

class M3uContentDigest {
public:
    void add(const QString &text) { m_handOver.add(text); }
    // Waits for the text handed over so far; called once, after the last `add`.
    QString digest();

private:
    M3uIncrementalHash m_hash;
    // Declared last: it stops its thread before the hash goes.
    M3uTextHandOver m_handOver{[this](const QString &text) { m_hash.addString(text); }};
};
