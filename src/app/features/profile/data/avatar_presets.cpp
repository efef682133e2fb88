/*
 * Holds the fixed table of built-in avatars and answers lookups by id, by picker tab and by label.
 * getPresetById scans the table from its first row, and both the label and the tab lookup build on
 * it. Results that are pointers lead into the constant table, so they stay valid for the whole
 * run, aren't owned by the caller and can be compared by address. Retired presets stay in the
 * table with `offered` false, so that an id in an existing profile still finds its picture and
 * label.
 */
#include "features/profile/data/avatar_presets.h"

#include <algorithm>

namespace {

// clang-format off
// Id, glyph, colours, tab, French and English labels, picture, offered; the order is the picker's.
const AvatarPreset kPresets[] = {
    {"preset_cinema_projectionist", 0xE8C0, {0xFF7EA6D8, 0xFF7EA6D8}, AvatarCategory::cinema, "Projectionniste", "Projectionist", "assets/avatars/projectionist.webp", true},
    {"preset_cinema_owl_critic", 0xE7BA, {0xFF31506D, 0xFF31506D}, AvatarCategory::cinema, "Hibou cinéphile", "Film-loving owl", "assets/avatars/owl_critic.webp", true},
    {"preset_cinema_popcorn_fan", 0xEB4E, {0xFF638364, 0xFF638364}, AvatarCategory::cinema, "Popcorn", "Popcorn", "assets/avatars/popcorn_fan.webp", true},
    {"preset_cinema_live_buddy", 0xE754, {0xFFE8AF46, 0xFFE8AF46}, AvatarCategory::cinema, "Petite télé", "Little TV", "assets/avatars/live_buddy.webp", true},
    {"preset_cinema_director", 0xE8C2, {0xFF7EA6D8, 0xFF7EA6D8}, AvatarCategory::cinema, "Réalisateur", "Director", "assets/avatars/director.webp", true},
    {"preset_abstract_06", 0xE4DA, {0xFF638364, 0xFF638364}, AvatarCategory::cinema, "Pellicule", "Filmstrip", "assets/avatars/video.webp", true},
    {"preset_cinema_nocturnal_cat", 0xED9A, {0xFF164F59, 0xFF164F59}, AvatarCategory::companions, "Chat nocturne", "Night cat", "assets/avatars/nocturnal_cat.webp", true},
    {"preset_cinema_ghost", 0xE9F4, {0xFFB65F40, 0xFFB65F40}, AvatarCategory::companions, "Fantôme du cinéma", "Cinema ghost", "assets/avatars/cinema_ghost.webp", true},
    {"preset_animal_01", 0xE748, {0xFF31506D, 0xFF31506D}, AvatarCategory::companions, "Chat", "Cat", "assets/avatars/cat.webp", true},
    {"preset_animal_02", 0xE810, {0xFFA35F64, 0xFFA35F64}, AvatarCategory::companions, "Tourterelle", "Lovebird", "assets/avatars/love.webp", true},
    {"preset_animal_03", 0xE72C, {0xFF638364, 0xFF638364}, AvatarCategory::companions, "Oiseau", "Bird", "assets/avatars/bird.webp", true},
    {"preset_animal_05", 0xE436, {0xFF164F59, 0xFF164F59}, AvatarCategory::companions, "Petit compagnon", "Little companion", "assets/avatars/smile.webp", true},
    {"preset_animal_06", 0xEE5C, {0xFFB65F40, 0xFFB65F40}, AvatarCategory::companions, "Hibou", "Owl", "assets/avatars/owl.webp", true},
    {"preset_animal_07", 0xE648, {0xFF31506D, 0xFF31506D}, AvatarCategory::companions, "Lion", "Lion", "assets/avatars/lion.webp", true},
    {"preset_animal_08", 0xE9C0, {0xFF638364, 0xFF638364}, AvatarCategory::companions, "Aigle", "Eagle", "assets/avatars/eagle.webp", true},
    {"preset_animal_04", 0xE62A, {0xFF31506D, 0xFF31506D}, AvatarCategory::companions, "Fantôme bleu", "Blue ghost", "assets/avatars/ghost.webp", false},
    {"preset_character_02", 0xE614, {0xFF164F59, 0xFF164F59}, AvatarCategory::characters, "Roi", "King", "assets/avatars/king.webp", true},
    {"preset_character_05", 0xE5BA, {0xFFB65F40, 0xFFB65F40}, AvatarCategory::characters, "Guerrier", "Warrior", "assets/avatars/warrior.webp", true},
    {"preset_character_06", 0xE67E, {0xFF638364, 0xFF638364}, AvatarCategory::characters, "Champion", "Champion", "assets/avatars/champion.webp", true},
    {"preset_character_07", 0xE5D6, {0xFF7EA6D8, 0xFF7EA6D8}, AvatarCategory::characters, "Pilote", "Pilot", "assets/avatars/pilot.webp", true},
    {"preset_character_01", 0xE4C2, {0xFF7EA6D8, 0xFF7EA6D8}, AvatarCategory::characters, "Robot", "Robot", "assets/avatars/classic.webp", false},
    {"preset_nature_01", 0xE472, {0xFF31506D, 0xFF31506D}, AvatarCategory::nature, "Soleil", "Sun", "assets/avatars/sun.webp", true},
    {"preset_cinema_night_watcher", 0xE330, {0xFF31506D, 0xFF31506D}, AvatarCategory::nature, "Lune de minuit", "Midnight moon", "assets/avatars/night_watcher.webp", true},
    {"preset_character_03", 0xE6A2, {0xFF31506D, 0xFF31506D}, AvatarCategory::nature, "Étoile", "Star", "assets/avatars/star.webp", true},
    {"preset_nature_03", 0xE1AA, {0xFF7EA6D8, 0xFF7EA6D8}, AvatarCategory::nature, "Nuage", "Cloud", "assets/avatars/cloud.webp", true},
    {"preset_nature_04", 0xE2DE, {0xFF31506D, 0xFF31506D}, AvatarCategory::nature, "Éclair", "Lightning", "assets/avatars/lightning.webp", true},
    {"preset_nature_05", 0xE6DC, {0xFFF4F1EA, 0xFFF4F1EA}, AvatarCategory::nature, "Forêt", "Forest", "assets/avatars/forest.webp", true},
    {"preset_nature_06", 0xE1B4, {0xFF31506D, 0xFF31506D}, AvatarCategory::nature, "Pluie", "Rain", "assets/avatars/rain.webp", true},
    {"preset_nature_07", 0xE6DE, {0xFF638364, 0xFF638364}, AvatarCategory::nature, "Rivière", "River", "assets/avatars/river.webp", true},
    {"preset_nature_08", 0xE5D2, {0xFFB65F40, 0xFFB65F40}, AvatarCategory::nature, "Brise", "Breeze", "assets/avatars/breeze.webp", true},
    {"preset_abstract_04", 0xE28C, {0xFFF4F1EA, 0xFFF4F1EA}, AvatarCategory::nature, "Globe", "Globe", "assets/avatars/globe.webp", true},
    {"preset_nature_02", 0xE58E, {0xFF164F59, 0xFF164F59}, AvatarCategory::nature, "Lune", "Moon", "assets/avatars/moon.webp", false},
    {"preset_cinema_audio_fan", 0xECAC, {0xFFF4F1EA, 0xFFF4F1EA}, AvatarCategory::passions, "Mélomane", "Music lover", "assets/avatars/audio_fan.webp", true},
    {"preset_abstract_01", 0xE340, {0xFF638364, 0xFF638364}, AvatarCategory::passions, "Musique", "Music", "assets/avatars/music.webp", true},
    {"preset_character_08", 0xE75C, {0xFF31506D, 0xFF31506D}, AvatarCategory::passions, "Rock Star", "Rock star", "assets/avatars/rock_star.webp", true},
    {"preset_abstract_02", 0xE10E, {0xFFB65F40, 0xFFB65F40}, AvatarCategory::passions, "Photo", "Photography", "assets/avatars/photo.webp", true},
    {"preset_abstract_03", 0xE2A8, {0xFF31506D, 0xFF31506D}, AvatarCategory::passions, "Cœur", "Heart", "assets/avatars/heart.webp", true},
    {"preset_abstract_05", 0xE1BC, {0xFF31506D, 0xFF31506D}, AvatarCategory::passions, "Code", "Coding", "assets/avatars/code.webp", true},
    {"preset_abstract_08", 0xE610, {0xFF7EA6D8, 0xFF7EA6D8}, AvatarCategory::passions, "Geek", "Geek", "assets/avatars/geek.webp", true},
    {"preset_abstract_09", 0xE6C8, {0xFFB65F40, 0xFFB65F40}, AvatarCategory::passions, "Artiste", "Artist", "assets/avatars/artist.webp", true},
    {"preset_abstract_10", 0xEA3A, {0xFF164F59, 0xFF164F59}, AvatarCategory::passions, "Stratège", "Strategist", "assets/avatars/strategist.webp", true},
    {"preset_character_04", 0xE26E, {0xFFA35F64, 0xFFA35F64}, AvatarCategory::passions, "Gamer", "Gamer", "assets/avatars/gamer.webp", false},
    {"preset_abstract_07", 0xE2A6, {0xFFE8AF46, 0xFFE8AF46}, AvatarCategory::passions, "DJ", "DJ", "assets/avatars/dj.webp", false},
};
// clang-format on


} // namespace

