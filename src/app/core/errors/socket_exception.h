#pragma once

// A failure of a raw socket (outside the HTTP client): the network itself is unreachable.
#include <QAbstractSocket>
#include <QString>

#include <stdexcept>

class SocketException : public std::runtime_error {
public:
    SocketException(QAbstractSocket::SocketError error, const QString &message)
        : std::runtime_error(QStringLiteral("SocketException: %1").arg(message).toStdString())
        , m_error(error)
    {
    }
    QAbstractSocket::SocketError error() const { return m_error; }

private:
    QAbstractSocket::SocketError m_error;
};
