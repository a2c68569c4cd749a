#ifndef CV_PLUGINAPI_WRAP_H
#define CV_PLUGINAPI_WRAP_H

#include <QQmlEngine>

#include "plugin/api/scoreelement.h"

namespace Cv {
class Element;
class Tie;

namespace PluginAPI {

class Element;
class Tie;

// Wrappers go to QML, whose collector deletes them.
template <class Wrapper, class T>
Wrapper* wrap(T* t, Ownership own)
{
    if (!t) {
        return nullptr;
    }
    Wrapper* w = new Wrapper(t, own);
    QQmlEngine::setObjectOwnership(w, QQmlEngine::JavaScriptOwnership);
    return w;
}

// The wrapper class follows the element's type.
Element* wrap(Cv::Element* e, Ownership own);
ScoreElement* wrap(Cv::ScoreElement* se, Ownership own);
Tie* tieWrap(Cv::Tie* tie);

}  // namespace PluginAPI
}  // namespace Cv

#endif
