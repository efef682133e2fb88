#include "features/downloads/data/engine/http_transfer.h"

#include "core/utils/source_login_address.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <cerrno>

namespace {

struct ContentRange {
    qint64 start = -1;
    qint64 total = -1;
};

// "bytes 100-199/1000", "bytes */1000"; the total is -1 when the server wrote "*".
ContentRange parseContentRange(const QByteArray &header)
{
    static const QRegularExpression pattern(QStringLiteral("^bytes\\s+(?:(\\d+)-\\d+|\\*)/(\\d+|\\*)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header).trimmed());
    ContentRange range;
    if (!match.hasMatch())
        return range;
    if (match.capturedLength(1) > 0)
        range.start = match.captured(1).toLongLong();
    if (match.captured(2) != QLatin1String("*"))
        range.total = match.captured(2).toLongLong();
    return range;
}

// A write refused because the disk (or the user's share of it) holds no more. The texts of the
// system's codes are compared, since the file reports the code itself only for a full disk.
bool refusedForSpace(const QFileDevice &file)
{
    if (file.error() == QFileDevice::ResourceError)
        return true;
#ifdef Q_OS_UNIX
    for (const int code : {ENOSPC, EDQUOT, EFBIG}) {
        if (file.errorString() == qt_error_string(code))
            return true;
    }
#endif
    return isInsufficientStorageFailure(EngineFailure{EngineFailure::Kind::fileSystem, file.errorString()});
}

// A redirect the reply follows is no answer of the file: the answer that ends the chain, from whatever
// host, says whether the range was kept and how long the file is.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isTransient(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return false;
    default:
        return true;
    }
}

} // namespace

HttpTransfer::HttpTransfer(EngineTask task, QString partialPath, QNetworkAccessManager &network, QObject *parent)
    : QObject(parent)
    , m_task(std::move(task))
    , m_file(partialPath)
    , m_chunk(kWriteChunkBytes, Qt::Uninitialized)
    , m_network(network)
{
}

HttpTransfer::~HttpTransfer()
{
    abort();
}

void HttpTransfer::start()
{
    // Unbuffered, so a full disk shows at the write that hit it, not at a later flush.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        failWithFileError();
        return;
    }
    m_offset = m_file.size();
    m_file.seek(m_offset);
    m_written = m_offset;

    const QString stored = m_task.url.toString(QUrl::FullyEncoded);
    const std::shared_ptr<const SourceLoginSet> logins = SourceLogins::current();
    // A mark never leaves as a password.
    if (SourceLoginAddress::namesGoneLogin(stored, *logins)) {
        finish(Outcome::sourceGone, EngineFailure{EngineFailure::Kind::sourceGone, QStringLiteral("The source of the address was removed")});
        return;
    }
    m_wireUrl = QUrl(SourceLoginAddress::withLogins(stored, *logins), QUrl::StrictMode);
    ask();
}

