#pragma once

// The secure credential store: tokens, the source-password cipher key and PINs live only here.
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Throws AppException when the value could not be stored.
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};
