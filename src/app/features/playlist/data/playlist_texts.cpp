#include "features/playlist/data/playlist_texts.h"

#include "core/l10n/app_localizations_lookup.h"

PlaylistTexts::PlaylistTexts(const PreferencesStore *preferences)
    : m_french(resolveCurrentAppLocalizations(preferences).localeName().startsWith(QLatin1String("fr")))
{
}
