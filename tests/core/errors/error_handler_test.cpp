/*
 * Checks how errors of many kinds become app exceptions with a code, a message in the UI language,
 * a status and a cause. Most cases wrap an error in an exception_ptr, pass it to
 * ErrorHandler::handle and inspect the object that comes back; others use real replies from a
 * local server. The last tests cover the category derived from the error and its context, and the
 * entries written to the diagnostics log. Texts and diagnostics are shared by the whole process,
 * so a test sets the language or clears the log before it relies on them.
 */
#include "core/errors/error_handler.h"
#include "core/errors/format_exception.h"
#include "core/errors/http_client_error.h"
#include "core/errors/socket_exception.h"
#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_texts.h"
#include "core/storage/in_memory_preferences_store.h"
#include "core/services/diagnostics_service.h"

#include "fake_http_server.h"
#include "task_wait.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {
// Gives null when the handled error is not a NetworkException, so callers assert the pointer
// before they read from it.
std::shared_ptr<const NetworkException> handleNetwork(const std::exception_ptr &error)
{
    return std::dynamic_pointer_cast<const NetworkException>(ErrorHandler::handle(error));
}

// The URL is taken by value so that the coroutine keeps its own copy while it waits for the reply.
QCoro::Task<std::shared_ptr<const NetworkException>> fetchAndHandle(QUrl url)
{
    QNetworkAccessManager manager;
    // Declared after the manager, so the reply is deleted first. The manager owns its replies as a
    // parent and would otherwise delete this one before the unique_ptr does.
    std::unique_ptr<QNetworkReply> reply(co_await manager.get(QNetworkRequest(url)));
    co_return handleNetwork(std::make_exception_ptr(HttpClientError::fromReply(*reply)));
}
} // namespace

TEST(ErrorHandler, MapsHttpClientFailuresToCodesAndMessagesInTheUiLanguage)
{
    InMemoryPreferencesStore preferences;
    AppLanguageNotifier language(preferences);
    // The texts are a process-wide instance. Once they follow this notifier, setLanguage changes
    // the messages the handler picks.
    AppTexts::instance().followLanguage(language);
    language.setLanguage(AppLanguage::fr);
    struct Case {
        HttpClientErrorType type;
        std::optional<int> status;
        QString code;
        QString message;
        std::optional<int> expectedStatus;
    };
    using T = HttpClientErrorType;
    // Statuses with a text of their own, such as 404, use it; 418 and 402 fall back to a text that
    // holds the number, and a bad response without a status gets the general one. A timeout keeps
    // a status that had already arrived, as with 200 below.
    const std::vector<Case> cases{
        {T::badResponse, 404, "HTTP_ERROR", "Ressource non trouvée", 404},
        {T::badResponse, 418, "HTTP_ERROR", "Erreur HTTP 418", 418},
        {T::badResponse, 402, "HTTP_ERROR", "Erreur HTTP 402", 402},
        {T::badResponse, 401, "HTTP_ERROR", "Non authentifié", 401},
        {T::badResponse, 429, "HTTP_ERROR", "Trop de requêtes", 429},
        {T::badResponse, 504, "HTTP_ERROR", "Délai de passerelle dépassé", 504},
        {T::badResponse, std::nullopt, "HTTP_ERROR", "Erreur réseau", std::nullopt},
        {T::connectionTimeout, std::nullopt, "TIMEOUT", "Délai de connexion dépassé", std::nullopt},
        {T::sendTimeout, std::nullopt, "TIMEOUT", "Délai de connexion dépassé", std::nullopt},
        {T::receiveTimeout, 200, "TIMEOUT", "Délai de connexion dépassé", 200},
        // A cancelled request never carries a status, even when an answer had arrived.
        {T::cancel, 200, "CANCELLED", "Requête annulée", std::nullopt},
        {T::connectionError, std::nullopt, "CONNECTION_ERROR", "Impossible de se connecter au serveur", std::nullopt},
        {T::badCertificate, std::nullopt, "UNKNOWN", "Erreur réseau inconnue", std::nullopt},
        {T::unknown, std::nullopt, "UNKNOWN", "Erreur réseau inconnue", std::nullopt},
    };
    for (const Case &c : cases) {
        // Names the failing case by its message, since all cases share the same checks.
        SCOPED_TRACE(c.message.toStdString());
        const auto failure = std::make_exception_ptr(HttpClientError(c.type, QUrl("http://h.tv/x"), c.status));
        const auto handled = handleNetwork(failure);
        ASSERT_TRUE(handled);
        EXPECT_EQ(handled->code(), c.code);
        EXPECT_EQ(handled->message(), c.message);
        EXPECT_EQ(handled->statusCode(), c.expectedStatus);
        // Two exception_ptr compare equal only when they refer to the same exception object, so
        // the cause must be the original and not a copy.
        EXPECT_EQ(handled->cause(), failure);
    }

    // The same handler must answer in English from here on, which shows that the text is chosen
    // when the error is handled.
    language.setLanguage(AppLanguage::en);
    const std::vector<std::pair<HttpClientError, QString>> english{
        {HttpClientError(T::badResponse, QUrl("http://h.tv/x"), 503), "Service unavailable"},
        {HttpClientError(T::badResponse, QUrl("http://h.tv/x"), 418), "HTTP error 418"},
        {HttpClientError(T::connectionTimeout, QUrl("http://h.tv/x")), "Connection timed out"},
        {HttpClientError(T::connectionError, QUrl("http://h.tv/x")), "Cannot connect to the server"},
        {HttpClientError(T::cancel, QUrl("http://h.tv/x")), "Request cancelled"},
    };
    for (const auto &[failure, message] : english)
        EXPECT_EQ(handleNetwork(std::make_exception_ptr(failure))->message(), message);
    // A socket error is not an HTTP client error and has its own text, different from "Cannot
    // connect to the server".
    EXPECT_EQ(ErrorHandler::handle(std::make_exception_ptr(SocketException(QAbstractSocket::ConnectionRefusedError, QStringLiteral("refused"))))->message(), "No internet connection");
}

