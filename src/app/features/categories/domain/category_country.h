#pragma once

// The country of a category from the tags that sources put in front of its name ("FR| SPORTS",
// "UK: NEWS", "France Sports", "EX-YU Films"): a two-letter country code, or a region ("EU", "ASIA",
// "NAM", "LATAM") or language group ("ARB", "AFR", "CARIB", "EXYU", "KURD", "EN", "MULTI") key. The
// category-management country filter groups the categories of the three content kinds by it.
#include <QSet>
#include <QHash>
#include <QStringList>

#include <optional>

struct CategoryCountryChoice {
    // A country key, or "-" for the categories whose name yields none.
    QString key;
    QStringList liveCategories;
    QStringList movieCategories;
    QStringList seriesCategories;

    int count() const { return int(liveCategories.size() + movieCategories.size() + seriesCategories.size()); }
    QStringList categories() const { return liveCategories + movieCategories + seriesCategories; }
    bool operator==(const CategoryCountryChoice &) const = default;
};

struct CategoryCountryVisibility {
    QStringList hide;
    QStringList show;
    bool operator==(const CategoryCountryVisibility &) const = default;
};

struct CategoryCountryVisibilities {
    CategoryCountryVisibility live;
    CategoryCountryVisibility movies;
    CategoryCountryVisibility series;
};

inline const QString kNoCountryKey = QStringLiteral("-");

std::optional<QString> categoryCountryKey(const QString &categoryName);
// French for "fr", English for any other language; a key without a name is shown as itself.
QString categoryCountryName(const QString &key, const QString &languageCode);
// Only "EU" categories need their channels' names to find their country.
bool categoryCountryNeedsChannels(const QString &categoryName);
// The key that at least 90 % of the names with a key give (at least 3 of them, and at least half of all
// names); never a region key.
std::optional<QString> categoryCountryKeyFromChannels(const QStringList &channelNames);
// Sorted by count (descending), then key; "-" last.
QList<CategoryCountryChoice> categoryCountryChoices(const QStringList &liveCategories, const QHash<QString, QStringList> &liveChannelNames,
                                                    const QStringList &movieCategories, const QStringList &seriesCategories);
// The countries the hidden categories amount to: every choice wholly shown, when some choice is wholly
// hidden and none half; else none.
QSet<QString> categoryCountryChoicesInForce(const QList<CategoryCountryChoice> &choices, const QSet<QString> &hiddenLive,
                                            const QSet<QString> &hiddenMovies, const QSet<QString> &hiddenSeries);
CategoryCountryVisibilities categoryCountryVisibility(const QList<CategoryCountryChoice> &choices, const QSet<QString> &chosenKeys);
