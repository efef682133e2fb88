#pragma once

// The text form of a JSON value as messages and genre lists show it: a text as it is, a number without
// a needless fraction, anything else as compact JSON; an absent value is "null".
#include <QJsonValue>
#include <QString>

QString jsonValueText(const QJsonValue &value);
