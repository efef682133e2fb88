#pragma once

// Inflates gzip data as it arrives, member after member, into slices handed to a sink. Zero bytes after a
// member are padding (tape and block writers add them) and end the data, as gzip itself reads it. Throws
// EpgGzipDecodeException on corrupt data; `ended` tells whether the data stopped at the end of a member.
#include <QByteArray>

#include <zlib.h>

#include <functional>
#include <memory>

class GzipInflater {
public:
    using Sink = std::function<void(const char *bytes, qsizetype length)>;

    GzipInflater();
    ~GzipInflater();
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    void add(const char *bytes, qsizetype length, const Sink &sink);
    bool ended() const { return m_ended; }
    // Throws unless the data ended at the end of a member.
    void requireEnded() const;

private:
    // Consumes the rest of the input, which must be zeros.
    void skipPadding();

    std::unique_ptr<z_stream> m_stream;
    QByteArray m_slice;
    bool m_ended = false;
    bool m_padded = false;
};
