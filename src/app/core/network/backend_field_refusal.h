#pragma once

// The fields the backend refused in a 400 answer, {"statusCode":400,"message":["name must be ...", ...]}:
// each message begins with its field's key. A form says such a refusal as that field's fault.
#include <QStringList>

#include <exception>

namespace BackendFieldRefusal {

// The refused fields' keys in the answer's order; none when `failure` is no such answer.
QStringList fieldsOf(const std::exception_ptr &failure);

} // namespace BackendFieldRefusal
