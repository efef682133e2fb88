#pragma once

// Shared value rules of the core models: how a field prints in a text form, how date-times compare and
// hash, and the typed readers of their JSON maps.
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace ModelValues {

// A date-time equals another only at the same instant and with the same UTC/local flag.
bool sameDateTime(const QDateTime &a, const QDateTime &b);
size_t hashDateTime(const QDateTime &value, size_t seed);
// Reals compare by value, and NaN equals itself.
bool sameReal(const std::optional<double> &a, const std::optional<double> &b);
size_t hashReal(const std::optional<double> &value, size_t seed);

// An absent optional text is a null QString; an empty one is a distinct, present value.
inline bool sameText(const QString &a, const QString &b) { return a.isNull() == b.isNull() && a == b; }

template<typename T>
size_t hashOptional(const std::optional<T> &value, size_t seed)
{
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

QString printText(const QString &value);
QString printInt(const std::optional<qint64> &value);
QString printBool(bool value);
QString printReal(const std::optional<double> &value);
QString printDateTime(const QDateTime &value);
QString printIntList(const std::optional<QList<qint64>> &values);

// Builds "Name(field: value, field: value)".
class TextForm {
public:
    explicit TextForm(const char *modelName);
    TextForm &field(const char *name, const QString &printedValue);
    QString finish() const;

private:
    QString m_text;
    bool m_first = true;
};

QJsonValue jsonText(const QString &value);
QJsonValue jsonInt(const std::optional<qint64> &value);
QJsonValue jsonReal(const std::optional<double> &value);
QJsonValue jsonDateTime(const QDateTime &value);

// Readers of one key of a JSON map. "required" readers throw ParseException when the key is missing,
// null or of another kind; the others give none for a missing or null key and throw on another kind.
qint64 requiredInt(const QJsonObject &map, const char *model, const char *key);
QString requiredText(const QJsonObject &map, const char *model, const char *key);
QDateTime requiredDateTime(const QJsonObject &map, const char *model, const char *key);
std::optional<qint64> optionalInt(const QJsonObject &map, const char *model, const char *key);
std::optional<double> optionalReal(const QJsonObject &map, const char *model, const char *key);
QString optionalText(const QJsonObject &map, const char *model, const char *key);
std::optional<bool> optionalBool(const QJsonObject &map, const char *model, const char *key);
QDateTime optionalDateTime(const QJsonObject &map, const char *model, const char *key);

} // namespace ModelValues
