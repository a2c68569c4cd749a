#ifndef CV_PLUGINAPI_TIE_H
#define CV_PLUGINAPI_TIE_H

#include "plugin/element.h"

#include "libcanzo/tie.h"

namespace Cv {
namespace PluginAPI {

// A tie between two notes.
class Tie : public Element
{
    Q_OBJECT

public:
    Tie(Cv::Tie* e, Ownership own) : Element(e, own) {}
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
