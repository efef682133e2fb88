#pragma once

// What the hero shows for one title (the presentation), what it is built from (the draft), and the two
// rules between them: a presentation needs a warmed backdrop, and a later one replaces the shown one
// only when it adds something.
#include "features/trailers/domain/trailer_target.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// One fact under the title; only the rating is emphasised.
struct HeroBannerFact {
    QString label;
    bool emphasised = false;

    bool operator==(const HeroBannerFact &) const = default;
};

// The facts the hero also shows on their own: the kind ("Movies", "Series", "Live TV"), the release
// date and the genres.
struct HeroBannerLabels {
    QString kind;
    std::optional<QString> releaseDate;
    std::optional<QString> genres;

    bool operator==(const HeroBannerLabels &) const = default;
};

struct HomeSpotlightDraft {
    QString key;
    QString title;
    // Trimmed, non-empty, without duplicates, best first.
    QStringList backdropCandidates;
    std::optional<QString> titleLogoUrl;
    std::optional<QString> overview;
    std::optional<TrailerTarget> trailerTarget;
    QList<HeroBannerFact> facts;
    HeroBannerLabels labels;

    bool hasBackdropCandidate() const;
};

struct HomeSpotlightPresentation {
    QString key;
    QString title;
    // Set only when the logo image was warmed.
    std::optional<QString> titleLogoUrl;
    std::optional<QString> overview;
    // The candidate that was warmed.
    QString backdropUrl;
    std::optional<TrailerTarget> trailerTarget;
    QList<HeroBannerFact> facts;
    HeroBannerLabels labels;

    bool operator==(const HomeSpotlightPresentation &) const = default;
};

using HomeSpotlightStillWanted = std::function<bool()>;
using HomeSpotlightWarm = std::function<QCoro::Task<bool>(QString url, bool isBackdrop)>;

// Warms the first candidate that loads and the logo; none when no backdrop loads or the draft stopped
// being wanted on the way.
QCoro::Task<std::optional<HomeSpotlightPresentation>>
prepareHomeSpotlight(HomeSpotlightDraft draft, HomeSpotlightStillWanted stillWanted, HomeSpotlightWarm warm);

// True when `candidate`, of the same key, adds a logo, a longer overview, a trailer or richer facts.
bool isRicherHomeSpotlight(const HomeSpotlightPresentation &current, const HomeSpotlightPresentation &candidate);
