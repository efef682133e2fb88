// The redaction of log text: whatever comes before it, a credential written after a blank is never
// left in clear, and redacting the result again changes nothing of the secret's absence.
#include "fuzz_target.h"

#include "core/services/sensitive_data_redactor.h"

#include <QString>

// Every text is redacted: there is nothing to tell apart.
std::vector<std::string> fuzz::verdicts()
{
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString kSecret = QStringLiteral("Zq7Secret");
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (text.contains(kSecret))
        return 0;
    for (const QString &suffix : {QStringLiteral(" password=") + kSecret, QStringLiteral(" token: ") + kSecret,
                                  QStringLiteral(" {\"password\":\"") + kSecret + QStringLiteral("\"}"),
                                  QStringLiteral(" session_token=") + kSecret, QStringLiteral(" Authorization: Basic ") + kSecret,
                                  QStringLiteral(" Cookie: sid=") + kSecret,
                                  QStringLiteral(" portal.tv:8080/live/bob/") + kSecret + QStringLiteral("/1.ts"),
                                  QStringLiteral(" authToken=") + kSecret,
                                  QStringLiteral(" <password>") + kSecret + QStringLiteral("</password>")}) {
        const QString redacted = SensitiveDataRedactor::redactText(text + suffix);
        ORVIK_FUZZ_CHECK(!redacted.contains(kSecret));
        ORVIK_FUZZ_CHECK(!SensitiveDataRedactor::redactText(redacted).contains(kSecret));
    }
    SensitiveDataRedactor::redactUrl(text);
    SensitiveDataRedactor::redactUrlForDisplay(text);
    return 0;
}
