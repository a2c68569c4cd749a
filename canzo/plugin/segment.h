#ifndef CV_PLUGINAPI_SEGMENT_H
#define CV_PLUGINAPI_SEGMENT_H

#include "plugin/element.h"

#include "libcanzo/segment.h"

namespace Cv {
namespace PluginAPI {

// A segment of a measure.
class Segment : public Element
{
    Q_OBJECT

public:
    Segment(Cv::Segment* e, Ownership own) : Element(e, own) {}
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
