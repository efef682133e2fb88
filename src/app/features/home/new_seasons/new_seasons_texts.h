#pragma once

// The texts of the new-seasons bell and panel: the badge, each notification's headline and detail
// line, the panel's count line and the message after marking everything seen.
#include "core/database/tables/new_episodes_state_table.h"
#include "l10n/app_localizations.h"

#include <QLocale>

#include <optional>

namespace NewSeasonsTexts {

// Empty for no unseen notification; "99+" from 100 on.
QString badge(qint64 count);
// `state` is none while it is unknown (not stored, still read or failed).
QString headline(const std::optional<NewEpisodesStateData> &state, const AppLocalizations &texts);
QString detail(const std::optional<NewEpisodesStateData> &state, const AppLocalizations &texts, const QLocale &locale);
QString countLine(qint64 count, const AppLocalizations &texts);
QString markedMessage(int count, const AppLocalizations &texts);
// The locale's short numeric date, with the full year.
QString shortDate(const QDateTime &time, const QLocale &locale);

} // namespace NewSeasonsTexts
