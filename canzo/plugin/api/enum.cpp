/*
 * Fills a QML property map with enumeration keys and their values, taken from a QMetaEnum or from
 * a given list.
 */
#include "plugin/api/enum.h"

namespace Cv {
namespace PluginAPI {

// Passing this gives the base class the derived type's meta-object.
Enum::Enum(const QMetaEnum& e) : QQmlPropertyMap(this, nullptr)
{
    for (int i = 0; i < e.keyCount(); ++i) {
        insert(QString::fromLatin1(e.key(i)), e.value(i));
    }
}

Enum::Enum(std::initializer_list<std::pair<const char*, int>> keys) : QQmlPropertyMap(this, nullptr)
{
    // A name listed twice keeps its last value.
    for (const auto& k : keys) {
        insert(QString::fromLatin1(k.first), k.second);
    }
}

// QML cannot change a key's value.
QVariant Enum::updateValue(const QString& key, const QVariant& /*input*/)
{
    // The map stores what is returned here, so the present value survives a write.
    return value(key);
}

}  // namespace PluginAPI
}  // namespace Cv
