/*
 * Runs compressed chunks through one zlib stream that lives across calls, so a body may be split
 * at any byte. forEncoding() picks the mode, and inflate() then takes each chunk in order, growing
 * its output by slices. Only "deflate" data may fall back to the bare format, once and before it
 * has produced output.
 */
#include "core/network/content_inflater.h"

#include <stdexcept>

namespace {

// A zlib or gzip header, whichever the data starts with.
constexpr int kWrappedWindowBits = 32 + MAX_WBITS;
// Some servers send "deflate" as the bare stream, without the zlib wrapping it is meant to have.
constexpr int kBareDeflateWindowBits = -MAX_WBITS;
constexpr qsizetype kSliceBytes = 64 * 1024;

} // namespace

std::unique_ptr<ContentInflater> ContentInflater::forEncoding(const QByteArray &contentEncoding)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding == "gzip" || encoding == "x-gzip")
        return std::unique_ptr<ContentInflater>(new ContentInflater(false));
    if (encoding == "deflate")
        return std::unique_ptr<ContentInflater>(new ContentInflater(true));
    return nullptr;
}

ContentInflater::ContentInflater(bool deflate)
    : m_deflate(deflate)
{
    start(kWrappedWindowBits);
}

ContentInflater::~ContentInflater()
{
    inflateEnd(&m_stream);
}

void ContentInflater::start(int windowBits)
{
    // A restart must free the earlier zlib state before the struct is cleared, or that memory
    // would be lost.
    if (m_started)
        inflateEnd(&m_stream);
    m_stream = z_stream{};
    if (inflateInit2(&m_stream, windowBits) != Z_OK)
        throw std::runtime_error("zlib could not start");
    m_started = true;
}

QByteArray ContentInflater::inflate(const QByteArray &bytes)
{
    QByteArray out;
    m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    m_stream.avail_in = uInt(bytes.size());
    while (m_stream.avail_in > 0) {
        // Another gzip member may follow the one that ended.
        if (m_ended) {
            if (inflateReset(&m_stream) != Z_OK)
                throw std::runtime_error("zlib could not restart");
            m_ended = false;
        }
        const qsizetype before = out.size();
        out.resize(before + kSliceBytes);
        m_stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        m_stream.avail_out = uInt(kSliceBytes);
        const Bytef *const input = m_stream.next_in;
        const int status = ::inflate(&m_stream, Z_NO_FLUSH);
        // Keeps only what zlib wrote: with 60000 of the 65536 bytes unused, the slice shrinks to
        // 5536.
        out.resize(before + kSliceBytes - qsizetype(m_stream.avail_out));
        if (status == Z_DATA_ERROR && m_deflate && !m_producedAny) {
            // Read the same bytes again as a bare stream.
            const uInt left = m_stream.avail_in + uInt(m_stream.next_in - input);
            // start() clears the stream, so the input position is worked out beforehand and put
            // back after. If 2 of 100 bytes were consumed, `left` is 98 + 2 = 100.
            start(kBareDeflateWindowBits);
            m_deflate = false;
            m_stream.next_in = const_cast<Bytef *>(input);
            m_stream.avail_in = left;
            continue;
        }
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            throw std::runtime_error(m_stream.msg ? m_stream.msg : "corrupt compressed data");
        m_producedAny = m_producedAny || out.size() > before;
        // zlib may stop without progress until more input comes; leaving the loop then keeps it
        // from spinning.
        if (status == Z_STREAM_END)
            m_ended = true;
        else if (status == Z_BUF_ERROR && out.size() == before)
            break;
    }
    return out;
}
