#include "features/tv_guide/presentation/tv_guide_box_textures.h"

#include "features/tv_guide/presentation/tv_guide_box_image.h"

#include <QHash>
#include <QMutex>
#include <QQuickWindow>
#include <QSGTexture>

#include <unordered_map>

namespace {

// Far more than the looks a guide shows at once: past it, the textures are made again as boxes ask.
constexpr qsizetype kMostLooks = 64;

struct Look {
    QRgb fill;
    QRgb edge;
    int edgePixels;

    bool operator==(const Look &) const = default;
};

size_t qHash(const Look &look, size_t seed = 0)
{
    return qHashMulti(seed, look.fill, look.edge, look.edgePixels);
}

using WindowTextures = QHash<Look, std::shared_ptr<QSGTexture>>;

// Each window's render thread reaches only its own entry, but two windows may render at once.
QMutex mutex;
std::unordered_map<QQuickWindow *, WindowTextures> textures;

void forget(QQuickWindow *window)
{
    const QMutexLocker lock(&mutex);
    textures.erase(window);
}

} // namespace

std::shared_ptr<QSGTexture> TvGuideBoxTextures::of(QQuickWindow &window, const QColor &fill, const QColor &edge,
                                                   double edgeWidth)
{
    const Look look{fill.rgba(), edge.rgba(), TvGuideBoxImage::edgePixels(edgeWidth)};
    const QMutexLocker lock(&mutex);
    const auto [entry, added] = textures.try_emplace(&window);
    if (added) {
        // Emitted on the render thread while its graphics are current, where the textures can go.
        QObject::connect(&window, &QQuickWindow::sceneGraphInvalidated, &window, [w = &window] { forget(w); },
                         Qt::DirectConnection);
    }
    WindowTextures &looks = entry->second;
    if (const std::shared_ptr<QSGTexture> made = looks.value(look))
        return made;
    // The boxes showing a dropped texture keep it until they change look.
    if (looks.size() >= kMostLooks)
        looks.clear();
    std::shared_ptr<QSGTexture> made(window.createTextureFromImage(TvGuideBoxImage::render(fill, edge, edgeWidth),
                                                                   QQuickWindow::TextureCanUseAtlas));
    looks.insert(look, made);
    return made;
}
