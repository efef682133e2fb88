/*
 * Serves two fixed HTML pages, each built by sendPage from a title and one paragraph.
 */
#include "families/website/website_family.h"

namespace {

// The title appears twice, as page title and heading. Both texts go into the markup unchanged, so
// pass plain literals.
void sendPage(httplib::Response &response, const char *title, const char *body)
{
    const std::string html = std::string("<!doctype html><html><head><meta charset=\"utf-8\"><title>") + title
                             + "</title></head><body><h1>" + title + "</h1><p>" + body + "</p></body></html>";
    response.set_content(html, "text/html; charset=utf-8");
}

} // namespace

void WebsiteFamily::install(ApiRouter &router, BackendContext &)
{
    // Routes are regular expressions, hence the escaped dot.
    router.page("GET", QStringLiteral("/site/privacy\\.html"), [](const httplib::Request &, httplib::Response &response) {
        sendPage(response, "Privacy policy", "Development stand-in of the product's privacy policy.");
    });
    router.page("GET", QStringLiteral("/site/delete-account\\.html"), [](const httplib::Request &, httplib::Response &response) {
        sendPage(response, "Delete account", "Development stand-in of the account deletion guide.");
    });
}
