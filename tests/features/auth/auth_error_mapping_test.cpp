// How a refused account request becomes the user's text and the backend error class.
#include "features/auth/data/auth_error_mapping.h"

#include "core/l10n/app_localizations_lookup.h"

#include <gtest/gtest.h>

namespace {

// Builds the error by hand, without a network, so that a case varies nothing but the status and
// the body.
HttpError refusal(int status, const QByteArray &body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return HttpError(HttpClientErrorType::badResponse, HttpRequest(), response, QStringLiteral("refused"));
}

// The mapping returns an exception pointer and does not throw, so callers rethrow the result to
// see its class. The texts are the English ones.
std::exception_ptr mapped(int status, const QByteArray &body)
{
    return AuthErrorMapping::map(refusal(status, body), lookupAppLocalizations(QLocale(QStringLiteral("en"))));
}

} // namespace

TEST(AuthErrorMapping, StatusAndMessageChooseTheClassAndTheText)
{
    struct Case {
        int status;
        QByteArray body;
        QString message;
        // Kept apart from status because the two can differ: the 403 case is reported as 401.
        std::optional<int> reportedStatus;
    };
    // A general server text such as "Conflict" is replaced by the app's own, while a specific one
    // such as "Already linked" passes through. A list of field errors is translated item by item
    // and joined with line breaks. A blank or absent message gives the general error text.
    const Case cases[] = {
        {401, R"({"message":"Unauthorized"})", QStringLiteral("Invalid credentials"), 401},
        {401, R"({"message":"This account uses Google Sign-In"})", QStringLiteral("This account uses Google. Sign in with Google."), 401},
        {401, R"({"message":"Google email is not verified."})", QStringLiteral("Your Google email address is not verified."), 401},
        {403, R"({"message":"Forbidden resource"})", QStringLiteral("Access denied"), 401},
        {404, R"({"message":"No such thing"})", QStringLiteral("No such thing"), 404},
        {409, R"({"message":"Conflict"})", QStringLiteral("This email address is already in use"), 409},
        {409, R"({"message":"Already linked"})", QStringLiteral("Already linked"), 409},
        {400, R"({"message":["email must be an email","password should not be empty"]})",
         QStringLiteral("Invalid email address\nPassword is required"), 400},
        {500, R"({"message":"  "})", QStringLiteral("An error occurred. Please try again."), 500},
        {502, R"({})", QStringLiteral("An error occurred. Please try again."), 502},
    };
    for (const Case &c : cases) {
        // rethrow_exception never returns normally, so the expectations cannot be skipped
        // silently: an exception of another class leaves the loop and fails the test.
        try {
            std::rethrow_exception(mapped(c.status, c.body));
        } catch (const api::ApiException &error) {
            EXPECT_EQ(error.message(), c.message) << c.body.constData();
            EXPECT_EQ(error.statusCode(), c.reportedStatus) << c.body.constData();
        }
    }
}

TEST(AuthErrorMapping, NoAnswerIsAConnectionErrorAndAnAnswerThatIsNoObjectIsNotMapped)
{
    const AppLocalizations french = lookupAppLocalizations(QLocale(QStringLiteral("fr")));
    const HttpError unreachable(HttpClientErrorType::connectionError, HttpRequest(), std::nullopt, QStringLiteral("refused"));
    EXPECT_THROW(
        {
            try {
                std::rethrow_exception(AuthErrorMapping::map(unreachable, french));
            } catch (const api::NetworkException &error) {
                EXPECT_EQ(error.message(), "Erreur de connexion. Vérifiez votre réseau et réessayez.");
                EXPECT_FALSE(error.statusCode());
                // Thrown again so that the surrounding EXPECT_THROW still sees the class after the
                // message has been checked.
                throw;
            }
        },
        api::NetworkException);
    // Neither an HTML page nor a JSON list is an object that could hold a message, so the original
    // HttpError comes back unchanged.
    EXPECT_THROW(std::rethrow_exception(mapped(500, "<html>oops</html>")), HttpError);
    EXPECT_THROW(std::rethrow_exception(mapped(400, R"(["a list"])")), HttpError);
}
