#pragma once

// The browser's way back into the application after a sign-in in the browser: an HTTP listener on the
// IPv4 loopback address, on a port the system chooses, that hands each complete request to a handler
// on the event loop. It reads only the request line and headers; it exists for one GET and a redirect.
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <functional>

struct LoopbackRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
};

class LoopbackCallbackServer final : public QObject {
    Q_OBJECT
public:
    // `connection` is where the answer goes; it may close before the handler answers.
    using Handler = std::function<void(const LoopbackRequest &request, QPointer<QTcpSocket> connection)>;

    explicit LoopbackCallbackServer(QObject *parent = nullptr);
    ~LoopbackCallbackServer() override;

    // False when no loopback port could be bound.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // Without a handler every request is answered 404.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Stops listening and closes every open connection.
    void close();

    // Writes a whole answer without a body and closes the connection.
    static void respond(QTcpSocket *connection, int status, const QList<QPair<QByteArray, QByteArray>> &headers = {});

private:
    void accept();
    void read(QTcpSocket *connection);

    QTcpServer m_server;
    Handler m_handler;
};
