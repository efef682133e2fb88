#pragma once

// The request paths of the server catalogue. Every outside id (profile, item, stream, episode) becomes
// one percent-encoded path segment, so an id holding "/", "?", "#" or ".." never changes the request.
#include <QString>

namespace CatalogV2Paths {

// The id as one path segment, every character outside the unreserved set encoded. An id of dots only
// cannot be one: URL handling turns "%2E" back into "." and the segment would climb the path, so it is
// refused with std::invalid_argument.
QString segment(const QString &id);
// "/catalog/v2/<profile>" followed by "/" and each of `parts`, each encoded.
QString profilePath(const QString &profileId, std::initializer_list<QString> parts);

} // namespace CatalogV2Paths
