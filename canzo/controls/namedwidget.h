#ifndef CV_NAMEDWIDGET_H
#define CV_NAMEDWIDGET_H

#include <QString>
#include <QWidget>

namespace Cv {

// A new widget of a form, found later by its object name.
template<class T>
T* namedWidget(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace Cv

#endif
