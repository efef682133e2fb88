#pragma once

// The M3U line machine: fed with decoded text as it arrives, it finds the guide URL of the header, pairs
// each EXTINF line with the URL line after it and hands the finished entries on in blocks, in file order.
// The verdict on the body and the digest are taken on the caller's thread; past the first megabyte the
// lines are cut and paired on a thread of their own, so the caller goes on decoding meanwhile. With a
// thread pool the entries of each run of pairs are built there while the next text is read; the blocks
// still arrive in order, and all of them before `finish` returns.
#include "core/concurrency/worker_future.h"
#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/m3u/m3u_content_digest.h"
#include "features/playlist/data/m3u/m3u_entry_block.h"
#include "features/playlist/data/m3u/m3u_stream_primitives.h"
#include "features/playlist/data/m3u/m3u_text_hand_over.h"


#include <deque>
#include <functional>

class QThreadPool;

class M3uStreamSink {
public:
    // Non-URL lines allowed between an EXTINF line and its URL line.
    static constexpr int kMaxLinesBeforeUrl = 32;

    using BlockHandler = std::function<void(M3uEntryBlock &&block)>;

    // Without `builders` every entry is built on the thread that pairs the lines.
    M3uStreamSink(qint64 playlistId, BlockHandler onBlock, ChannelCleanRules cleanRules,
                  QThreadPool *builders = nullptr);
    ~M3uStreamSink();

    void addChunk(const QString &chunk);
    // Called once after the last chunk; returns the content digest.
    QString finish();

    M3uFormat format() const { return m_format; }
    // The header's guide URL, null when there is none.
    const QString &epgUrl() const { return m_epgUrl; }
    // After `finish`: whether the body ended on an entry still waiting for its address.
    bool endedInsideEntry() const { return !m_pendingExtinf.isNull(); }

private:
    void readLines(const QString &chunk);
    void processLine(QStringView line, const QString &storage, bool mayHoldHeader);
    void readHeader(QStringView line);
    void dispatchPairs();
    void deliver(M3uParsedBlock &&block);
    void deliverFinished(bool waitForAll);

    qint64 m_playlistId;
    BlockHandler m_onBlock;
    ChannelCleanRules m_cleanRules;
    QThreadPool *m_builders;

    M3uContentDigest m_digest;
    NewlineSplitter m_splitter;
    M3uMarkerDetector m_detector;
    M3uXtreamInferenceStats m_inferenceStats;
    M3uFormat m_format = M3uFormat::pending;

    QStringView m_pendingExtinf;
    QString m_pendingStorage;
    int m_linesSinceExtinf = 0;
    QString m_epgUrl;
    bool m_epgUrlFound = false;

    M3uLinePairs m_pairs;
    std::deque<WorkerFuture<M3uParsedBlock>> m_inFlight;
    // Declared last: it stops its thread before the state that the line work uses goes.
    M3uTextHandOver m_lines{[this](const QString &chunk) { readLines(chunk); }};
};
