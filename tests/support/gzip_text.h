#pragma once

// A text packed by zlib, for tests of downloads that arrive compressed.
#include <zlib.h>

#include <string>

// `windowBits` picks the wrapping: 15 + 16 a gzip member, 15 the zlib stream of "deflate", -15 the bare
// stream some servers send as "deflate".
inline std::string packed(const std::string &text, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(text.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A text packed as one gzip member.
inline std::string gzipped(const std::string &text)
{
    return packed(text, 15 + 16);
}
