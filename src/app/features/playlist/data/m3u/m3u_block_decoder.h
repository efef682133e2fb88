#pragma once

// Decodes the UTF-8 of a body on a thread pool, a block at a time, and hands the texts on in body order
// on the caller's thread: the reader then only cuts the bytes while the pool decodes them. A block ends
// where no sequence is unfinished and is decoded in slices cut by the same rule, so the texts are those
// that decoding the body in one sequence gives. Decoded slices stay small enough to come from the heap's
// free lists. At most kMaxBlocksInFlight blocks are decoded at once, so the reader waits for the pool
// instead of the memory growing.
#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

#include <deque>
#include <functional>

class QThreadPool;

class M3uBlockDecoder {
public:
    static constexpr qsizetype kBlockBytes = 256 * 1024;
    static constexpr qsizetype kSliceBytes = 16 * 1024;
    static constexpr std::size_t kMaxBlocksInFlight = 8;

    using TextHandler = std::function<void(const QString &text)>;

    M3uBlockDecoder(QThreadPool *pool, TextHandler onText) : m_pool(pool), m_onText(std::move(onText)) {}

    // The bytes that follow what was decoded before, starting with its unfinished sequence, if any.
    void add(QByteArrayView bytes);
    // Decodes the rest, an unfinished sequence at the end included, and hands on every text.
    void finish();

    // The text of `bytes`, which begin and end where no sequence is unfinished, in slices.
    static QList<QString> decodeSlices(const QByteArray &bytes, qsizetype size);

private:
    void startBlock(qsizetype size);
    void handOnDecoded(bool waitForAll);

    QThreadPool *m_pool;
    TextHandler m_onText;
    QByteArray m_bytes;
    std::deque<QFuture<QList<QString>>> m_inFlight;
};
