/*
 * Drives zlib over each input chunk and passes every filled part of one reused slice to the sink,
 * so the sink must use or copy the bytes before it returns. The zlib state and the two flags live
 * on between calls to add, which lets a chunk boundary fall anywhere in a member or in the
 * padding. requireEnded tests the flag that the last add left behind.
 */
#include "features/epg/data/parse/gzip_inflater.h"

#include "domain/guide/epg_errors.h"

namespace {

// Adding 16 makes zlib expect a gzip header and trailer, and MAX_WBITS admits the largest window.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;
constexpr qsizetype kSliceBytes = 256 * 1024;

EpgGzipDecodeException gzipFailure(const QString &reason)
{
    return EpgGzipDecodeException(QStringLiteral("Impossible de décompresser le flux GZ: ") + reason);
}

} // namespace

GzipInflater::GzipInflater()
    : m_stream(std::make_unique<z_stream>())
    , m_slice(kSliceBytes, Qt::Uninitialized)
{
    if (inflateInit2(m_stream.get(), kGzipWindowBits) != Z_OK)
        throw gzipFailure(QStringLiteral("zlib could not start"));
}

GzipInflater::~GzipInflater()
{
    inflateEnd(m_stream.get());
}

void GzipInflater::add(const char *bytes, qsizetype length, const Sink &sink)
{
    z_stream &stream = *m_stream;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes));
    stream.avail_in = uInt(length);
    while (stream.avail_in > 0) {
        // A gzip member starts with byte 31, so a zero after an ended member can only be padding.
        // Once padding was seen, any later byte goes to skipPadding too, which throws on a
        // non-zero one.
        if (m_ended && (m_padded || *stream.next_in == 0)) {
            skipPadding();
            continue;
        }
        if (m_ended) {
            if (inflateReset(&stream) != Z_OK)
                throw gzipFailure(QStringLiteral("zlib could not restart"));
            m_ended = false;
        }
        stream.next_out = reinterpret_cast<Bytef *>(m_slice.data());
        stream.avail_out = uInt(m_slice.size());
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR means that zlib could make no progress, not that the data is corrupt.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            throw gzipFailure(QString::fromLatin1(stream.msg ? stream.msg : "invalid gzip data"));
        const qsizetype produced = m_slice.size() - qsizetype(stream.avail_out);
        if (produced > 0)
            sink(m_slice.constData(), produced);
        // The flag survives this call, so the next member may start in a later chunk. The break
        // below prevents an endless loop when zlib neither produces nor advances.
        if (status == Z_STREAM_END)
            m_ended = true;
        else if (status == Z_BUF_ERROR && produced == 0)
            break;
    }
}

void GzipInflater::skipPadding()
{
    z_stream &stream = *m_stream;
    m_padded = true;
    for (; stream.avail_in > 0; ++stream.next_in, --stream.avail_in) {
        if (*stream.next_in != 0)
            throw gzipFailure(QStringLiteral("data after the trailing zero padding"));
    }
}

void GzipInflater::requireEnded() const
{
    if (!m_ended)
        throw gzipFailure(QStringLiteral("the gzip data is truncated"));
}
