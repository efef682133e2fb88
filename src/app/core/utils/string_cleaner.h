#pragma once

// The one place where raw names from the providers (M3U lines, Xtream JSON, guide text) become the names
// that the catalogue shows, groups, merges and searches. Static operations only; the caches behind them
// belong to the calling thread, so parser workers never share them with the UI loop, but for the memos of
// resolved titles, which every thread shares.
#include "core/utils/channel_clean_rules.h"

#include <QString>

#include <optional>

struct ResolveTitleOptions {
    bool isChannel = false;
    // The current rules of ChannelCleanRulesFactory when absent.
    std::optional<ChannelCleanRules> rules;
    std::optional<QString> tmdbTitle;
};

class StringCleaner {
public:
    StringCleaner() = delete;

    // Undoes one pass of UTF-8 bytes read as Latin-1 ("TÃ©lÃ©" becomes "Télé"); any other text comes back
    // unchanged.
    static QString fixEncoding(const QString &text);
    // Small capitals, modifier letters and superscripts folded to plain ASCII.
    static QString foldStylizedLetters(const QString &text);

    // A live channel name without country prefixes, quality tags and noise. The rules' cleaning switch is
    // not looked at: callers that honour it test it themselves.
    static QString cleanChannelTitle(const QString &rawName);
    static QString cleanChannelTitle(const QString &rawName, const ChannelCleanRules &rules);
    // `fixEncoding(rawName)` and the cleaned title of that repaired name, as the two calls give them, but
    // repairing only once where the cleaning's own repair would change nothing.
    struct RepairedChannelName {
        QString repaired;
        QString title;
    };
    static RepairedChannelName repairAndCleanChannelName(const QString &rawName, const ChannelCleanRules &rules);
    // The title to show for any catalogue item, memoised in the channel-title or display-title memo shared by
    // every thread.
    static QString resolveTitle(const QString &group, const QString &rawTitle, const ResolveTitleOptions &options = {});

    // An on-demand title without language, year, quality, audio and edition tags.
    static QString cleanMovieTitle(const QString &rawTitle);
    // The title to show, or `rawTitle` as given when cleaning leaves nothing.
    static QString cleanDisplayTitle(const QString &rawTitle, const QString &category);
    // A category name without pipe-wrapped and country prefixes and without "VOD - " and its kin.
    static QString cleanCategoryName(const QString &name);
    // The key under which categories merge (case still separates keys).
    static QString canonicalizeCategoryForMerge(const QString &name);
    // The name shown for the categories that merge under one key (stylised letters stay).
    static QString mergedCategoryDisplayName(const QString &name);

    enum class TrailingTagFamily {
        display, // names shown for merged categories
        merge,   // merge keys: also the dotted forms such as "U.H.D"
    };
    // The cleaned category name without any stack of trailing tags of `family`.
    static QString stripCategoryTrailingTags(const QString &name, TrailingTagFamily family);

    // The group name as stored: "Uncategorized" for an absent or empty name.
    static QString normalizeGroup(const QString &group, bool smartGrouping = true);
    // A group name without quality, language and resolution noise.
    static QString simplifyGroupName(const QString &group);
    // True for the decorative rows ("##### SPORTS #####") that providers put between real entries.
    static bool isDecorativeSeparator(const QString &name);
    // The URL without any white space, also inside it.
    static QString cleanUrl(const QString &url);
    // A name that every file system accepts, at most 120 UTF-16 code units.
    static QString sanitizeFileName(const QString &title);
};
