#pragma once

// A stand-in for TMDB's web API, version 3, and its image service, in TMDB's wire format:
//     GET /tmdb/3/search/{movie|tv|multi}?query=&year=|first_air_date_year=
//     GET /tmdb/3/{movie|tv}/{id}?append_to_response=credits,videos,images,watch/providers
//     GET /tmdb/3/tv/{id}/season/{n}
//     GET /tmdb/3/{movie|tv}/popular?page=
//     GET /tmdb/3/{movie|tv}/{id}/recommendations
//     GET /tmdb/img/t/p/{size}/{file}.png   a small picture in a colour of its own
// Every API request carries the "api_key" query parameter (401 in TMDB's error form otherwise); texts
// follow "language" (French for "fr-…", English else). Past `--tmdb-rate` requests in one second the
// stand-in answers 429 with "Retry-After: 1", as TMDB does when it is asked too fast.
#include "families/tmdb/tmdb_titles.h"
#include "server/endpoint_family.h"

#include <chrono>
#include <deque>

class TmdbFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("tmdb"); }
    void install(ApiRouter &router, BackendContext &context) override;

private:
    // False when this request is one too many for the current second.
    bool admit();

    TmdbTitles m_titles;
    std::mutex m_rateMutex;
    std::deque<std::chrono::steady_clock::time_point> m_recent;
    int m_requestsPerSecond = 40;
};
