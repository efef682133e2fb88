/*
 * Turns each preview phase into its fixed lower-case text, which the spotlight hands out as
 * previewState; a value outside the enumerators falls past the switch to "idle".
 */
#include "features/home/spotlight/home_hero_preview_state.h"

QString heroPreviewStateName(HeroPreviewState state)
{
    switch (state) {
    case HeroPreviewState::idle:
        return QStringLiteral("idle");
    case HeroPreviewState::waiting:
        return QStringLiteral("waiting");
    case HeroPreviewState::loading:
        return QStringLiteral("loading");
    case HeroPreviewState::playing:
        return QStringLiteral("playing");
    case HeroPreviewState::cinematic:
        return QStringLiteral("cinematic");
    }
    return QStringLiteral("idle");
}
