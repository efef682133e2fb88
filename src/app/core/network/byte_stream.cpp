/*
 * Gathers the chunks left in a stream; an empty chunk does not end it.
 */
#include "core/network/byte_stream.h"

QCoro::Task<QByteArray> readAllChunks(ByteStream &stream)
{
    QByteArray all;
    while (true) {
        const std::optional<QByteArray> chunk = co_await stream.next();
        if (!chunk)
            co_return all;
        all += *chunk;
    }
}
