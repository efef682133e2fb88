#pragma once

// How the version picker reads and orders versions: the language tag found in a version's texts, the
// scores of resolutions and languages, the order of the list (best quality, then best language, then
// by name), and which card is current, recommended and focused first.
#include "shared/widgets/sources/source_option.h"

#include <QList>

#include <optional>

namespace source_picker_rules {

// "VOSTFR", "VOSTA", "VOSTO", "VOST", "VF", "VO", "FR", "EN", "AR", "ES", "DE", "IT" or "PT"; version
// markers first, then language words, then language codes standing apart at the start, in brackets or
// between bars and slashes.
std::optional<QString> extractLanguageTag(const QString &text);
// The tag of the first of title, category and source label that yields one.
std::optional<QString> resolveLanguageTag(const SourceOption &option);

int resolutionSortScore(const std::optional<QString> &resolution);
int languageSortScore(const std::optional<QString> &tag);

// A sorted copy; the list given stays as it was.
QList<SourceOption> sortSourceOptions(const QList<SourceOption> &options);

struct CardFlags {
    bool current = false;
    bool recommended = false;
    bool autofocus = false;
};
// The flags of each card of a sorted list: the current version is the one whose itemId matches; the
// first card is recommended unless it is current; the focus starts on the current card, else the first.
QList<CardFlags> cardFlags(const QList<SourceOption> &sorted, const std::optional<qint64> &currentItemId);

// The colour of a resolution badge, from the exact upper-cased text: 4K amber, FHD blue, HD slate,
// anything else grey.
QString resolutionBadgeColor(const QString &resolution);

} // namespace source_picker_rules
