/*
 * Scores each category by the words its name shares with a single channel text and sorts the ids
 * by that score. Both sides go through the same tokenizer, so they are compared as sets of
 * lowercase words. The ranking depends on its input alone, which is moved to the worker.
 */
#include "features/playlist/data/xtream/replay_category_ranking.h"

#include "core/providers/run_off_main_isolate.h"
#include "core/utils/string_cleaner.h"

#include <algorithm>

namespace ReplayCategoryRanking {
namespace {

const QSet<QString> &stopWords()
{
    static const QSet<QString> words{"fr", "fhd", "hd", "sd", "uhd", "4k", "live",
                                     "tv", "la", "le", "les", "de", "des"};
    return words;
}

// Expects lowercased text. Any other character separates words, accented letters included:
// "cinéma" falls into "cin" and "ma".
bool isAsciiAlnum(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

struct Ranked {
    qint64 id;
    qsizetype order;
    int score;
};

} // namespace

QSet<QString> tokens(const QString &text)
{
    const QString lower = StringCleaner::fixEncoding(text).toLower();
    QSet<QString> result;
    qsizetype start = -1;
    bool digitsOnly = true;
    // Runs one step past the end, so that a word reaching the last character is closed too. "FR|
    // Cinema 24 Sport HD" gives "cinema" and "sport": "fr" and "hd" are stop words and "24" has
    // digits only.
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        const bool word = i < lower.size() && isAsciiAlnum(lower[i]);
        if (word) {
            if (start < 0) {
                start = i;
                digitsOnly = true;
            }
            digitsOnly = digitsOnly && lower[i].isDigit();
            continue;
        }
        if (start >= 0 && i - start >= 2 && !digitsOnly) {
            QString token = lower.sliced(start, i - start);
            if (!stopWords().contains(token))
                result.insert(std::move(token));
        }
        start = -1;
    }
    return result;
}

QList<qint64> rank(const ReplayRankingInput &input)
{
    QList<QSet<QString>> channels;
    channels.reserve(input.channelTexts.size());
    for (const QString &text : input.channelTexts) {
        QSet<QString> set = tokens(text);
        // A text without usable words could not raise any score.
        if (!set.isEmpty())
            channels.append(std::move(set));
    }
    QList<Ranked> ranked;
    for (qsizetype i = 0; i < input.categoryIds.size(); ++i) {
        const qint64 id = input.categoryIds[i];
        const QString name = input.names.value(id);
        if (name.isEmpty() || (input.hidden && input.hidden->contains(name)))
            continue;
        const QSet<QString> words = tokens(name);
        int best = 0;
        for (const QSet<QString> &channel : channels) {
            int shared = 0;
            for (const QString &word : words)
                shared += channel.contains(word) ? 1 : 0;
            // The best single channel counts, not the sum: "sport cinema" against {sport, news}
            // and {cinema} scores 1. A name without usable words keeps 0 and still stays in the
            // list.
            best = std::max(best, shared);
            if (best == words.size())
                break;
        }
        ranked.append({id, i, best});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        return a.score != b.score ? a.score > b.score : a.order < b.order;
    });
    QList<qint64> ids;
    ids.reserve(ranked.size());
    for (const Ranked &entry : ranked)
        ids.append(entry.id);
    return ids;
}

QCoro::Task<QList<qint64>> prioritizeReplayCategories(ReplayRankingInput input)
{
    // Added up as qsizetype and capped before the cast, so a huge input cannot overflow the int.
    const int workItems = int(std::min<qsizetype>(input.channelTexts.size() + input.categoryIds.size(), INT_MAX));
    const auto job = [](const ReplayRankingInput &in) { return rank(in); };
    co_return co_await runOffMainIsolate(job, std::move(input), QStringLiteral("replay-category-ranking"), workItems);
}

} // namespace ReplayCategoryRanking
