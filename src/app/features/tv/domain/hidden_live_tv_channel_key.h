#pragma once

// The key under which a hidden live channel is stored and compared: its group and its name, each
// repaired, trimmed and lower-cased, joined by "::". The catalogue queries compare stored keys with the
// same form built in SQL.
#include <QString>

QString normalizeHiddenLiveTvChannelPart(const QString &part);
QString buildHiddenLiveTvChannelKey(const QString &channelName, const QString &groupName);
