#pragma once

// Reads a JSON list of objects from a backend answer without failing on bad data: elements that are not
// objects are skipped, and a value that is not a list gives an empty list (with a log line naming
// `context`).
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

QList<QJsonObject> safeCastList(const QJsonValue &value, const QString &context);
