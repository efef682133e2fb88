#pragma once

// The streamed parse of one guide download: sniffs gzip by its first two bytes and inflates it, counts
// the bytes against the size budgets, reads the XML and hands the guide's channels and programmes over in
// batches of at most 1500, channels always before the programmes that follow them. It holds no more than
// the batch in flight, whatever the guide's size. Runs on one thread; the sinks run on it too and may
// block (the programme sink waits until its batch is stored).
#include "features/epg/data/parse/gzip_inflater.h"
#include "features/epg/data/parse/xmltv_parallel_reader.h"
#include "features/epg/domain/epg_stream_limits.h"

#include <QByteArray>

#include <functional>
#include <memory>

class EpgXmltvStreamParser {
public:
    using ChannelSink = std::function<void(GuideChannelList &&channels)>;
    using ProgramSink = std::function<void(std::vector<EpgProgram> &&programs)>;

    EpgXmltvStreamParser(EpgStreamLimits limits, ChannelSink onChannels, ProgramSink onBatch);
    EpgXmltvStreamParser(const EpgXmltvStreamParser &) = delete;
    EpgXmltvStreamParser &operator=(const EpgXmltvStreamParser &) = delete;

    // One chunk of the download as it arrived. Throws on a budget, a gzip or an XML failure.
    void addBytes(const QByteArray &chunk);
    void addBytes(const char *bytes, qsizetype length) { addBytes(QByteArray(bytes, length)); }
    // The download ended: the last batches are handed over. An empty download yields zero counters.
    EpgStreamCounters finish();

    const EpgStreamCounters &counters() const { return m_counters; }

private:
    enum class Compression { unknown, gzip, plain };

    void countCompressed(qsizetype length);
    // Tells gzip from plain by the first two bytes.
    void decide();
    void process(const QByteArray &chunk);
    // A plain stream's chunks reach the reader as they came, shared rather than copied.
    void decoded(const QByteArray &bytes);
    void flush(bool force);

    EpgStreamLimits m_limits;
    ChannelSink m_onChannels;
    ProgramSink m_onBatch;
    EpgStreamCounters m_counters;
    Compression m_compression = Compression::unknown;
    // The first byte, kept until the second one tells whether the stream is gzip.
    QByteArray m_sniffed;
    std::unique_ptr<GzipInflater> m_inflater;
    GuideChannelList m_channels;
    std::vector<EpgProgram> m_programs;
    XmltvParallelReader m_reader;
};
