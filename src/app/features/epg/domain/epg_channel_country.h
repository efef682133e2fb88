#pragma once

// The country a guide channel id or a playlist row names, so that a display-name match never joins a
// row labelled with one country to a guide channel of another. Codes are upper case: ISO 3166-1 two-letter
// codes ("GB" for the United Kingdom) and the group labels "EU", "AFR", "LAT", "ARB" and "EXYU".
#include <QSet>
#include <QString>

#include <optional>

// The two-letter suffix of the id ("chaine2.fr@hd" gives "FR"), none for generic suffixes such as ".tv".
std::optional<QString> epgGuideChannelCountry(const QString &guideChannelId);
// The label of the group, else of the raw name, plus "FR" when either says French; none when neither.
std::optional<QSet<QString>> epgRowCountries(const std::optional<QString> &group, const std::optional<QString> &rawName);
// Metropolitan France and its overseas territories agree with each other.
bool epgCountriesAgree(const QSet<QString> &rowCountries, const QString &guideCountry);
