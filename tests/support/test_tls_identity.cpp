#include "test_tls_identity.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace {

void addExtension(X509 *certificate, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as both issuer and subject, because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        throw std::runtime_error("cannot build a certificate extension");
    // OpenSSL adds a copy at the end of the list, so the extension made here still has to be
    // freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

} // namespace

const TestTlsIdentity &TestTlsIdentity::instance()
{
    static const TestTlsIdentity identity;
    return identity;
}

TestTlsIdentity::TestTlsIdentity()
{
    m_key = EVP_EC_gen("P-256");
    m_certificate = X509_new();
    if (!m_key || !m_certificate)
        throw std::runtime_error("cannot make a test certificate");
    // Versions count from zero: 2 means version 3, which extensions require.
    X509_set_version(m_certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(m_certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(m_certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(m_certificate), 7 * 24 * 3600);
    X509_set_pubkey(m_certificate, m_key);
    X509_NAME *name = X509_get_subject_name(m_certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(m_certificate, name);
    addExtension(m_certificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(m_certificate, NID_subject_alt_name, "IP:127.0.0.1");
    // The signature covers the fields and extensions set above, so any change to them has to come
    // before this step.
    if (!X509_sign(m_certificate, m_key, EVP_sha256()))
        throw std::runtime_error("cannot sign the test certificate");

    BIO *pem = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(pem, m_certificate);
    char *data = nullptr;
    const long size = BIO_get_mem_data(pem, &data);
    // The data pointer leads into the BIO's own memory, so the bytes are copied before the BIO is
    // freed.
    m_certificatePem = QByteArray(data, size);
    BIO_free(pem);
}
