/*
 * Judges an error by two kinds of evidence: the type of the exception, when there is one, and the
 * words of its text. An exception's type is read by rethrowing it and seeing which handler takes
 * it. For images, the text is split into tokens, each token is freed of trailing punctuation and
 * of its query or fragment, and what is left is tested for an image file extension. The methods
 * keep no state besides constant patterns and word lists, so they can be called in any order.
 */
#include "core/services/diagnostics_error_classifier.h"

#include "core/errors/api_exception.h"
#include "core/errors/app_exception.h"
#include "core/errors/http_client_error.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/errors/socket_exception.h"

#include <QRegularExpression>

#include <array>

namespace {
// Splits at runs of white space, Unicode spaces and the byte order mark included, and at quotes
// and brackets, so that a path quoted or bracketed in a message becomes a token of its own. The
// pattern is built and optimized once, on first use.
const QRegularExpression &messageTokenSeparators()
{
    static const QRegularExpression pattern = [] {
        QRegularExpression separators(
            QStringLiteral("[\\t\\n\\x{0B}\\f\\r "
                           "\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}"
                           "\"'<>()\\[\\]{}]+"));
        separators.optimize();
        return separators;
    }();
    return pattern;
}

// Removes the punctuation of the sentence around a path: "logo.png.," becomes "logo.png". Without
// this the extension would not be at the end and the test would miss it. A token of punctuation
// alone ends up empty.
QString stripTrailingTokenSeparators(const QString &token)
{
    static const QString kTrailing = QStringLiteral(".,;:)]}'\"");
    QString result = token.trimmed();
    while (!result.isEmpty() && kTrailing.contains(result.back()))
        result.chop(1);
    return result;
}

bool looksLikeImagePathToken(const QString &token)
{
    if (token.isEmpty())
        return false;
    // Everything from the first "?" or "#" is cut off, so "a/logo.png?w=64" is tested as
    // "a/logo.png". With neither sign present, the whole token is used.
    const auto end = std::find_if(token.begin(), token.end(),
                                  [](QChar c) { return c == QLatin1Char('?') || c == QLatin1Char('#'); });
    return DiagnosticsErrorClassifier::isImagePath(token.left(end - token.begin()));
}

bool isNetworkErrorType(const std::exception_ptr &error)
{
    // Rethrowing a null exception pointer is undefined, so null has to be ruled out first.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const SocketException &) {
        return true;
    } catch (const HttpClientError &) {
        return true;
    } catch (const PlaylistProviderTimeoutException &) {
        return true;
    } catch (const NetworkException &) {
        // The global NetworkException and the one in the api namespace are named separately, so
        // each needs a handler of its own.
        return true;
    } catch (const api::NetworkException &) {
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

bool DiagnosticsErrorClassifier::isImageLoadingError(const FrameworkError &error)
{
    if (error.fromImageLoader)
        return true;
    // A context counts only when it names an image together with a loading step, such as
    // "resolving an image"; "image" alone is not enough. "load" also covers "loading".
    const QString context = error.context.value_or(QString()).toLower();
    if (context.contains(QLatin1String("image")) &&
        (context.contains(QLatin1String("precache")) || context.contains(QLatin1String("resolving")) ||
         context.contains(QLatin1String("load"))))
        return true;
    // A FrameworkError carries no exception object, so only its text can be searched for an image
    // path.
    return isImageUrlError(nullptr, error.exception.text);
}

bool DiagnosticsErrorClassifier::isImageUrlError(const std::exception_ptr &error, const QString &text)
{
    const std::optional<QUrl> uri = extractUri(error);
    // The path of a URL excludes its query, so it can be tested directly, while the text has to go
    // through the token split.
    return (uri && isImagePath(uri->path())) || messageContainsImagePath(text);
}

std::optional<QUrl> DiagnosticsErrorClassifier::extractUri(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        // HttpClientError is the one type an address is taken from; any other exception gives an
        // empty result and leaves the decision to the text.
        std::rethrow_exception(error);
    } catch (const HttpClientError &failure) {
        return failure.url();
    } catch (...) {
        return std::nullopt;
    }
}

bool DiagnosticsErrorClassifier::messageContainsImagePath(const QString &text)
{
    const QStringList tokens = text.split(messageTokenSeparators(), Qt::SkipEmptyParts);
    return std::any_of(tokens.begin(), tokens.end(), [](const QString &token) {
        return looksLikeImagePathToken(stripTrailingTokenSeparators(token));
    });
}

bool DiagnosticsErrorClassifier::isImagePath(const QString &path)
{
    static const std::array<QLatin1String, 8> kExtensions{
        QLatin1String(".jpg"), QLatin1String(".jpeg"), QLatin1String(".png"), QLatin1String(".webp"),
        QLatin1String(".gif"), QLatin1String(".bmp"),  QLatin1String(".svg"), QLatin1String(".ico"),
    };
    // Extensions match in any case at the very end, so "Poster.JPG" passes and "poster.jpg?w=64"
    // does not; callers have to drop the query first.
    const QString lower = path.toLower();
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](QLatin1String extension) { return lower.endsWith(extension); });
}

bool DiagnosticsErrorClassifier::isNetworkError(const std::exception_ptr &error, const QString &text)
{
    if (isNetworkErrorType(error))
        return true;
    // These serve errors known only by their text. They must stay in lower case, as they are
    // compared with the lower-cased text: "Connection reset by peer" matches, and reportsAsFatal()
    // then gives false.
    static const std::array<QLatin1String, 5> kNetworkWords{
        QLatin1String("socketexception"),  QLatin1String("failed host lookup"), QLatin1String("connection refused"),
        QLatin1String("connection reset"), QLatin1String("connection abort"),
    };
    const QString lower = text.toLower();
    return std::any_of(kNetworkWords.begin(), kNetworkWords.end(),
                       [&](QLatin1String word) { return lower.contains(word); });
}
