/*
 * Wraps an engine measure for QML, adding no properties of its own to those of Element.
 */
#ifndef CV_PLUGINAPI_MEASURE_H
#define CV_PLUGINAPI_MEASURE_H

#include "plugin/element.h"

#include "libcanzo/measure.h"

namespace Cv {
namespace PluginAPI {

// A measure.
class Measure : public Element
{
    Q_OBJECT

public:
    Measure(Cv::Measure* e, Ownership own) : Element(e, own) {}
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
