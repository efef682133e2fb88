#pragma once

// A body that arrives in chunks. Each chunk is read once; the end is an empty optional.
#include <QByteArray>
#include <QList>

#include <QCoro/QCoroTask>

#include <optional>

class ByteStream {
public:
    virtual ~ByteStream() = default;

    // The next chunk, none at the end. Throws when the transfer broke off.
    virtual QCoro::Task<std::optional<QByteArray>> next() = 0;
    // Once the end was reached: whether the transfer marked it (a length that was met, the zero-size
    // chunk, the end of a compressed body), rather than merely stopping, as a cut body does too.
    virtual bool arrivedWhole() const { return false; }
};

// A body already held in memory, handed out in the chunks it was given.
class BufferedByteStream final : public ByteStream {
public:
    explicit BufferedByteStream(QList<QByteArray> chunks = {})
        : m_chunks(std::move(chunks))
    {
    }

    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_chunks.isEmpty())
            co_return std::nullopt;
        co_return m_chunks.takeFirst();
    }

private:
    QList<QByteArray> m_chunks;
};

// Reads what is left of `stream` into one buffer.
QCoro::Task<QByteArray> readAllChunks(ByteStream &stream);
