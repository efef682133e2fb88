#include "app/splash/brand_logo_motion.h"

#include <algorithm>

namespace {

using Curve = BrandLogoMotion::Curve;
constexpr Curve L = Curve::linear;
constexpr Curve F = Curve::falling;
constexpr Curve R = Curve::rising;
constexpr Curve C = Curve::easeOutCubic;

double ease(Curve curve, double t)
{
    switch (curve) {
    case Curve::linear: return t;
    case Curve::falling: return t * t;
    case Curve::rising: return 1 - (1 - t) * (1 - t);
    case Curve::easeOutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    }
    return t;
}

double sample(const QList<BrandLogoMotion::Key> &keys, double t)
{
    if (t <= keys.constFirst().atMs)
        return keys.constFirst().value;
    for (qsizetype i = 1; i < keys.size(); ++i) {
        const BrandLogoMotion::Key &next = keys.at(i);
        if (t <= next.atMs) {
            const BrandLogoMotion::Key &previous = keys.at(i - 1);
            const double share = (t - previous.atMs) / double(next.atMs - previous.atMs);
            return previous.value + (next.value - previous.value) * ease(previous.curve, share);
        }
    }
    return keys.constLast().value;
}

const BrandLogoMotion kHop{
    3340, 2940, 3340,
    {{0, -150, L}, {530, 60, L}, {1004, 300, L}, {1732, 470, L}, {2424, 720, L}},
    {{0, -420, F}, {530, 32, R}, {767, -58, F}, {1004, 32, R}, {1424, -250, F}, {1732, -98, R}, {2019, -230, F},
     {2424, 32, R}, {2582, -8, F}, {2740, 32, C}, {2940, 0, L}},
    {{530, 1.2, 0.76}, {1004, 1.14, 0.84}, {1732, 1.14, 0.84}, {2424, 1.2, 0.76}, {2740, 1.07, 0.92}},
};

const BrandLogoMotion kDrop{
    2400, 2080, 2400,
    {{0, 720, L}},
    {{0, -520, F}, {587, 32, R}, {922, -148, F}, {1257, 32, R}, {1451, -28, F}, {1645, 32, R}, {1751, 14, F},
     {1857, 32, C}, {2057, 0, L}},
    {{587, 1.24, 0.72}, {1257, 1.14, 0.84}, {1645, 1.07, 0.92}},
};

} // namespace

const BrandLogoMotion *BrandLogoMotion::of(BrandLogoIntro intro)
{
    switch (intro) {
    case BrandLogoIntro::none: return nullptr;
    case BrandLogoIntro::hop: return &kHop;
    case BrandLogoIntro::drop: return &kDrop;
    }
    return nullptr;
}

BrandBallPose BrandLogoMotion::poseAt(double t) const
{
    if (t < 0)
        return {{sample(xKeys, 0), sample(yKeys, 0) - 300}, 1, 1, 0};
    if (t >= durationMs)
        return {};
    BrandBallPose pose{{sample(xKeys, t), sample(yKeys, t) - 300}, 1, 1, std::clamp(t / 120.0, 0.0, 1.0)};
    for (const Contact &contact : contacts) {
        double weight = 0;
        if (t >= contact.atMs - 60 && t <= contact.atMs)
            weight = (t - (contact.atMs - 60)) / 60.0;
        else if (t > contact.atMs && t <= contact.atMs + 70)
            weight = 1 - (t - contact.atMs) / 70.0;
        pose.scaleX += (contact.scaleX - 1) * weight;
        pose.scaleY += (contact.scaleY - 1) * weight;
    }
    return pose;
}

void BrandLogoMotionModel::setIntro(const QString &intro)
{
    if (m_intro == intro)
        return;
    m_intro = intro;
    emit introChanged();
}

const BrandLogoMotion *BrandLogoMotionModel::motion() const
{
    if (m_intro == QLatin1String("hop"))
        return BrandLogoMotion::of(BrandLogoIntro::hop);
    if (m_intro == QLatin1String("drop"))
        return BrandLogoMotion::of(BrandLogoIntro::drop);
    return nullptr;
}

int BrandLogoMotionModel::durationMs() const
{
    return motion() ? motion()->durationMs : 0;
}

int BrandLogoMotionModel::fadeStartMs() const
{
    return motion() ? motion()->fadeStartMs : 0;
}

int BrandLogoMotionModel::fadeEndMs() const
{
    return motion() ? motion()->fadeEndMs : 0;
}

QVariantMap BrandLogoMotionModel::poseAt(double timeMs) const
{
    const BrandBallPose pose = motion() ? motion()->poseAt(timeMs) : BrandBallPose{};
    return {{QStringLiteral("x"), pose.offset.x()},
            {QStringLiteral("y"), pose.offset.y()},
            {QStringLiteral("scaleX"), pose.scaleX},
            {QStringLiteral("scaleY"), pose.scaleY},
            {QStringLiteral("opacity"), pose.opacity}};
}
