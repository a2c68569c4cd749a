#ifndef CV_PLUGINAPI_CHORDREST_H
#define CV_PLUGINAPI_CHORDREST_H

#include "plugin/durationelement.h"

#include "libcanzo/chordrest.h"

namespace Cv {
namespace PluginAPI {

// A chord or a rest.
class ChordRest : public DurationElement
{
    Q_OBJECT

public:
    ChordRest(Cv::ChordRest* e, Ownership own) : DurationElement(e, own) {}
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
