#pragma once

// Named channels between the host and the application library. Each side registers the channels it
// answers; a message to a channel nobody answers gets an empty reply.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace engine {

class BinaryMessenger {
public:
    using Handler = std::function<QByteArray(const QByteArray &message)>;

    void setMessageHandler(const QString &channel, Handler handler)
    {
        if (handler)
            m_handlers.insert(channel, std::move(handler));
        else
            m_handlers.remove(channel);
    }

    QByteArray send(const QString &channel, const QByteArray &message) const
    {
        const auto it = m_handlers.constFind(channel);
        return it == m_handlers.cend() ? QByteArray() : (*it)(message);
    }

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace engine
