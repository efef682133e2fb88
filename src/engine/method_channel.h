/*
 * Carries method calls as encoded maps over a BinaryMessenger channel. The calling side packs the
 * method and its argument, sends them and reads the status in the reply; the answering side
 * unpacks them, runs the handler and encodes its result. Sending is a plain synchronous call, so
 * invokeMethod() returns with the handler's answer already decoded. An empty reply means "not
 * implemented" on both sides.
 */
#pragma once

// Method calls over a named messenger channel: a method name and one argument value go out, and a
// success value, an error (code, message) or "not implemented" comes back.
#include "engine/binary_messenger.h"
#include "engine/standard_message_codec.h"

#include <QVariantMap>

namespace engine {

struct MethodCall {
    QString method;
    QVariant arguments;
};

// A default-built result already means "not implemented". The value belongs to Success, the code
// and message to Error.
struct MethodResult {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    QVariant value;
    QString errorCode;
    QString errorMessage;

    static MethodResult success(QVariant value = {}) { return {Kind::Success, std::move(value), {}, {}}; }
    static MethodResult error(QString code, QString message)
    {
        return {Kind::Error, {}, std::move(code), std::move(message)};
    }
    static MethodResult notImplemented() { return {}; }
    bool isSuccess() const { return kind == Kind::Success; }
};

class MethodChannel {
public:
    using Handler = std::function<MethodResult(const MethodCall &call)>;

    MethodChannel(BinaryMessenger &messenger, QString name) : m_messenger(messenger), m_name(std::move(name)) {}
    ~MethodChannel()
    {
        // Only an object that set a handler removes it. One used just for calling must leave the
        // handler registered by the other side under the same name.
        if (m_ownsHandler)
            m_messenger.setMessageHandler(m_name, nullptr);
    }
    MethodChannel(const MethodChannel &) = delete;
    MethodChannel &operator=(const MethodChannel &) = delete;

    const QString &name() const { return m_name; }

    MethodResult invokeMethod(const QString &method, const QVariant &arguments = {}) const
    {
        const QVariantMap envelope{{QStringLiteral("method"), method}, {QStringLiteral("args"), arguments}};
        const QByteArray reply = m_messenger.send(m_name, StandardMessageCodec::encode(envelope));
        // Covers a name without a handler as well as a handler that declined. A real answer is
        // never empty, because the codec writes at least a tag byte.
        if (reply.isEmpty())
            return MethodResult::notImplemented();
        const QVariantMap answer = StandardMessageCodec::decode(reply).toMap();
        const QString status = answer.value(QStringLiteral("status")).toString();
        if (status == QLatin1String("ok"))
            return MethodResult::success(answer.value(QStringLiteral("value")));
        if (status == QLatin1String("error"))
            return MethodResult::error(answer.value(QStringLiteral("code")).toString(),
                                       answer.value(QStringLiteral("message")).toString());
        // An unknown status ends here, and so does a reply that is not a map, since toMap() then
        // gives an empty one without a status.
        return MethodResult::notImplemented();
    }

    void setMethodCallHandler(Handler handler)
    {
        // Read before the handler is moved into the lambda below. An empty handler also gives up
        // ownership, so the destructor then leaves the name alone.
        m_ownsHandler = static_cast<bool>(handler);
        if (!handler) {
            m_messenger.setMessageHandler(m_name, nullptr);
            return;
        }
        // The lambda owns the handler and does not capture this object, only what it needs to
        // answer.
        m_messenger.setMessageHandler(m_name, [handler = std::move(handler)](const QByteArray &message) {
            const QVariantMap envelope = StandardMessageCodec::decode(message).toMap();
            const MethodResult result = handler({envelope.value(QStringLiteral("method")).toString(),
                                                 envelope.value(QStringLiteral("args"))});
            switch (result.kind) {
            case MethodResult::Kind::Success:
                return StandardMessageCodec::encode(
                    QVariantMap{{QStringLiteral("status"), QStringLiteral("ok")}, {QStringLiteral("value"), result.value}});
            case MethodResult::Kind::Error:
                return StandardMessageCodec::encode(QVariantMap{{QStringLiteral("status"), QStringLiteral("error")},
                                                                {QStringLiteral("code"), result.errorCode},
                                                                {QStringLiteral("message"), result.errorMessage}});
            case MethodResult::Kind::NotImplemented:
                break;
            }
            return QByteArray();
        });
    }

private:
    // The messenger must outlive the channel, whose destructor may still call it.
    BinaryMessenger &m_messenger;
    QString m_name;
    bool m_ownsHandler = false;
};

} // namespace engine
