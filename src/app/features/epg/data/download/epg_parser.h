#pragma once

// Fetches XMLTV guides from the users' providers, by two roads: a streamed download whose body the
// streamed import parses as it arrives, and a whole download (ZIP and ".xz" links) that is unpacked and
// parsed at once. Both send conditional requests, report "not modified" on 304, fall back once to the
// backend's resource proxy when the provider cannot be reached directly, and refuse payloads beyond the
// size budgets with coded errors.
#include "core/network/http_client.h"
#include "domain/guide/epg_program.h"
#include "features/epg/data/download/epg_payload_decoder.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ProxyResourceClient;

struct EpgStreamDownload {
    bool notModified = false;
    // None when not modified.
    std::shared_ptr<ByteStream> stream;
    std::optional<QString> etag;
    std::optional<QString> lastModified;
    // Stops the transfer; safe to call more than once.
    std::function<void()> release;
};

struct EpgDownloadResult {
    // The raw body (empty when not modified): unpacked and decoded by the parse.
    QByteArray body;
    // A text the proxy gave already decoded: taken as UTF-8 without unpacking.
    bool bodyIsText = false;
    bool notModified = false;
    std::optional<QString> etag;
    std::optional<QString> lastModified;
};

class EpgParser {
public:
    static constexpr qint64 kMaxDownloadBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMaxStreamedDownloadBytes = 128 * 1024 * 1024;

    // Without `proxy`, a provider that cannot be reached fails at once.
    EpgParser(HttpClient &client, ProxyResourceClient *proxy);

    // None for ".zip" and ".xz" links, which need the whole download.
    QCoro::Task<std::optional<EpgStreamDownload>> openStream(QString url, std::optional<QString> etag,
                                                             std::optional<QString> lastModified,
                                                             std::optional<QString> userAgent);
    QCoro::Task<EpgDownloadResult> downloadContent(QString url, std::optional<QString> etag,
                                                   std::optional<QString> lastModified,
                                                   std::optional<QString> userAgent);
    // The whole road: downloads, unpacks and parses in a worker.
    QCoro::Task<EpgParseResult> parse(QString url, std::optional<QString> userAgent, std::optional<QString> etag,
                                      std::optional<QString> lastModified);

    static HttpHeaders buildRequestHeaders(const std::optional<QString> &etag, bool allowDefaultUserAgent,
                                           const std::optional<QString> &lastModified,
                                           const std::optional<QString> &userAgent);
    // Unpacks and parses a whole download; fails with EpgXmlParseException on a bad document.
    static EpgParseResult parseContent(const QString &url, const EpgDownloadResult &download);

private:
    QCoro::Task<std::optional<EpgStreamDownload>> openProxyStream(QString url, std::optional<QString> etag,
                                                                  std::optional<QString> lastModified,
                                                                  QString userAgent);
    QCoro::Task<EpgDownloadResult> downloadDirect(QString url, std::optional<QString> etag,
                                                  std::optional<QString> lastModified, QString userAgent);
    QCoro::Task<EpgDownloadResult> downloadProxyContent(QString url, std::optional<QString> etag,
                                                        std::optional<QString> lastModified, QString userAgent);

    HttpClient &m_client;
    ProxyResourceClient *m_proxy;
};
