#pragma once

// The whole-guide road's unpacking: a downloaded body becomes the guide's XML bytes, inflated when it is
// gzip, extracted when it is a ZIP archive, refused when it is ".xz", and decoded text as strict UTF-8
// or else Latin-1. Every output stays within the decoded budget, so a compression bomb stops there.
#include <QByteArray>
#include <QString>

struct EpgPayloadLimits {
    static constexpr qint64 kMaxDecodedBytes = 128 * 1024 * 1024;
    static constexpr int kMaxArchiveEntries = 32;
    static constexpr qint64 kMaxCompressionRatio = 200;
};

// The guide document and the encoding to read it in.
struct EpgGuideText {
    QByteArray bytes;
    // "UTF-8" or "ISO-8859-1".
    const char *encoding = "UTF-8";
};

class EpgPayloadDecoder {
public:
    // The URL's path in lower case (the whole URL when it does not parse).
    static QString lowerPath(const QString &url);
    // True for links the streamed road leaves to the whole road.
    static bool needsWholeDownload(const QString &url);

    static QByteArray decodePayload(const QString &url, const QByteArray &bytes);
    static EpgGuideText decodeText(QByteArray bytes);

    static QByteArray inflateGzip(const QByteArray &bytes);
    static QByteArray extractZip(const QByteArray &bytes);
    static bool isValidUtf8(const QByteArray &bytes);
};

// A growable output buffer that refuses to grow past the decoded budget.
class BoundedOutputBuffer {
public:
    static constexpr qsizetype kInitialCapacity = 32768;

    explicit BoundedOutputBuffer(qint64 limit = EpgPayloadLimits::kMaxDecodedBytes);
    void append(const char *bytes, qsizetype length);
    QByteArray take() { return std::move(m_bytes); }
    qsizetype size() const { return m_bytes.size(); }

private:
    qint64 m_limit;
    QByteArray m_bytes;
};