void HttpTransfer::ask()
{
    m_accepted = false;
    QNetworkRequest request(m_wireUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (auto it = m_task.headers.cbegin(); it != m_task.headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    // The announced length must be that of the file itself, not of a compressed body.
    request.setRawHeader("Accept-Encoding", "identity");
    if (m_offset > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + '-');
    QNetworkReply *reply = m_network.get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::onMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
}

void HttpTransfer::abort()
{
    m_done = true;
    dropReply();
    m_file.close();
}

void HttpTransfer::dropReply()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

int HttpTransfer::status() const
{
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void HttpTransfer::onMetaData()
{
    if (m_accepted || !m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !isRedirect(status.toInt()))
        acceptResponse();
}

void HttpTransfer::startOver()
{
    m_file.resize(0);
    m_file.seek(0);
    m_offset = 0;
    m_written = 0;
}

bool HttpTransfer::acceptResponse()
{
    m_accepted = true;
    const int status = this->status();
    const ContentRange range = parseContentRange(m_reply->rawHeader("Content-Range"));
    if (status == 416 && m_offset > 0 && range.total >= 0 && range.total < m_offset) {
        // The file was replaced by a shorter one: the part held is of another file.
        dropReply();
        startOver();
        ask();
        return false;
    }
    if (status == 416 && m_offset > 0 && range.total == m_offset) {
        m_expected = m_offset;
        return true;
    }
    if (status == 206 && range.start == m_offset) {
        m_expected = range.total;
        return true;
    }
    if (status == 200 || (status == 206 && range.start == 0)) {
        // The server ignored the range: the whole file comes, and starts over.
        startOver();
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        m_expected = status == 206 ? range.total : length.isValid() ? length.toLongLong() : 0;
        return true;
    }
    if (status == 206 || status == 416 || (status >= 100 && status < 400)) {
        // Another range than the one asked (an error page that calls itself one), or an answer with no file
        // (an empty one, a "not modified" nobody asked for): the bytes held stay for a retry that asks the
        // same range again.
        EngineFailure failure{EngineFailure::Kind::http, QStringLiteral("Unexpected answer %1").arg(status)};
        failure.httpStatus = status;
        finish(Outcome::interrupted, std::move(failure));
        return false;
    }
    return true;
}

void HttpTransfer::onReadyRead()
{
    if (m_done || !m_reply)
        return;
    const int status = this->status();
    if (!m_accepted && !isRedirect(status) && !acceptResponse())
        return;
    if (status >= 300) {
        m_reply->readAll();
        return;
    }
    const qint64 before = m_written;
    for (qint64 got = 0; (got = m_reply->read(m_chunk.data(), m_chunk.size())) > 0;) {
        if (!writeAll(m_chunk.constData(), got))
            return;
    }
    if (m_written > before)
        emit progressed();
}

bool HttpTransfer::writeAll(const char *data, qint64 length)
{
    // A disk that fills takes part of a block and says nothing: only the next write tells why.
    for (qint64 done = 0; done < length;) {
        const qint64 wrote = m_file.write(data + done, length - done);
        if (wrote <= 0) {
            failWithFileError();
            return false;
        }
        done += wrote;
        m_written += wrote;
    }
    return true;
}

void HttpTransfer::onFinished()
{
    if (m_done || !m_reply)
        return;
    const QNetworkReply *reply = m_reply;
    onReadyRead();
    // Ended, or asked again from the first byte.
    if (m_done || m_reply != reply)
        return;
    const int status = this->status();
    const QNetworkReply::NetworkError error = m_reply->error();
    if (status >= 400 && !(status == 416 && m_expected == m_offset && m_offset > 0)) {
        // 404 and 410: the file left the server.
        const Outcome outcome = status == 404 || status == 410                          ? Outcome::notFound
                                : status >= 500 || status == 408 || status == 429 ? Outcome::interrupted
                                                                                      : Outcome::failed;
        EngineFailure failure{EngineFailure::Kind::http, QStringLiteral("HTTP %1 for %2").arg(status).arg(m_task.url.toString())};
        failure.httpStatus = status;
        finish(outcome, std::move(failure));
        return;
    }
    if (error != QNetworkReply::NoError && !(status == 416)) {
        finish(isTransient(error) ? Outcome::interrupted : Outcome::failed,
               EngineFailure{EngineFailure::Kind::connection,
                             m_reply->errorString().replace(m_wireUrl.toString(), m_task.url.toString())});
        return;
    }
    if (m_expected > 0 && m_written != m_expected) {
        finish(Outcome::interrupted,
               EngineFailure{EngineFailure::Kind::connection,
                             QStringLiteral("Body ended at %1 of %2 bytes").arg(m_written).arg(m_expected)});
        return;
    }
    finish(Outcome::complete);
}

void HttpTransfer::failWithFileError()
{
    EngineFailure failure{EngineFailure::Kind::fileSystem, m_file.errorString()};
    if (!refusedForSpace(m_file)) {
        finish(Outcome::failed, failure);
        return;
    }
    // A quota or a size limit says it in words of its own.
    if (!isInsufficientStorageFailure(failure))
        failure.description = QStringLiteral("Insufficient space to store the file: ") + failure.description;
    finish(Outcome::storageFull, failure);
}

void HttpTransfer::finish(Outcome outcome, std::optional<EngineFailure> failure)
{
    abort();
    emit finished(outcome, std::move(failure));
}
