#pragma once

// The other spellings of an Xtream live address that portals answer to: with and without the "live"
// segment and the extension. The player tries them in turn when the engine cannot open the address.
#include <QSet>
#include <QStringList>

#include <optional>

// user/password/id, live/user/password/id.extension, user/password/id.extension (extension "ts" when
// the address has none); scheme, host, query and fragment kept; the address itself and repeats left out.
QStringList buildXtreamLiveUrlVariants(const QString &url);
// The first variant that is neither the address nor tried yet.
std::optional<QString> nextXtreamLiveUrlFallback(const QString &url, const QSet<QString> &tried);
