#include "core/errors/error_description.h"

#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

QString errorTypeName(const std::exception &error)
{
    const char *raw = typeid(error).name();
#if __has_include(<cxxabi.h>)
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                                &std::free);
    if (status == 0 && demangled)
        return QString::fromUtf8(demangled.get());
#endif
    return QString::fromUtf8(raw);
}

ErrorDescription::ErrorDescription(const std::exception &error)
    : typeName(errorTypeName(error))
    , text(QString::fromUtf8(error.what()))
{
}

ErrorDescription::ErrorDescription(const std::exception_ptr &error)
{
    if (!error) {
        typeName = QStringLiteral("null");
        text = QStringLiteral("null");
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &raised) {
        *this = ErrorDescription(raised);
    } catch (...) {
        typeName = QStringLiteral("unknown");
        text = QStringLiteral("Unknown error");
    }
}
