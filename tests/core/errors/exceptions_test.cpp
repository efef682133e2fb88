/*
 * Checks the text and type name that an ErrorDescription takes from each kind of exception. Two
 * families appear: AppException texts add a code when there is one, and api exceptions add a
 * status.
 */
#include "core/errors/api_exception.h"
#include "core/errors/api_key_missing_exception.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_description.h"
#include "core/errors/playlist_provider_timeout_exception.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(Exceptions, TextForms)
{
    using namespace std::chrono_literals;
    // Each exception is turned into its description while the table is built, when its full type
    // is still known. The status 504 is left out of an AppException text, and an api exception
    // without a status prints "null". The timeout is cut to whole seconds, not rounded: 15900 ms
    // gives 15s.
    const std::vector<std::pair<ErrorDescription, QString>> cases{
        {AppException("Erreur"), "AppException: Erreur"},
        {AppException("Erreur", "UNKNOWN"), "AppException: Erreur (code: UNKNOWN)"},
        {NetworkException("Hors ligne", "TIMEOUT", 504), "AppException: Hors ligne (code: TIMEOUT)"},
        {ParseException("JSON invalide"), "AppException: JSON invalide (code: FORMAT_ERROR)"},
        {ApiKeyMissingException("no key"), "ApiKeyMissingException: no key"},
        {api::ApiException("Refusé", 400), "ApiException: Refusé (Status: 400)"},
        {api::ServerException("Panne", 502), "ApiException: Panne (Status: 502)"},
        {api::NotFoundException("Absent"), "ApiException: Absent (Status: 404)"},
        {api::UnauthorizedException("Session"), "ApiException: Session (Status: 401)"},
        {api::NetworkException("Pas de réseau"), "ApiException: Pas de réseau (Status: null)"},
        {PlaylistProviderTimeoutException(15900ms), "Playlist provider request timeout after 15s"},
    };
    for (const auto &[description, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(description.text, text);
    }
    // The type name keeps its namespace, which tells this class from the other NetworkException.
    EXPECT_EQ(ErrorDescription(api::NetworkException("x")).typeName, "api::NetworkException");
    // An empty exception_ptr must give a text, since rethrowing it is not allowed.
    EXPECT_EQ(ErrorDescription(std::exception_ptr()).text, "null");
}
