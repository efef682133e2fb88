#pragma once

// A film's page as the screen opens it, over the movies tab's registered stores.
#include "features/movies/presentation/movie_detail_model.h"

#include "features/movies/providers/movies_providers_fixture.h"

class MovieDetailPageTest : public MoviesProvidersTest {
protected:
    ~MovieDetailPageTest() override { model.reset(); }

    MovieDetailModel &open(qint64 movieId)
    {
        model = std::make_unique<MovieDetailModel>();
        model->setContainer(container.get());
        model->setMovieId(double(movieId));
        model->componentComplete();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->status() != MovieDetailModel::Loading && !model->versionsLoading(); }, 30000));
        return *model;
    }

    std::unique_ptr<MovieDetailModel> model;
};
