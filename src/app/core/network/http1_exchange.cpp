/*
 * Sends one request head over a socket of its own and hands the answer to a reader piece by piece.
 * start() connects, and the head is written once the connection, or for https its encryption, is
 * up. Socket signals only note what happened and wake m_watch; waitForHead() and then nextChunk()
 * do the reading, each looping over the shared state until it settles their question. The exchange
 * is over once m_ended or m_failure is set, and later time-outs, cancellations and socket errors
 * no longer change the result.
 */
#include "core/network/http1_exchange.h"

#include "core/network/http_transport.h"

#include <QSslSocket>

namespace {

constexpr quint16 kHttpPort = 80;
constexpr quint16 kHttpsPort = 443;

bool isHeaderSafe(const QByteArray &text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

QByteArray hostField(const QUrl &url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // A colon here means an IPv6 address, which needs brackets to keep it apart from the port:
    // "::1" with port 8080 becomes "[::1]:8080".
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    return host;
}

// The request line and headers. The connection is left open for the server to keep, so that it must
// frame the body rather than end it by closing.
QByteArray requestHead(const HttpRequest &request, const QUrl &url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    // The request line needs a path: an address with no path and the query "a=1" asks for "/?a=1".
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray head = request.method + ' ' + target + " HTTP/1.1\r\n";
    HttpHeaders headers = request.headers;
    headers.setIfAbsent(QStringLiteral("Host"), QString::fromLatin1(hostField(url)));
    // Names encodings that ContentInflater::forEncoding() accepts, so that decoded() can read the
    // answer.
    headers.setIfAbsent(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate"));
    // A login in the user part ("user:password@host") is the request's, as the network layer makes it.
    if (!url.userName().isEmpty())
        headers.setIfAbsent(QStringLiteral("Authorization"),
                            QStringLiteral("Basic ")
                                + QString::fromLatin1((url.userName(QUrl::FullyDecoded) + u':' + url.password(QUrl::FullyDecoded)).toUtf8().toBase64()));
    for (const auto &[name, value] : headers.fields()) {
        const QByteArray field = name.toLatin1();
        const QByteArray text = value.toUtf8();
        // A value from outside (a stored validator, a user agent) must not add lines of its own.
        if (field.isEmpty() || field.contains(':') || field.contains(' ') || !isHeaderSafe(field) || !isHeaderSafe(text))
            throw HttpError(HttpClientErrorType::unknown, request, std::nullopt,
                            QStringLiteral("The header %1 cannot be sent").arg(name));
        head += field + ": " + text + "\r\n";
    }
    return head + "\r\n";
}

// Translates socket errors into the reply errors that HttpClientError::classify() takes, so
// failures here are sorted by the same codes as the network layer's.
QNetworkReply::NetworkError networkErrorOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
        return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
        return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyNotFoundError:
        return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return QNetworkReply::ProxyTimeoutError;
    case QAbstractSocket::ProxyProtocolError:
        return QNetworkReply::UnknownProxyError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

std::shared_ptr<Http1Exchange> Http1Exchange::start(HttpRequest request, QUrl url, Clock &clock,
                                                    const std::optional<QSslConfiguration> &tls)
{
    std::shared_ptr<Http1Exchange> exchange(new Http1Exchange(std::move(request), std::move(url), clock),
                                            [](Http1Exchange *self) { self->deleteLater(); });
    // Before the time-outs and the cancel hook: a request that cannot be sent has no socket to stop.
    exchange->connectToServer(tls);
    exchange->m_watch.start();
    // The raw pointer cannot outlive the exchange, which is also the connection's context. A
    // shared pointer in the hook would instead keep the exchange alive as long as the token.
    if (exchange->m_request.cancelToken)
        exchange->m_request.cancelToken->onCancel(exchange.get(),
                                                  [self = exchange.get()] { self->fail(HttpClientErrorType::cancel); });
    return exchange;
}

// m_request is declared before m_watch and m_answer, so it is already filled when they read it.
// The parser is told of HEAD because such an answer carries no body, even when its headers give a
// length.
Http1Exchange::Http1Exchange(HttpRequest request, QUrl url, Clock &clock)
    : m_request(std::move(request))
    , m_url(std::move(url))
    , m_watch(
          this, m_request, clock, [this] { return isOver(); }, [this](HttpClientErrorType kind) { fail(kind); })
    , m_answer(m_request.method == "HEAD")
{
}

bool Http1Exchange::isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

quint16 Http1Exchange::portOf(const QUrl &url)
{
    return quint16(url.port(isHttps(url) ? kHttpsPort : kHttpPort));
}

Http1Exchange::~Http1Exchange()
{
    // The socket goes with this object; it must not reach it while it closes.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void Http1Exchange::connectToServer(const std::optional<QSslConfiguration> &tls)
{
    using Phase = TransferWatch::Phase;
    // Built before the socket, so that a header that cannot be sent throws while m_socket is still
    // null, which the destructor allows for.
    const QByteArray head = requestHead(m_request, m_url);
    QSslSocket *encrypted = isHttps(m_url) ? new QSslSocket(this) : nullptr;
    m_socket = encrypted ? encrypted : new QTcpSocket(this);
    const auto sendRequest = [this, head] {
        m_watch.markActivity(Phase::sending);
        m_socket->write(head);
    };
    // TLS settings must be in place before connecting. The request waits for `encrypted`, because
    // `connected` already comes before the handshake.
    if (encrypted) {
        if (tls)
            encrypted->setSslConfiguration(*tls);
        connect(encrypted, &QSslSocket::encrypted, this, sendRequest);
    } else {
        connect(m_socket, &QTcpSocket::connected, this, sendRequest);
    }
    // The server waits while the reader is behind, instead of the whole body piling up in memory.
    m_socket->setReadBufferSize(HttpTransport::kStreamedReadBufferBytes);
    // The wait for the server starts once the write buffer is empty: with 100 bytes of a 300-byte
    // head still queued, the phase stays at sending.
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        m_watch.markActivity(m_socket->bytesToWrite() > 0 ? Phase::sending : Phase::receiving);
    });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        m_watch.markActivity(Phase::receiving);
        m_watch.wake();
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, &Http1Exchange::onSocketError);
    // A closed socket may still hold bytes that arrived earlier, so this only sets a flag and
    // leaves the verdict to the reading loops.
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_closed = true;
        m_watch.wake();
    });
    const QString host = m_url.host(QUrl::FullyEncoded);
    if (encrypted)
        encrypted->connectToHostEncrypted(host, portOf(m_url));
    else
        m_socket->connectToHost(host, portOf(m_url));
}

