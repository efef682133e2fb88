#pragma once

// The two links of the TMDB client's chain. The retry link comes first, so that every repeated request
// is signed again with the language of that moment.
#include "core/network/http_interceptor.h"
#include "core/utils/clock.h"

#include <functional>

// Sets "api_key" (when there is a key) and "language" on requests to the TMDB API host, replacing what
// the caller gave; requests to other hosts pass untouched.
class TmdbSigningInterceptor final : public HttpInterceptor {
public:
    TmdbSigningInterceptor(QString apiHost, QString apiKey, std::function<QString()> language);
    QCoro::Task<HttpResponse> intercept(HttpRequest request, Next next) override;

private:
    QString m_apiHost;
    QString m_apiKey;
    std::function<QString()> m_language;
};

// Repeats a request that TMDB answered 429, after its "Retry-After" (at most 10 s) or 1 s, 3 s and 5 s
// with up to 20 % jitter; three times at most and never past 20 s of waiting in all.
class TmdbRateRetryInterceptor final : public HttpInterceptor {
public:
    static constexpr const char *kAttemptKey = "tmdbRetryAttempt";
    static constexpr const char *kElapsedKey = "tmdbRetryElapsedMs";

    // `jitterRoll` gives numbers in [0, 1).
    TmdbRateRetryInterceptor(Clock &clock, std::function<double()> jitterRoll);
    QCoro::Task<HttpResponse> intercept(HttpRequest request, Next next) override;

private:
    Clock &m_clock;
    std::function<double()> m_jitterRoll;
};
