#pragma once

// Inflates a body sent with "Content-Encoding: gzip" or "deflate" as it arrives. Unlike the network
// layer's own inflater, it knows whether the data reached the end its encoding marks, which a body cut
// short never does, whatever its framing said.
#include <QByteArray>

#include <zlib.h>

#include <memory>

class ContentInflater {
public:
    // None for an encoding it does not inflate.
    static std::unique_ptr<ContentInflater> forEncoding(const QByteArray &contentEncoding);
    ~ContentInflater();
    ContentInflater(const ContentInflater &) = delete;
    ContentInflater &operator=(const ContentInflater &) = delete;

    // The text inflated from `bytes`, possibly empty. Throws std::runtime_error on corrupt data.
    QByteArray inflate(const QByteArray &bytes);
    // The data stopped at the end of a gzip member or of the deflate stream.
    bool ended() const { return m_ended; }

private:
    ContentInflater(bool deflate);
    void start(int windowBits);

    z_stream m_stream{};
    bool m_deflate = false;
    bool m_started = false;
    bool m_producedAny = false;
    bool m_ended = false;
};