namespace AvatarPresets {

// Includes the retired presets, so a caller that offers a choice must look at `offered` itself.
// The span views the table without copying it.
std::span<const AvatarPreset> all()
{
    return kPresets;
}

// Ids must stay unique: of two rows with the same id only the earlier would ever be found. The
// prefix of an id doesn't decide its tab, as preset_abstract_06 sits in cinema and
// preset_cinema_ghost in companions, so read `category` instead.
const AvatarPreset *getPresetById(const QString &id)
{
    // No row has an empty id, so this only saves the scan.
    if (id.isEmpty())
        return nullptr;
    // The ids are plain ASCII, which lets them be compared as Latin-1 without building a QString
    // for each row.
    const auto found = std::find_if(std::begin(kPresets), std::end(kPresets),
                                    [&](const AvatarPreset &preset) { return id == QLatin1String(preset.id); });
    // Iterators over a C array are plain pointers, so a match is returned as it is; the end
    // pointer must become nullptr because it points past the last row.
    return found == std::end(kPresets) ? nullptr : found;
}

// The companions tab has ten rows, one of them retired. With preset_animal_01 as the current id
// the result is the nine offered ones; with preset_animal_04 it is all ten, starting with that
// retired preset.
std::vector<const AvatarPreset *> getPresetsByCategory(AvatarCategory category, const QString &currentId)
{
    std::vector<const AvatarPreset *> presets;
    for (const AvatarPreset &preset : kPresets) {
        // Retired rows are skipped here even when the profile carries one, so that the step below
        // can put it first without listing it twice.
        if (preset.category == category && preset.offered)
            presets.push_back(&preset);
    }
    const AvatarPreset *current = getPresetById(currentId);
    // An offered preset is already listed at its table position, and one of another tab doesn't
    // belong here: preset_character_01 adds nothing to companions but leads the four offered rows
    // of characters. An unknown or empty id gives a null `current` and leaves the list as it is.
    if (current && !current->offered && current->category == category)
        presets.insert(presets.begin(), current);
    return presets;
}

// Ignores `offered`, so the retired preset_nature_02 still answers "Lune" or "Moon".
std::optional<QString> label(const QString &id, bool french)
{
    const AvatarPreset *preset = getPresetById(id);
    if (!preset)
        return std::nullopt;
    // Labels such as "Étoile" and "Cœur" hold letters outside ASCII, so they are decoded as UTF-8;
    // Latin-1, which is enough for the ids, would turn each such letter into two characters.
    return QString::fromUtf8(french ? preset->label : preset->englishLabel);
}


} // namespace AvatarPresets
