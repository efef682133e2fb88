/*
 * Answers the drawing questions of avatars for QML with static functions that keep no state of
 * their own. Questions about a preset look its id up in the preset table and fall back to a
 * neutral value when the id is unknown; the letter avatar and the grid sizes are computed from
 * their arguments alone.
 */
#include "features/profile/presentation/avatar_rules.h"

#include "core/l10n/app_texts.h"
#include "features/profile/data/avatar_presets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr QRgb kNoNameColor = 0xFF7EA6D8;
// colorForName picks by position, so reordering or resizing this list changes the colours of
// existing names.
constexpr std::array<QRgb, 8> kNamePalette{0xFF2196F3, 0xFFF44336, 0xFF4CAF50, 0xFFFF9800,
                                           0xFF7C6F64, 0xFF009688, 0xFFE91E63, 0xFF4F6D8A};
constexpr QRgb kDarkGlyph = 0xFF090A0C;
constexpr double kLightBackground = 0.5;
constexpr double kLightGlyphOpacity = 0.9;

// Undoes the sRGB gamma of one channel in 0 to 1, as the weighted sum in relativeLuminance needs
// linear light.
double linearChannel(double value)
{
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

AvatarRules *AvatarRules::create(QQmlEngine *, QJSEngine *)
{
    static AvatarRules *rules = new AvatarRules;
    // The one object is handed to whichever engine asks; without C++ ownership an engine could
    // delete it while the static pointer still refers to it.
    QJSEngine::setObjectOwnership(rules, QJSEngine::CppOwnership);
    return rules;
}

bool AvatarRules::hasPreset(const QString &avatarId)
{
    return AvatarPresets::getPresetById(avatarId) != nullptr;
}

QColor AvatarRules::presetColor(const QString &avatarId)
{
    const AvatarPreset *preset = AvatarPresets::getPresetById(avatarId);
    return preset ? preset->background() : QColor::fromRgba(kNoNameColor);
}

QUrl AvatarRules::presetImage(const QString &avatarId)
{
    const AvatarPreset *preset = AvatarPresets::getPresetById(avatarId);
    if (!preset)
        return {};
    // Resolved against the executable's directory, so the working directory plays no part.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(preset->assetPath));
    return QFileInfo::exists(path) ? QUrl::fromLocalFile(path) : QUrl();
}

QString AvatarRules::presetGlyph(const QString &avatarId)
{
    const AvatarPreset *preset = AvatarPresets::getPresetById(avatarId);
    return preset ? QString(QChar(preset->icon)) : QString();
}

double AvatarRules::relativeLuminance(const QColor &color)
{
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF()) + 0.0722 * linearChannel(color.blueF());
}

QColor AvatarRules::glyphColor(const QColor &background)
{
    // White has luminance 1 and gets the dark glyph; a middle grey of 128 has about 0.22 and gets
    // the white one.
    if (relativeLuminance(background) > kLightBackground)
        return QColor::fromRgba(kDarkGlyph);
    QColor white(Qt::white);
    white.setAlphaF(kLightGlyphOpacity);
    return white;
}

QString AvatarRules::presetLabel(const QString &avatarId)
{
    const bool french = AppTexts::instance().table().localeName().startsWith(QLatin1String("fr"));
    return AvatarPresets::label(avatarId, french).value_or(QString());
}

int AvatarRules::categoryIndex(const QString &avatarId)
{
    const AvatarPreset *preset = AvatarPresets::getPresetById(avatarId);
    return preset ? int(preset->category) : 0;
}

QString AvatarRules::letterFor(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("?") : QString(name.at(0)).toUpper();
}

QColor AvatarRules::colorForName(const QString &name)
{
    if (name.isEmpty())
        return QColor::fromRgba(kNoNameColor);
    unsigned sum = 0;
    for (const QChar unit : name)
        sum += unit.unicode();
    // "Ab" sums to 65 + 98 = 163, and 163 % 8 = 3 picks the fourth colour. Names with the same
    // letters in another order share a colour.
    return QColor::fromRgba(kNamePalette[sum % kNamePalette.size()]);
}

int AvatarRules::decodeWidth(double devicePixelRatio, double side)
{
    // A ratio of 1.5 and a side of 120 give 180; 3 × 200 = 600 is cut to 512, and a side of 0
    // still gives 1.
    return std::clamp(int(std::ceil(devicePixelRatio * side)), 1, kMaxDecodeWidth);
}

int AvatarRules::gridColumns(double availableWidth)
{
    // A width of exactly 600 still gets three columns.
    return availableWidth > kWideGridWidth ? kWideGridColumns : kNarrowGridColumns;
}

double AvatarRules::tileSide(double availableWidth)
{
    const int columns = gridColumns(availableWidth);
    // Two spacings come off besides the gaps between columns. A width of 648 has six columns: 648
    // − 48 − 120 = 480, so each tile is 80 wide.
    return (availableWidth - 2 * kGridSpacing - (columns - 1) * kGridSpacing) / columns;
}
