#pragma once

// A stand-in for the product's web site, the pages the about settings open in the browser:
//     GET /site/privacy.html          the privacy policy
//     GET /site/delete-account.html   how to delete the account and its data
#include "server/endpoint_family.h"

class WebsiteFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("website"); }
    void install(ApiRouter &router, BackendContext &context) override;
};
