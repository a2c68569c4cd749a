#ifndef CV_PLUGINAPI_ENUM_H
#define CV_PLUGINAPI_ENUM_H

#include <initializer_list>
#include <utility>

#include <QMetaEnum>
#include <QQmlPropertyMap>

namespace Cv {
namespace PluginAPI {

// The keys of one engine enumeration with their values, read-only for QML.
class Enum : public QQmlPropertyMap
{
    Q_OBJECT

public:
    Enum() : QQmlPropertyMap(this, nullptr) {}
    explicit Enum(const QMetaEnum& e);
    explicit Enum(std::initializer_list<std::pair<const char*, int>> keys);

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