void Http1Exchange::onSocketError(QAbstractSocket::SocketError error)
{
    // The end of a body framed by the connection, or a cut: the framing tells which.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        m_closed = true;
        m_watch.wake();
        return;
    }
    if (isOver())
        return;
    const QNetworkReply::NetworkError network = networkErrorOf(error);
    // The network layer's own wording, which the failure texts recognise.
    const QString text = network == QNetworkReply::HostNotFoundError
                             ? QStringLiteral("Host %1 not found").arg(m_url.host())
                             : m_socket->errorString();
    // Stored rather than thrown, since no reader is on the call stack here; the woken coroutine
    // throws it.
    m_failure.emplace(HttpClientError::classify(network, std::nullopt), m_request, std::nullopt, text, network);
    m_watch.wake();
}

// Reached from the time-outs, the cancel hook and outside callers. A time-out that fires after the
// body's end is ignored, so it cannot turn a finished transfer into a failed one.
void Http1Exchange::fail(HttpClientErrorType kind)
{
    if (isOver())
        return;
    const bool cancelled = kind == HttpClientErrorType::cancel;
    stop(HttpError(kind, m_request, std::nullopt,
                   cancelled ? QStringLiteral("Request cancelled") : QStringLiteral("Request timed out"),
                   cancelled ? QNetworkReply::OperationCanceledError : QNetworkReply::TimeoutError));
}

void Http1Exchange::stop(HttpError failure)
{
    // Stored before abort(), which can signal `disconnected` at once: a reader woken by that must
    // find the real cause, not just a closed connection.
    m_failure.emplace(std::move(failure));
    m_socket->abort();
    m_watch.wake();
}

void Http1Exchange::readAvailable()
{
    if (isOver() || m_socket->bytesAvailable() <= 0)
        return;
    try {
        // One read may hold the end of the headers and the start of the body; body bytes gather in
        // m_body until nextChunk() takes them.
        m_answer.feed(m_socket->readAll(), m_body);
    } catch (const Http1ProtocolError &error) {
        stop(HttpError(HttpClientErrorType::connectionError, m_request, std::nullopt, QString::fromUtf8(error.what()),
                       QNetworkReply::ProtocolFailure));
    }
}

