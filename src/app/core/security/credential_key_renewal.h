#pragma once

// A damaged key store leaves the credential cipher without a key (no new key is made while enciphered
// texts are stored). A newly given password or PIN is the moment to make one: each write that stores
// such a secret calls `beforeSecretWrite` first, which runs the renewal the container installed.
#include <QCoro/QCoroTask>

#include <functional>

namespace CredentialKeyRenewal {
// The empty function removes it (tests).
void install(std::function<QCoro::Task<>()> renewal);
QCoro::Task<> beforeSecretWrite();
} // namespace CredentialKeyRenewal
