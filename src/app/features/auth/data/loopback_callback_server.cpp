/*
 * Collects the bytes of each connection until the blank line that ends the headers, parses the
 * request line and passes the request to the handler, which answers through respond(). What is
 * known about a connection is kept on its socket as the dynamic properties "received" and
 * "answered", so no table of connections has to be kept in step.
 */
#include "features/auth/data/loopback_callback_server.h"

#include <QTimer>
#include <QUrl>

namespace {

// A browser's GET with its headers fits easily; anything longer is not our callback.
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
const QByteArray kHeaderEnd = QByteArrayLiteral("\r\n\r\n");
// How long an answer that is still being sent may outlive close() before its socket is deleted.
constexpr std::chrono::seconds kAnswerFlushLimit{5};

QByteArray reason(int status)
{
    // Any status without a case gets the text of 404, so a new status needs its own line here.
    switch (status) {
    case 302:
        return QByteArrayLiteral("Found");
    case 400:
        return QByteArrayLiteral("Bad Request");
    default:
        return QByteArrayLiteral("Not Found");
    }
}

} // namespace

LoopbackCallbackServer::LoopbackCallbackServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackCallbackServer::accept);
}

LoopbackCallbackServer::~LoopbackCallbackServer()
{
    close();
}

bool LoopbackCallbackServer::listen()
{
    // Port 0 leaves the choice to the system; port() gives the real number only after this has
    // succeeded.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void LoopbackCallbackServer::close()
{
    m_server.close();
    m_handler = nullptr;
    // QTcpServer makes itself the parent of the sockets it hands out, which is how the open
    // connections are found here.
    for (QTcpSocket *connection : m_server.findChildren<QTcpSocket *>()) {
        // respond() leaves a socket in this state while bytes are unsent. Without a parent it
        // survives the server's destruction; its disconnected signal deletes it, or the timer does
        // if the browser does not take the answer in time.
        if (connection->state() == QAbstractSocket::ClosingState) {
            // An answer on its way out: it finishes sending on its own, then goes.
            connection->setParent(nullptr);
            QTimer::singleShot(kAnswerFlushLimit, connection, &QObject::deleteLater);
            continue;
        }
        connection->abort();
        connection->deleteLater();
    }
}

void LoopbackCallbackServer::respond(QTcpSocket *connection, int status, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    // Covers a browser that has gone and a second answer: the first one ends with
    // disconnectFromHost(), after which the socket is no longer in the connected state.
    if (!connection || connection->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    for (const auto &[name, value] : headers)
        answer += name + ": " + value + "\r\n";
    answer += "Content-Length: 0\r\nConnection: close\r\n\r\n";
    connection->write(answer);
    // Unlike abort(), this lets the bytes just written go out before the connection closes.
    connection->disconnectFromHost();
}

void LoopbackCallbackServer::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *connection = m_server.nextPendingConnection()) {
        connect(connection, &QTcpSocket::readyRead, this, [this, connection] { read(connection); });
        connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
    }
}

void LoopbackCallbackServer::read(QTcpSocket *connection)
{
    if (connection->property("answered").toBool())
        return;
    // A request may arrive in pieces: "GET /a HT" is stored, and the next call joins it with
    // "TP/1.1" and what follows.
    QByteArray received = connection->property("received").toByteArray() + connection->readAll();
    const qsizetype end = received.indexOf(kHeaderEnd);
    if (end < 0) {
        if (received.size() > kMaxRequestBytes)
            respond(connection, 400);
        else
            connection->setProperty("received", received);
        return;
    }
    connection->setProperty("answered", true);
    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    // "GET /a?x=1 HTTP/1.1" splits into three parts and gives the path "/a" and the query x=1.
    if (requestLine.size() != 3) {
        respond(connection, 400);
        return;
    }
    const QUrl target(QString::fromLatin1(requestLine.at(1)));
    const LoopbackRequest request{requestLine.at(0), target.path(), QUrlQuery(target)};
    if (!m_handler) {
        respond(connection, 404);
        return;
    }
    m_handler(request, QPointer<QTcpSocket>(connection));
}