QCoro::Task<> Http1Exchange::waitForHead()
{
    while (true) {
        // Reading comes before the checks, so a head that arrived just before the connection
        // closed still counts.
        readAvailable();
        // Once the answer has begun, a later failure belongs to its body and surfaces where it is read.
        if (m_answer.headReceived())
            co_return;
        if (m_failure)
            throw *m_failure;
        if (m_closed)
            throw HttpError(HttpClientErrorType::connectionError, m_request, std::nullopt,
                            QStringLiteral("The connection closed before the server answered"),
                            QNetworkReply::RemoteHostClosedError);
        co_await m_watch.change();
    }
}

QCoro::Task<std::optional<QByteArray>> Http1Exchange::nextChunk()
{
    // The server's silence counts from the moment the reader asks: it waits while the reader is behind.
    m_watch.markActivity(TransferWatch::Phase::receiving);
    while (true) {
        // What came before a failure is handed over first.
        if (!m_body.isEmpty()) {
            // A few compressed bytes may inflate to nothing yet.
            QByteArray text = decoded(std::exchange(m_body, {}));
            if (!text.isEmpty())
                co_return text;
            continue;
        }
        if (m_failure)
            throw *m_failure;
        // The close says something about the body only once the bytes still buffered in the socket
        // have been read.
        const bool closedWithNothingLeft = m_closed && m_socket->bytesAvailable() <= 0;
        if (m_answer.complete()
            || (closedWithNothingLeft && m_answer.framing() == Http1ResponseParser::Framing::untilClose)) {
            // The connection is not used again. m_ended is set before abort(), so that isOver()
            // already holds while the socket signals its closing.
            if (!m_ended) {
                m_ended = true;
                m_socket->abort();
            }
            // The framing may look finished although the gzip data stops midway, as when the close
            // is the only end mark. An empty body never chose an inflater and passes.
            if (m_inflater && !m_inflater->ended())
                throw cutShort();
            co_return std::nullopt;
        }
        // The socket is read only after m_body has been handed over, which lets its limited buffer
        // fill and hold the server back.
        if (m_socket->bytesAvailable() > 0) {
            readAvailable();
            continue;
        }
        // A body announced as 10 bytes that closes after 7 ends up here: it is neither complete
        // nor framed by the close.
        if (closedWithNothingLeft)
            throw cutShort();
        co_await m_watch.change();
    }
}

HttpError Http1Exchange::cutShort() const
{
    return HttpError(HttpClientErrorType::connectionError, m_request, std::nullopt,
                     QStringLiteral("The connection closed before the whole body arrived"),
                     QNetworkReply::RemoteHostClosedError);
}

QByteArray Http1Exchange::decoded(const QByteArray &bytes)
{
    // Chosen at the first body bytes, when the headers have been parsed. The flag is needed
    // because a null m_inflater is also a valid choice: the bytes then pass unchanged.
    if (!m_inflaterChosen) {
        m_inflaterChosen = true;
        m_inflater = ContentInflater::forEncoding(m_answer.header("content-encoding"));
    }
    if (!m_inflater)
        return bytes;
    try {
        return m_inflater->inflate(bytes);
    } catch (const std::runtime_error &failure) {
        // Recorded as well as thrown, so that the connection is dropped and a later nextChunk()
        // throws the same failure.
        stop(HttpError(HttpClientErrorType::connectionError, m_request, std::nullopt,
                       QStringLiteral("The compressed body is corrupt: %1").arg(QString::fromUtf8(failure.what())),
                       QNetworkReply::ProtocolFailure));
        throw *m_failure;
    }
}

bool Http1Exchange::arrivedWhole() const
{
    if (!m_ended || m_failure)
        return false;
    // For compressed data its own end mark decides, so a gzip body that ended with the close can
    // still count as whole.
    return m_inflater ? m_inflater->ended() : m_answer.complete();
}

QCoro::Task<std::optional<QByteArray>> Http1BodyStream::next()
{
    // The local copy keeps the exchange alive while this coroutine is suspended, even if the
    // stream is destroyed meanwhile.
    const std::shared_ptr<Http1Exchange> exchange = m_exchange;
    co_return co_await exchange->nextChunk();
}
