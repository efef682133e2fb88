/*
 * Turns a draft into a presentation by warming its images, and judges whether a new presentation
 * adds enough to replace the shown one. Preparation goes through the backdrops one at a time and
 * then the logo, asking between the awaits whether the draft is still wanted. The comparison works
 * on two finished presentations and starts no warms.
 */
#include "features/home/spotlight/home_spotlight_presentation.h"

namespace {

qsizetype trimmedLength(const std::optional<QString> &text)
{
    return text ? text->trimmed().size() : 0;
}

// The number of facts decides first. At equal length only emphasis is compared, position by
// position, so a changed label alone does not count as more.
bool hasMoreFacts(const QList<HeroBannerFact> &current, const QList<HeroBannerFact> &candidate)
{
    if (current.size() != candidate.size())
        return candidate.size() > current.size();
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (candidate[i].emphasised && !current[i].emphasised)
            return true;
    }
    return false;
}

} // namespace

bool HomeSpotlightDraft::hasBackdropCandidate() const
{
    return std::any_of(backdropCandidates.cbegin(), backdropCandidates.cend(),
                       [](const QString &url) { return !url.trimmed().isEmpty(); });
}

QCoro::Task<std::optional<HomeSpotlightPresentation>>
prepareHomeSpotlight(HomeSpotlightDraft draft, HomeSpotlightStillWanted stillWanted, HomeSpotlightWarm warm)
{
    std::optional<QString> backdrop;
    for (const QString &candidate : std::as_const(draft.backdropCandidates)) {
        const QString url = candidate.trimmed();
        if (url.isEmpty())
            continue;
        // Asked before each candidate, so an abandoned draft starts no further warm.
        if (!stillWanted())
            co_return std::nullopt;
        if (co_await warm(url, true)) {
            backdrop = url;
            break;
        }
    }
    // Asked again, because the focus may have moved during the last await.
    if (!backdrop || !stillWanted())
        co_return std::nullopt;

    std::optional<QString> logo;
    if (const QString url = draft.titleLogoUrl.value_or(QString()).trimmed(); !url.isEmpty()) {
        // A logo that fails to load is left out, while the presentation still goes ahead; without
        // a backdrop there is none at all.
        if (co_await warm(url, false))
            logo = url;
    }
    if (!stillWanted())
        co_return std::nullopt;

    co_return HomeSpotlightPresentation{
        .key = draft.key,
        .title = draft.title,
        .titleLogoUrl = logo,
        .overview = draft.overview,
        .backdropUrl = *backdrop,
        .trailerTarget = draft.trailerTarget,
        .facts = draft.facts,
        .labels = draft.labels,
    };
}

bool isRicherHomeSpotlight(const HomeSpotlightPresentation &current, const HomeSpotlightPresentation &candidate)
{
    if (current.key != candidate.key)
        return false;
    if (candidate.titleLogoUrl && !current.titleLogoUrl)
        return true;
    // Lengths are taken after trimming, so added blanks do not make an overview longer.
    const qsizetype candidateOverview = trimmedLength(candidate.overview);
    if (candidateOverview > 0 && candidateOverview > trimmedLength(current.overview))
        return true;
    if (candidate.trailerTarget && !current.trailerTarget)
        return true;
    return hasMoreFacts(current.facts, candidate.facts);
}
