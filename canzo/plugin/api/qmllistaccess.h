#ifndef CV_PLUGINAPI_QMLLISTACCESS_H
#define CV_PLUGINAPI_QMLLISTACCESS_H

#include <QQmlListProperty>

namespace Cv {
namespace PluginAPI {

// A read-only QML list over an engine container; Wrap makes the wrapper of an item.
template <class T, class Container, T* (*Wrap)(typename Container::value_type)>
class QmlListAccess
{
public:
    static QQmlListProperty<T> list(QObject* owner, Container* c)
    {
        return QQmlListProperty<T>(owner, c, &count, &at);
    }
    static int count(QQmlListProperty<T>* l) { return int(static_cast<Container*>(l->data)->size()); }
    static T* at(QQmlListProperty<T>* l, int i)
    {
        Container* c = static_cast<Container*>(l->data);
        if (i < 0 || i >= int(c->size())) {
            return nullptr;
        }
        return Wrap((*c)[i]);
    }
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
