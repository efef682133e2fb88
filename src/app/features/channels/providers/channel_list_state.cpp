/*
 * Runs the read as a coroutine and publishes its rows or its error text. Each reload takes a new
 * generation number, and a read whose number is no longer the latest ends without touching the
 * state.
 */
#include "features/channels/providers/channel_list_state.h"

#include "core/concurrency/background_task.h"

#include <QPointer>

ChannelListState::ChannelListState(Read read, QObject *parent)
    : QObject(parent)
    , m_read(std::move(read))
{
    reload();
}

void ChannelListState::reload()
{
    if (m_status != Status::loading) {
        m_status = Status::loading;
        emit changed();
    }
    run(++m_generation);
}

QCoro::Task<> ChannelListState::run(quint64 generation)
{
    const QPointer<ChannelListState> self(this);
    // The copy keeps the callable alive until its coroutine has ended, even if this object goes
    // meanwhile.
    const Read read = m_read;
    try {
        QList<Channel> channels = co_await read();
        if (!self || generation != m_generation)
            co_return;
        m_status = Status::value;
        m_channels = std::move(channels);
        m_errorMessage.clear();
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        m_status = Status::error;
        m_errorMessage = redactedErrorText(std::current_exception());
    }
    emit changed();
}
