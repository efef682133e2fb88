#pragma once

// The three TMDB searches the title matcher asks; each gives the decoded answer object and raises the
// client's HttpError when the request fails.
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

class TmdbSearches {
public:
    virtual ~TmdbSearches() = default;

    virtual QCoro::Task<QJsonObject> searchMulti(QString query) = 0;
    virtual QCoro::Task<QJsonObject> searchMovie(QString query, std::optional<int> year = std::nullopt) = 0;
    virtual QCoro::Task<QJsonObject> searchTv(QString query, std::optional<int> year = std::nullopt) = 0;
};