// The code alone does not decide: TIMEOUT counts as a connection error without a status, but not
// with status 200, because then a server did answer. HTTP_ERROR without a status does not count
// either.
TEST(ErrorHandler, ConnectionErrorsAreThoseWithoutAnAnswer)
{
    EXPECT_TRUE(NetworkException("x", "CONNECTION_ERROR").isConnectionError());
    EXPECT_TRUE(NetworkException("x", "TIMEOUT").isConnectionError());
    EXPECT_FALSE(NetworkException("x", "TIMEOUT", 200).isConnectionError());
    EXPECT_FALSE(NetworkException("x", "HTTP_ERROR", 503).isConnectionError());
    EXPECT_FALSE(NetworkException("x", "HTTP_ERROR").isConnectionError());
    EXPECT_FALSE(NetworkException("x", "CANCELLED").isConnectionError());
}

TEST(ErrorHandler, AnAppExceptionComesBackAsTheSameObject)
{
    const auto thrown = std::make_exception_ptr(NetworkException("Hors ligne", "CONNECTION_ERROR"));
    const auto first = ErrorHandler::handle(thrown);
    const auto second = ErrorHandler::handle(thrown);
    // Compares addresses, not contents: handling the same error twice must not wrap or copy it.
    EXPECT_EQ(first.get(), second.get());
    try {
        std::rethrow_exception(thrown);
    } catch (const AppException &original) {
        EXPECT_EQ(first.get(), &original);
    }
    // Rethrowing a handled error keeps its class.
    EXPECT_THROW(first->raise(), NetworkException);
}

TEST(ErrorHandler, WrapsOtherErrors)
{
    const auto socket =
        handleNetwork(std::make_exception_ptr(SocketException(QAbstractSocket::NetworkError, "Network unreachable")));
    ASSERT_TRUE(socket);
    EXPECT_EQ(socket->code(), "CONNECTION_ERROR");
    // Compared with the current table rather than a fixed text, so the check holds in whichever
    // language an earlier test left behind.
    EXPECT_EQ(socket->message(), AppTexts::instance().table().noInternetConnection());
    EXPECT_FALSE(socket->statusCode().has_value());

    const auto format =
        ErrorHandler::handle(std::make_exception_ptr(FormatException("Unexpected character at 3")), "stack");
    ASSERT_TRUE(dynamic_cast<const ParseException *>(format.get()));
    EXPECT_EQ(format->message(), "Unexpected character at 3");
    EXPECT_EQ(format->code(), "FORMAT_ERROR");
    // The stack given to handle ends up in the exception it creates.
    EXPECT_EQ(format->stackTrace(), "stack");

    const auto other = ErrorHandler::handle(std::make_exception_ptr(std::runtime_error("disk full")));
    // A reference to the object, so that typeid gives its dynamic type. The result must be exactly
    // AppException and not a class derived from it.
    const AppException &otherError = *other;
    EXPECT_EQ(typeid(otherError), typeid(AppException));
    EXPECT_EQ(other->message(), "disk full");
    EXPECT_FALSE(other->code().has_value());
    EXPECT_EQ(other->toString(), "AppException: disk full");
}

TEST(ErrorHandler, SortsQtNetworkErrors)
{
    using T = HttpClientErrorType;
    // A cancelled request stays cancelled even with status 200, so that check comes before the
    // status. Errors 404 and 500 arrive with a status and count as bad responses, while refused,
    // unknown or closed hosts have none and count as connection errors.
    const std::vector<std::tuple<QNetworkReply::NetworkError, std::optional<int>, T>> cases{
        {QNetworkReply::OperationCanceledError, 200, T::cancel},
        {QNetworkReply::TimeoutError, std::nullopt, T::connectionTimeout},
        {QNetworkReply::SslHandshakeFailedError, std::nullopt, T::badCertificate},
        {QNetworkReply::ContentNotFoundError, 404, T::badResponse},
        {QNetworkReply::InternalServerError, 500, T::badResponse},
        {QNetworkReply::ConnectionRefusedError, std::nullopt, T::connectionError},
        {QNetworkReply::HostNotFoundError, std::nullopt, T::connectionError},
        {QNetworkReply::RemoteHostClosedError, std::nullopt, T::connectionError},
        {QNetworkReply::ProtocolUnknownError, std::nullopt, T::unknown},
        {QNetworkReply::TooManyRedirectsError, std::nullopt, T::unknown},
    };
    for (const auto &[error, status, type] : cases) {
        // Shows the number of the Qt error in a failure message, as the enum value would otherwise
        // be hard to tell.
        SCOPED_TRACE(static_cast<int>(error));
        EXPECT_EQ(HttpClientError::classify(error, status), type);
    }
}

