#pragma once

// A state holder of one value read asynchronously: loading, the value, or the failure of the read.
// A reload makes every older read void; the last value stays readable while the next one loads.
#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AsyncValueBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    using QObject::QObject;

    bool isLoading() const { return m_status == Status::loading; }
    bool hasFailed() const { return m_status == Status::error; }
    const QString &errorMessage() const { return m_errorMessage; }

    Q_INVOKABLE virtual void reload() = 0;

signals:
    void changed();

protected:
    enum class Status { loading, value, error };
    void setStatus(Status status, QString errorMessage = {});

private:
    Status m_status = Status::loading;
    QString m_errorMessage;
};

template <typename T> class AsyncValue final : public AsyncValueBase {
public:
    using Read = std::function<QCoro::Task<T>()>;

    // Starts reading at once. Without a read, it stays loading until a value is published.
    explicit AsyncValue(Read read = {}, QObject *parent = nullptr)
        : AsyncValueBase(parent)
        , m_read(std::move(read))
    {
        reload();
    }

    // The last value read; none before the first read ended.
    const std::optional<T> &value() const { return m_value; }

    void reload() override
    {
        if (m_read)
            run(++m_generation);
    }

    // For a value derived from another holder: each makes any read still running void.
    void publish(T value)
    {
        ++m_generation;
        m_value = std::move(value);
        setStatus(Status::value);
    }
    void publishLoading()
    {
        ++m_generation;
        setStatus(Status::loading);
    }
    void publishFailure(QString errorMessage)
    {
        ++m_generation;
        setStatus(Status::error, std::move(errorMessage));
    }

private:
    QCoro::Task<> run(quint64 generation)
    {
        const QPointer<AsyncValueBase> alive(this);
        // The read's captures live in the copy while it runs: this holder may be disposed before it ends.
        const Read read = m_read;
        setStatus(Status::loading);
        std::optional<T> value;
        QString failure;
        try {
            value = co_await read();
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
        if (!alive || generation != m_generation)
            co_return;
        if (!value) {
            setStatus(Status::error, failure);
            co_return;
        }
        m_value = std::move(value);
        setStatus(Status::value);
    }

    Read m_read;
    std::optional<T> m_value;
    quint64 m_generation = 0;
};
