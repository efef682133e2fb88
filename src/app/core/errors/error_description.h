#pragma once

// What the log and the error mapping keep of a raised error: its run-time type name and its text form.
#include <QString>

#include <exception>

struct ErrorDescription {
    ErrorDescription(QString typeName, QString text)
        : typeName(std::move(typeName))
        , text(std::move(text))
    {
    }
    // Implicit, so that a caught error can be handed to the log as it is.
    ErrorDescription(const std::exception &error);
    ErrorDescription(const std::exception_ptr &error);

    QString typeName;
    QString text;
};

// The type name of `error` as the program knows it ("NetworkException", "api::ApiException", ...).
QString errorTypeName(const std::exception &error);
