#pragma once

// The pictures of the first-launch tutorial, drawn in the application's palette.
#include <QImage>
#include <QString>

namespace OnboardingArt {

enum class Form { wide, phone };
enum class Scene { home, guide, player };

QImage draw(Scene scene, Form form);

} // namespace OnboardingArt
