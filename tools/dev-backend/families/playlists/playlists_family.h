#pragma once

// "/playlists": the account's sources per backend profile. A push creates a source or updates the one of
// the same profile, type, address and user name (or of the same client mutation id); "/playlists/sync"
// lists them by cursor with the deletions since; passwords are kept sealed and are handed out only by
// "/playlists/{id}/credentials", to the account that owns the source.
#include "families/playlists/credential_vault.h"
#include "server/endpoint_family.h"

#include <memory>

class PlaylistsFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("playlists"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;

private:
    std::unique_ptr<CredentialVault> m_vault;
};
