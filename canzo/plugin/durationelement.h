#ifndef CV_PLUGINAPI_DURATIONELEMENT_H
#define CV_PLUGINAPI_DURATIONELEMENT_H

#include "plugin/element.h"

#include "libcanzo/durationelement.h"

namespace Cv {
namespace PluginAPI {

// A chord, rest or tuplet.
class DurationElement : public Element
{
    Q_OBJECT

public:
    DurationElement(Cv::DurationElement* e, Ownership own) : Element(e, own) {}
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
