#pragma once

// The 43 built-in avatars a profile can carry: a picture, a fallback glyph on a colour, a picker tab and
// a label. A preset that is no longer offered stays valid for the profiles that already carry it.
#include <QColor>
#include <QString>

#include <optional>
#include <span>
#include <vector>

enum class AvatarCategory { cinema, companions, characters, nature, passions };

struct AvatarPreset {
    const char *id;
    // A code point of the bold icon font.
    char16_t icon;
    // Every preset lists one colour twice; the first is the background.
    QRgb colors[2];
    AvatarCategory category;
    // The French label.
    const char *label;
    const char *englishLabel;
    const char *assetPath;
    bool offered;

    QString presetId() const { return QString::fromLatin1(id); }
    QColor background() const { return QColor::fromRgba(colors[0]); }
};

namespace AvatarPresets {

std::span<const AvatarPreset> all();
// Exact, case-sensitive lookup; none for no id or an unknown one.
const AvatarPreset *getPresetById(const QString &id);
// The tab's offered presets in table order; a retired preset that `currentId` names and that belongs to
// the tab comes first.
std::vector<const AvatarPreset *> getPresetsByCategory(AvatarCategory category, const QString &currentId);
// The preset's label in the given language; none for an id without preset.
std::optional<QString> label(const QString &id, bool french);
constexpr int kCategoryCount = 5;

} // namespace AvatarPresets