TEST(ErrorHandler, MapsRealRepliesOfALocalServer)
{
    FakeHttpServer server;
    server.respond("GET", "/missing", 404, "{}");
    const auto notFound = ::waitFor(fetchAndHandle(server.url("/missing")));
    ASSERT_TRUE(notFound);
    EXPECT_EQ(notFound->code(), "HTTP_ERROR");
    EXPECT_EQ(notFound->statusCode(), 404);
    EXPECT_EQ(notFound->message(), AppTexts::instance().table().httpErrorNotFound());

    // Listens on a port the system picks and closes it again, which gives a local port where
    // nobody answers and so a real refused connection.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const auto refused = ::waitFor(fetchAndHandle(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port))));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), "CONNECTION_ERROR");
    EXPECT_TRUE(refused->isConnectionError());
}

TEST(ErrorHandler, InfersTheCategoryFromTheContext)
{
    const AppException plain("x");
    const NetworkException network("x", "TIMEOUT");
    // The errors are passed as std::exception, so the category has to come from their dynamic type
    // or from the context. "Sync DB write" holds two known words and gives SYNC, so their order
    // counts. "network probe" and "QNetworkReply finished" show that case is ignored and that a
    // word may sit inside a longer one. "Movies fetchPage" has none and gives GENERAL, while
    // "Series fetchPage" gives NETWORK through its exception.
    const std::vector<std::tuple<QString, const std::exception *, QString>> cases{
        {"EpgRepository load", &plain, "EPG"},
        {"tmdb enrich", &plain, "TMDB"},
        {"Sync DB write", &plain, "SYNC"},
        {"Player open", &plain, "PLAYER"},
        {"Downloads resume", &plain, "DOWNLOADS"},
        {"DbCache", &plain, "DATABASE"},
        {"database vacuum", &plain, "DATABASE"},
        {"network probe", &plain, "NETWORK"},
        {"http get", &plain, "NETWORK"},
        {"QNetworkReply finished", &plain, "NETWORK"},
        {"Movies fetchPage", &plain, "GENERAL"},
        {"LiveTV deferred Xtream category load", &plain, "GENERAL"},
        {"FavRepo addFavorite", &plain, "GENERAL"},
        {"Parse Rollback", &plain, "GENERAL"},
        {"Series fetchPage", &network, "NETWORK"},
    };
    for (const auto &[context, error, category] : cases) {
        SCOPED_TRACE(context.toStdString());
        EXPECT_EQ(ErrorHandler::inferCategory(*error, context), category);
    }
}

TEST(ErrorHandler, LogWritesAnErrorEntryWithTheCauseAsDetails)
{
    // The log is shared, so entries left by earlier code would break the count of 2 below.
    diagnostics().clear();
    const auto cause = std::make_exception_ptr(std::runtime_error("token=abc expired"));
    // Carries a cause and a stack of its own, while the call passes another stack, "frame B".
    ErrorHandler::log(NetworkException("Délai dépassé", "TIMEOUT", std::nullopt, cause, "frame A"), "LiveTV fetchPage",
                      "frame B");
    ErrorHandler::log(std::make_exception_ptr(std::runtime_error("bad row")), "Parse Rollback", "frame C");

    const std::vector<LogEntry> entries = diagnostics().entries();
    // An assertion that ends the test, because the lines below index into the entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, LogLevel::error);
    // The context "LiveTV fetchPage" names no category, so this one comes from the exception type.
    EXPECT_EQ(entries[0].category, "NETWORK");
    EXPECT_EQ(entries[0].message, "[LiveTV fetchPage] Délai dépassé");
    // The details are the cause's text with the token value masked: "token=abc expired" becomes
    // "token=<redacted> expired".
    EXPECT_EQ(entries[0].details, "token=<redacted> expired");
    EXPECT_EQ(entries[0].error->typeName(), "std::runtime_error");
    // The stack held by the exception wins over the one passed to log. The second error has none,
    // so "frame C" is used there.
    EXPECT_EQ(entries[0].stackTrace, "frame A");
    EXPECT_EQ(entries[1].category, "GENERAL");
    EXPECT_EQ(entries[1].message, "[Parse Rollback] bad row");
    EXPECT_EQ(entries[1].stackTrace, "frame C");
}
