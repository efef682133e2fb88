/*
 * Pins down how a failure of a playlist load becomes the PlaylistLoadError shown for it. Each test
 * builds an exception, wraps it in an exception pointer through classify() and compares the
 * result. The cases go from plain worker texts, over typed errors of the HTTP client and the
 * platform, to errors that must be followed through their causes. The last test covers the step
 * after that, turning the value into a stored code and back.
 */
#include "features/playlist/data/m3u/isolate_stream_exception.h"
#include "features/playlist/data/m3u/m3u_parse_result.h"
#include "features/playlist/data/m3u/m3u_stream_worker.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/xtream/xtream_parser.h"

#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/errors/socket_exception.h"
#include "core/network/http_error.h"

#include <gtest/gtest.h>

namespace {

template<typename Failure>
PlaylistLoadError classify(const Failure &failure)
{
    // make_exception_ptr keeps the static type of its argument, so a failure has to be passed as
    // its own class; through a base reference it would be sliced.
    return PlaylistLoadErrors::of(std::make_exception_ptr(failure));
}

HttpError httpFailure(HttpClientErrorType kind, QString message, std::optional<int> status = std::nullopt)
{
    // Stays empty without a status, which is how a failure that never got an answer differs from
    // one with a response.
    std::optional<HttpResponse> response;
    if (status) {
        response.emplace();
        response->status = *status;
    }
    return HttpError(kind, HttpRequest::get("http://provider.example/get.php"), response, std::move(message));
}

// A chain of `length` failures of the system's family, each wrapping the next.
AppException chain(int length)
{
    std::exception_ptr inner = std::make_exception_ptr(
        NetworkException("no route", "CONNECTION_ERROR", std::nullopt, nullptr));
    // Counts from 1 because the network failure is itself the first link: chain(5) is that failure
    // inside four wrappers.
    for (int i = 1; i < length; ++i)
        inner = std::make_exception_ptr(AppException(QStringLiteral("wrapped"), std::nullopt, inner));
    try {
        std::rethrow_exception(inner);
    } catch (const AppException &outer) {
        // Returns a copy of the outermost link, which still holds the pointer to its cause.
        return outer;
    }
}

} // namespace

// A worker's failure arrives as text alone, so the status decides first: 401 and 451 are refusals,
// 410 counts as not found, and 418, with no rule of its own, falls to serverError. With "null" as
// status the kind decides.
TEST(PlaylistLoadError, WorkerTextsAreReadForTheirStatusAndKind)
{
    struct Case {
        const char *text;
        PlaylistLoadError expected;
    };
    for (const Case &c : std::vector<Case>{
             {"download failed (badResponse, status=401)", PlaylistLoadError::accessRefused},
             {"download failed (badResponse, status=451)", PlaylistLoadError::accessRefused},
             {"download failed (badResponse, status=410)", PlaylistLoadError::notFound},
             {"download failed (badResponse, status=418)", PlaylistLoadError::serverError},
             {"download failed (connectionError, status=null)", PlaylistLoadError::unreachable},
             {"download failed (receiveTimeout, status=null)", PlaylistLoadError::unreachable},
             {"download failed (badCertificate, status=null)", PlaylistLoadError::unknown},
             {"ProxyDownloadException", PlaylistLoadError::unknown},
         }) {
        EXPECT_EQ(classify(IsolateStreamException(c.text)), c.expected) << c.text;
    }
}

TEST(PlaylistLoadError, FailuresOfTheHttpClientAndThePlatform)
{
    // Errors of one kind are told apart by their message: either wording of a failed name lookup
    // gives hostNotFound, any other connection error here gives unreachable.
    EXPECT_EQ(classify(httpFailure(HttpClientErrorType::connectionError, "Host provider.invalid not found")),
              PlaylistLoadError::hostNotFound);
    EXPECT_EQ(classify(httpFailure(HttpClientErrorType::connectionError, "Failed host lookup: 'x'")),
              PlaylistLoadError::hostNotFound);
    EXPECT_EQ(classify(httpFailure(HttpClientErrorType::connectionError, "Connection refused")), PlaylistLoadError::unreachable);
    EXPECT_EQ(classify(httpFailure(HttpClientErrorType::badResponse, "HTTP status 404", 404)), PlaylistLoadError::notFound);
    // A bad response without a status cannot be looked up by number and counts as a server error.
    EXPECT_EQ(classify(httpFailure(HttpClientErrorType::badResponse, "no status")), PlaylistLoadError::serverError);
    EXPECT_EQ(classify(httpFailure(HttpClientErrorType::cancel, "cancelled")), PlaylistLoadError::unknown);
    EXPECT_EQ(classify(httpFailure(HttpClientErrorType::badCertificate, "bad")), PlaylistLoadError::unreachable);
    EXPECT_EQ(classify(SocketException(QAbstractSocket::HostNotFoundError, "No such host is known")),
              PlaylistLoadError::hostNotFound);
    EXPECT_EQ(classify(PlaylistProviderTimeoutException(std::chrono::seconds(120))), PlaylistLoadError::unreachable);
    EXPECT_EQ(classify(M3uNotPlaylistException(true)), PlaylistLoadError::notPlaylist);
    EXPECT_EQ(classify(M3uBodyTooLargeException()), PlaylistLoadError::notPlaylist);
    EXPECT_EQ(classify(XtreamIncompleteListException()), PlaylistLoadError::notPlaylist);
}

TEST(PlaylistLoadError, SystemErrorsFollowTheirCausesFourLevelsDeep)
{
    const auto cause = std::make_exception_ptr(M3uNotPlaylistException(false));
    // The error's own status 403 wins over its cause, which alone would give notPlaylist, as the
    // next line shows.
    EXPECT_EQ(classify(NetworkException("denied", "HTTP_ERROR", 403, cause)), PlaylistLoadError::accessRefused);
    EXPECT_EQ(classify(AppException("wrapped", std::nullopt, cause)), PlaylistLoadError::notPlaylist);
    // Four steps down from the outermost link reach the network failure in a chain of 5. In a
    // chain of 6 it lies a fifth step down and is no longer found.
    EXPECT_EQ(classify(chain(5)), PlaylistLoadError::unreachable);
    EXPECT_EQ(classify(chain(6)), PlaylistLoadError::unknown);
    EXPECT_EQ(classify(AppException("nodename nor servname provided")), PlaylistLoadError::hostNotFound);
    EXPECT_EQ(classify(std::runtime_error("whatever")), PlaylistLoadError::unknown);
    EXPECT_EQ(PlaylistLoadErrors::of(nullptr), PlaylistLoadError::unknown);
}

TEST(PlaylistLoadError, StoredCodes)
{
    EXPECT_EQ(PlaylistLoadErrors::fromCode(QStringLiteral("notFound")), PlaylistLoadError::notFound);
    // Codes are compared with their case. One that matches nothing gives unknown, whereas a
    // missing code gives no value at all.
    EXPECT_EQ(PlaylistLoadErrors::fromCode(QStringLiteral("NOTFOUND")), PlaylistLoadError::unknown);
    EXPECT_EQ(PlaylistLoadErrors::fromCode(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(PlaylistLoadErrors::fromCode(std::nullopt), std::nullopt);
    EXPECT_EQ(PlaylistLoadErrors::code(PlaylistLoadError::hostNotFound), "hostNotFound");
}
