#include "core/network/byte_stream.h"

QCoro::Task<QByteArray> readAllChunks(ByteStream &stream)
{
    QByteArray all;
    while (const std::optional<QByteArray> chunk = co_await stream.next())
        all += *chunk;
    co_return all;
}
