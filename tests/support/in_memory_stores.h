#pragma once

// Preferences and secure store kept in memory, for tests.
#include "core/errors/app_exception.h"
#include "core/storage/in_memory_preferences_store.h"
#include "core/storage/secure_store.h"

#include "manual_gate.h"

#include <QHash>

class InMemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await m_reads;
        const auto it = m_values.constFind(key);
        co_return it == m_values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        if (failWrites)
            throw AppException(QStringLiteral("secure store unavailable"));
        m_values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        if (failRemovals)
            throw AppException(QStringLiteral("secure store unavailable"));
        m_values.remove(key);
        co_return;
    }

    const QHash<QString, QString> &values() const { return m_values; }
    // Makes every write fail, as a keyring that refuses to store does.
    bool failWrites = false;
    bool failRemovals = false;
    // Reads wait until released, as a keyring that answers late does.
    void holdReads() { m_reads.close(); }
    void releaseReads() { m_reads.open(); }

private:
    ManualGate m_reads{true};
    QHash<QString, QString> m_values;
};
