#pragma once

// One HTTP attempt of a task: continues its partial file with a range request when the file has bytes,
// starts over when the server ignores the range or says the file is now shorter than the part held,
// and reports whether every announced byte arrived; the answer that ends the redirect chain is the one
// judged.
#include "features/downloads/data/engine/download_engine_types.h"

#include <QFile>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

class HttpTransfer : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        complete,
        // The connection broke, the body ended early or the server failed: another attempt may go on.
        interrupted,
        notFound,
        failed,
        // The disk holds no more: what was written stays in the partial file.
        storageFull,
        // The address names the login of a source no longer stored: nothing was asked, the bytes stay.
        sourceGone,
    };

    HttpTransfer(EngineTask task, QString partialPath, QNetworkAccessManager &network, QObject *parent = nullptr);
    ~HttpTransfer() override;

    void start();
    // Stops without a report; the partial file keeps what was written.
    void abort();

    qint64 bytesWritten() const { return m_written; }
    // 0 or less while the server has not announced it.
    qint64 expectedSize() const { return m_expected; }

signals:
    void progressed();
    void finished(HttpTransfer::Outcome outcome, std::optional<EngineFailure> failure);

private:
    // What the network thread may hold before this side reads it: large enough that a busy machine,
    // which is slow to wake this thread, does not stall the transfer at every refill, and small enough
    // to keep a multi-gigabyte file out of memory.
    static constexpr qint64 kReadBufferBytes = 4 * 1024 * 1024;
    // The received data goes to the file through one buffer kept for the whole transfer, rather than
    // through a new block joined for each read.
    static constexpr qint64 kWriteChunkBytes = 256 * 1024;

    // Of the answer at hand: a redirect's until the chain ends.
    int status() const;
    void onMetaData();
    void onReadyRead();
    void onFinished();
    // Sends the request for the file from the part held, with the wire address.
    void ask();
    // Stops the answer at hand without a report.
    void dropReply();
    bool acceptResponse();
    // Empties the partial file for the whole file to come.
    void startOver();
    // Writes the whole block, or fails the transfer with the reason the disk gave.
    bool writeAll(const char *data, qint64 length);
    void failWithFileError();
    void finish(Outcome outcome, std::optional<EngineFailure> failure = std::nullopt);

    EngineTask m_task;
    // The task's address with its source's password, as it goes on the wire and nowhere else.
    QUrl m_wireUrl;
    QFile m_file;
    QByteArray m_chunk;
    QNetworkAccessManager &m_network;
    QPointer<QNetworkReply> m_reply;
    qint64 m_offset = 0;
    qint64 m_written = 0;
    qint64 m_expected = 0;
    bool m_accepted = false;
    bool m_done = false;
};
