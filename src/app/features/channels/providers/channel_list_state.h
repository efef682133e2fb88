#pragma once

// A list of channel rows as the views watch it: loading, the rows, or the failure of the read. A reload
// makes every older read void.
#include "core/models/channel.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>

class ChannelListState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)

public:
    enum class Status { loading, value, error };
    using Read = std::function<QCoro::Task<QList<Channel>>()>;

    // Starts reading at once.
    explicit ChannelListState(Read read, QObject *parent = nullptr);

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::loading; }
    bool hasFailed() const { return m_status == Status::error; }
    const QList<Channel> &channels() const { return m_channels; }
    const QString &errorMessage() const { return m_errorMessage; }

    void reload();

signals:
    void changed();

private:
    QCoro::Task<> run(quint64 generation);

    Read m_read;
    Status m_status = Status::loading;
    QList<Channel> m_channels;
    QString m_errorMessage;
    quint64 m_generation = 0;
};
