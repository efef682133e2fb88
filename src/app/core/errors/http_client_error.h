#pragma once

// A failed request of one of our HTTP clients (over QNetworkAccessManager), sorted into the kinds the
// rest of the program reacts to. The clients throw it; `ErrorHandler` maps it to a `NetworkException`.
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>

enum class HttpClientErrorType {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse, // a status outside the accepted range
    cancel,
    connectionError,
    unknown,
};

class HttpClientError : public std::runtime_error {
public:
    HttpClientError(HttpClientErrorType type, QUrl url, std::optional<int> statusCode = std::nullopt,
                    QString message = {}, QNetworkReply::NetworkError networkError = QNetworkReply::NoError);

    // From a finished reply. The clients time requests out with their own timers and pass the kind of
    // time-out they saw; Qt's own errors are sorted by `classify`.
    static HttpClientError fromReply(const QNetworkReply &reply,
                                     std::optional<HttpClientErrorType> timeout = std::nullopt);
    static HttpClientErrorType classify(QNetworkReply::NetworkError error, std::optional<int> statusCode);
    static QString typeName(HttpClientErrorType type);
    // The network itself failed (refused, closed, unreachable host or proxy), not the exchange.
    static bool isNetworkLayerError(QNetworkReply::NetworkError error);

    HttpClientErrorType type() const { return m_type; }
    const QUrl &url() const { return m_url; }
    // The response's status when a response arrived.
    const std::optional<int> &statusCode() const { return m_statusCode; }
    const QString &message() const { return m_message; }
    QNetworkReply::NetworkError networkError() const { return m_networkError; }

private:
    HttpClientErrorType m_type;
    QUrl m_url;
    std::optional<int> m_statusCode;
    QString m_message;
    QNetworkReply::NetworkError m_networkError;
};
