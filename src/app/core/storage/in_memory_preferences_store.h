#pragma once

// Preferences held in memory as typed entries. It serves tests as it is, and is the value table under
// the file-backed store, which saves after every change.
#include "core/storage/preferences_store.h"

#include <QJsonObject>
#include <QJsonValue>

class InMemoryPreferencesStore : public PreferencesStore {
public:
    InMemoryPreferencesStore() = default;

    std::optional<QString> getString(const QString &key) const override;
    std::optional<bool> getBool(const QString &key) const override;
    std::optional<qint64> getInt(const QString &key) const override;
    std::optional<double> getDouble(const QString &key) const override;
    std::optional<QStringList> getStringList(const QString &key) const override;

    void setString(const QString &key, const QString &value) override;
    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setDouble(const QString &key, double value) override;
    void setStringList(const QString &key, const QStringList &value) override;

    bool containsKey(const QString &key) const override;
    void remove(const QString &key) override;
    QStringList keys() const override;

protected:
    // Each entry is {"type": <type name>, "value": <JSON value>}; entries of unknown form are kept as
    // they are and read as absent.
    explicit InMemoryPreferencesStore(QJsonObject entries) : m_entries(std::move(entries)) {}
    const QJsonObject &entries() const { return m_entries; }
    // Called after every change.
    virtual void changed() {}

private:
    std::optional<QJsonValue> valueOfType(const QString &key, QLatin1StringView type) const;
    void put(const QString &key, QLatin1StringView type, const QJsonValue &value);

    QJsonObject m_entries;
};
