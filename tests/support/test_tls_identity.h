#pragma once

// A self-signed certificate for 127.0.0.1 and its key, made once per test run, so that a fake server can
// speak HTTPS and a client can be told to trust it.
#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/x509.h>

class TestTlsIdentity {
public:
    static const TestTlsIdentity &instance();

    X509 *certificate() const { return m_certificate; }
    EVP_PKEY *key() const { return m_key; }
    // The certificate in PEM form, for QSslCertificate.
    const QByteArray &certificatePem() const { return m_certificatePem; }

private:
    TestTlsIdentity();

    EVP_PKEY *m_key = nullptr;
    X509 *m_certificate = nullptr;
    QByteArray m_certificatePem;
};
