#pragma once

// Lets coroutines run a section one at a time, in the order they asked:
//     const SerialTurns::Turn turn = co_await turns.take();
// The turn passes to the next caller when `turn` goes out of scope, also when the section threw.
#include "core/providers/next_emission.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

class SerialTurns : public QObject {
    Q_OBJECT

public:
    class Turn {
    public:
        explicit Turn(SerialTurns *owner) : m_owner(owner) {}
        Turn(Turn &&other) noexcept : m_owner(std::exchange(other.m_owner, QPointer<SerialTurns>())) {}
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn &operator=(Turn &&) = delete;
        ~Turn()
        {
            if (m_owner)
                m_owner->pass();
        }

    private:
        // The turns may be gone before a coroutine that held one ends.
        QPointer<SerialTurns> m_owner;
    };

    // Several turns can pass before a waiter resumes: each wait resumes once, and a waiter whose turns
    // were freed meanwhile gets a turn that passes nothing.
    QCoro::Task<Turn> take()
    {
        const QPointer<SerialTurns> self(this);
        const quint64 mine = m_issued++;
        while (self && m_serving != mine)
            co_await nextEmission(this, &SerialTurns::passed);
        co_return Turn(self.data());
    }

signals:
    void passed();

private:
    void pass()
    {
        ++m_serving;
        emit passed();
    }

    quint64 m_issued = 0;
    quint64 m_serving = 0;
};
