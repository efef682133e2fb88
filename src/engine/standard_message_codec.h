/*
 * Writes a QVariant as one tag byte followed by its payload, and reads it back the same way. Lists
 * and maps store an element count and then recurse, so nested values need no further framing.
 * Writer and reader have to agree on tag numbers, payload types and stream version, because the
 * bytes describe none of these beyond the tag.
 */
#pragma once

// The value codec of the engine's messenger: the values that cross between the host and the
// application library (null, bool, integers, doubles, text, bytes, lists and maps) as bytes.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace engine {

class StandardMessageCodec {
public:
    static QByteArray encode(const QVariant &value)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Fixed to the same version as in decode(), so the layout does not depend on the default
        // of the Qt in use.
        out.setVersion(QDataStream::Qt_6_4);
        write(out, value);
        return bytes;
    }

    static QVariant decode(const QByteArray &bytes)
    {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_6_4);
        return read(in);
    }

private:
    // These numbers are part of the format, from Null as 0 to Map as 8; reordering them breaks the
    // exchange with a side built earlier.
    enum Tag : quint8 { Null, False, True, Int, Double, Text, Bytes, List, Map };

    static void write(QDataStream &out, const QVariant &value)
    {
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            out << quint8(Null);
            return;
        case QMetaType::Bool:
            out << quint8(value.toBool() ? True : False);
            return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // Integers travel as 64 bits whatever their width: an int 5 takes nine bytes, tag
            // included, and comes back as a qint64.
            out << quint8(Int) << qint64(value.toLongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            out << quint8(Double) << value.toDouble();
            return;
        case QMetaType::QByteArray:
            out << quint8(Bytes) << value.toByteArray();
            return;
        case QMetaType::QVariantList:
        // A string list is converted first, so it comes back as a QVariantList of strings.
        case QMetaType::QStringList: {
            const QVariantList list = value.toList();
            out << quint8(List) << quint32(list.size());
            for (const QVariant &item : list)
                write(out, item);
            return;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            out << quint8(Map) << quint32(map.size());
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                // Keys carry no tag, only a length and UTF-8 bytes. A map {"a": true} becomes the
                // Map tag, the count 1, the key "a" and the True tag, eleven bytes in all.
                out << it.key().toUtf8();
                write(out, it.value());
            }
            return;
        }
        // Any other type is sent as its text form and therefore comes back as a QString.
        default:
            out << quint8(Text) << value.toString().toUtf8();
            return;
        }
    }

    static QVariant read(QDataStream &in)
    {
        // Empty input leaves the tag at Null, so decoding it gives an invalid QVariant.
        quint8 tag = Null;
        in >> tag;
        switch (tag) {
        case False:
            return false;
        case True:
            return true;
        case Int: {
            qint64 v = 0;
            in >> v;
            return QVariant::fromValue(v);
        }
        case Double: {
            double v = 0;
            in >> v;
            return v;
        }
        case Text: {
            QByteArray utf8;
            in >> utf8;
            return QString::fromUtf8(utf8);
        }
        case Bytes: {
            QByteArray bytes;
            in >> bytes;
            return bytes;
        }
        case List: {
            quint32 n = 0;
            in >> n;
            QVariantList list;
            // The count comes from the message itself, so the status test ends the loop when the
            // data runs out before n elements.
            for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i)
                list.append(read(in));
            return list;
        }
        case Map: {
            quint32 n = 0;
            in >> n;
            QVariantMap map;
            for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
                QByteArray key;
                in >> key;
                map.insert(QString::fromUtf8(key), read(in));
            }
            return map;
        }
        // Null and unknown tags both give an invalid QVariant.
        default:
            return {};
        }
    }
};

} // namespace engine
