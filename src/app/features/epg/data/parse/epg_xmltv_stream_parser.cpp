/*
 * Turns raw download chunks into batches of channels and programmes. Each chunk passes from
 * addBytes, through the inflater when the stream is gzip, to decoded, which checks the budgets and
 * feeds the XML reader. The reader's callbacks fill two pending lists, and flush hands these to
 * the sinks. The steps share one set of counters. Call finish after the last chunk, since it
 * settles a format still undecided and delivers what is pending.
 */
#include "features/epg/data/parse/epg_xmltv_stream_parser.h"

#include "domain/guide/epg_errors.h"

namespace {
constexpr unsigned char kGzipMagic0 = 31;
constexpr unsigned char kGzipMagic1 = 139;
} // namespace

EpgXmltvStreamParser::EpgXmltvStreamParser(EpgStreamLimits limits, ChannelSink onChannels, ProgramSink onBatch)
    : m_limits(limits)
    , m_onChannels(std::move(onChannels))
    , m_onBatch(std::move(onBatch))
    , m_reader(
          [this](const QString &id, const QString &name) {
              ++m_counters.channels;
              m_channels.set(id, name);
              flush(false);
          },
          [this](EpgProgram &&program) {
              ++m_counters.programs;
              m_programs.push_back(std::move(program));
              // The peak is taken before flush, which may empty the list.
              m_counters.peakBatchSize = std::max(m_counters.peakBatchSize, qint64(m_programs.size()));
              flush(false);
          })
{
    m_programs.reserve(size_t(m_limits.programBatchSize));
}

void EpgXmltvStreamParser::addBytes(const QByteArray &chunk)
{
    const qsizetype length = chunk.size();
    if (length <= 0)
        return;
    if (m_compression == Compression::unknown) {
        m_sniffed.append(chunk);
        if (m_sniffed.size() < 2) {
            countCompressed(length);
            return;
        }
        // The format is decided before counting because countCompressed exempts a plain stream
        // from the download limit; the other way round, a large plain first chunk would be held to
        // that limit.
        decide();
        countCompressed(length);
        // The held bytes include this chunk. With chunks of 1 and 500 bytes, 1 and then 500 are
        // counted, and all 501 are processed together.
        process(std::exchange(m_sniffed, {}));
        return;
    }
    countCompressed(length);
    process(chunk);
}

void EpgXmltvStreamParser::countCompressed(qsizetype length)
{
    m_counters.compressed += length;
    // A plain stream is bounded by the decoded budget, which counts the same bytes.
    if (m_compression != Compression::plain && m_counters.compressed > m_limits.maxCompressedBytes)
        throw EpgStreamLimitException::downloadTooLarge(m_limits.maxCompressedBytes);
}

void EpgXmltvStreamParser::decide()
{
    const bool gzip = m_sniffed.size() >= 2 && static_cast<unsigned char>(m_sniffed[0]) == kGzipMagic0
        && static_cast<unsigned char>(m_sniffed[1]) == kGzipMagic1;
    m_compression = gzip ? Compression::gzip : Compression::plain;
    if (gzip)
        m_inflater = std::make_unique<GzipInflater>();
}

void EpgXmltvStreamParser::process(const QByteArray &chunk)
{
    if (m_inflater)
        m_inflater->add(chunk.constData(), chunk.size(),
                        [this](const char *out, qsizetype produced) { decoded(QByteArray(out, produced)); });
    else
        decoded(chunk);
}

void EpgXmltvStreamParser::decoded(const QByteArray &bytes)
{
    m_counters.decoded += bytes.size();
    if (m_counters.decoded > m_limits.maxDecodedBytes)
        throw EpgStreamLimitException::decompressedTooLarge(m_limits.maxDecodedBytes);
    // The floor keeps the ratio from being judged on a tiny sample. The whole input chunk is
    // counted before its first output arrives, so the ratio is not overstated halfway through a
    // chunk.
    if (m_counters.compressed >= m_limits.ratioCheckFloorBytes
        && m_counters.decoded > m_counters.compressed * m_limits.maxCompressionRatio)
        throw EpgStreamLimitException(EpgErrorCodes::archiveRatioTooLarge,
                                      QStringLiteral("Compression ratio exceeds %1").arg(m_limits.maxCompressionRatio));
    m_reader.feed(bytes);
}

EpgStreamCounters EpgXmltvStreamParser::finish()
{
    // Reached by a download of a single byte, which decide takes as plain.
    if (m_compression == Compression::unknown && !m_sniffed.isEmpty()) {
        decide();
        process(std::exchange(m_sniffed, {}));
    }
    if (m_inflater)
        m_inflater->requireEnded();
    // With nothing decoded the reader is left alone, as its finish would fail on a document
    // without a root.
    if (m_counters.decoded > 0)
        m_reader.finish();
    // Must follow the reader's finish, which can still deliver programmes.
    flush(true);
    return m_counters;
}

void EpgXmltvStreamParser::flush(bool force)
{
    const bool programsDue = !m_programs.empty() && (force || qsizetype(m_programs.size()) >= m_limits.programBatchSize);
    // Due programmes push out the waiting channels first, however few, so a programme's channel is
    // not left behind it.
    if (!m_channels.isEmpty() && (force || programsDue || m_channels.size() >= m_limits.programBatchSize)) {
        ++m_counters.channelBatches;
        m_onChannels(std::exchange(m_channels, {}));
    }
    if (programsDue) {
        ++m_counters.programBatches;
        // The list is emptied before the sink runs, so a sink that throws leaves no half-delivered
        // batch here. The exchange also drops the capacity, hence the new reserve.
        std::vector<EpgProgram> batch = std::exchange(m_programs, {});
        m_programs.reserve(size_t(m_limits.programBatchSize));
        m_onBatch(std::move(batch));
    }
}
