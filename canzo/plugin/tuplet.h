/*
 * Wraps a libcanzo tuplet for plugins by handing the pointer and its ownership mode on to
 * DurationElement.
 */
#ifndef CV_PLUGINAPI_TUPLET_H
#define CV_PLUGINAPI_TUPLET_H

#include "plugin/durationelement.h"

#include "libcanzo/tuplet.h"

namespace Cv {
namespace PluginAPI {

// A tuplet.
class Tuplet : public DurationElement
{
    Q_OBJECT

public:
    Tuplet(Cv::Tuplet* e, Ownership own) : DurationElement(e, own) {}
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
