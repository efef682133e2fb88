#pragma once

// Preferences and secure store kept in memory, for tests.
#include "core/errors/app_exception.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"

#include <QHash>
#include <QVariantMap>

class InMemoryPreferencesStore final : public PreferencesStore {
public:
    std::optional<QString> getString(const QString &key) const override { return typed<QString>(key, QMetaType::QString); }
    std::optional<bool> getBool(const QString &key) const override { return typed<bool>(key, QMetaType::Bool); }
    std::optional<qint64> getInt(const QString &key) const override { return typed<qint64>(key, QMetaType::LongLong); }
    std::optional<double> getDouble(const QString &key) const override { return typed<double>(key, QMetaType::Double); }
    std::optional<QStringList> getStringList(const QString &key) const override
    {
        return typed<QStringList>(key, QMetaType::QStringList);
    }

    void setString(const QString &key, const QString &value) override { m_values[key] = value; }
    void setBool(const QString &key, bool value) override { m_values[key] = value; }
    void setInt(const QString &key, qint64 value) override { m_values[key] = QVariant::fromValue(value); }
    void setDouble(const QString &key, double value) override { m_values[key] = value; }
    void setStringList(const QString &key, const QStringList &value) override { m_values[key] = value; }

    bool containsKey(const QString &key) const override { return m_values.contains(key); }
    void remove(const QString &key) override { m_values.remove(key); }
    QStringList keys() const override { return m_values.keys(); }

private:
    template<typename T>
    std::optional<T> typed(const QString &key, QMetaType::Type type) const
    {
        const auto it = m_values.constFind(key);
        if (it == m_values.cend() || it->typeId() != type)
            return std::nullopt;
        return it->value<T>();
    }

    QVariantMap m_values;
};

class InMemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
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
        m_values.remove(key);
        co_return;
    }

    const QHash<QString, QString> &values() const { return m_values; }
    // Makes every write fail, as a keyring that refuses to store does.
    bool failWrites = false;

private:
    QHash<QString, QString> m_values;
};
