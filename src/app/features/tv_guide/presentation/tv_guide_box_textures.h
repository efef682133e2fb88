#pragma once

// The corner pictures of the guide's programme boxes, one texture per look and window, shared by every
// box that shows that look. A box whose look changes (the focus moves, a row takes another shade, a
// reused slot shows another programme) takes a texture already made instead of painting and uploading
// its own: a held key changes the looks of a dozen boxes at every step. Used on the render thread; a
// window's textures go with its scene graph.
#include <QColor>

#include <memory>

class QQuickWindow;
class QSGTexture;

namespace TvGuideBoxTextures {

std::shared_ptr<QSGTexture> of(QQuickWindow &window, const QColor &fill, const QColor &edge, double edgeWidth);

} // namespace TvGuideBoxTextures
