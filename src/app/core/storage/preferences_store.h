/*
 * Defines the interface through which preferences are read and written, one getter and one setter
 * per type. Getters return an optional, which keeps a missing key apart from a stored false, 0 or
 * empty text. readPreferenceValue asks them in the order bool, integer, double, text, list, so an
 * implementation that converts between types would change the type it reports.
 */
#pragma once

// The key-value preferences of the installation: typed values that survive a restart.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual std::optional<bool> getBool(const QString &key) const = 0;
    virtual std::optional<qint64> getInt(const QString &key) const = 0;
    virtual std::optional<double> getDouble(const QString &key) const = 0;
    virtual std::optional<QStringList> getStringList(const QString &key) const = 0;

    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setInt(const QString &key, qint64 value) = 0;
    virtual void setDouble(const QString &key, double value) = 0;
    virtual void setStringList(const QString &key, const QStringList &value) = 0;

    virtual bool containsKey(const QString &key) const = 0;
    virtual void remove(const QString &key) = 0;
    virtual QStringList keys() const = 0;
};
