#pragma once

// Identifiers made of a prefix ("tmdb:", "url:", ...) and a value. Prefixes match at the very start, as
// they stand: case-sensitive, no trimming.
#include <QString>

#include <span>

namespace PrefixedIds {

bool hasPrefix(const QString &id, std::span<const QStringView> prefixes);
// The value after the first matching prefix; an id without one unchanged.
QString stripPrefix(const QString &id, std::span<const QStringView> prefixes);

} // namespace PrefixedIds
