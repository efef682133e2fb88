#pragma once

// A small PNG of one colour, so that posters, backdrops and logos of the TMDB stand-in load as images.
#include <QByteArray>

namespace TmdbPicture {

QByteArray png(int width, int height, quint32 rgb);

} // namespace TmdbPicture
