/*
 * Base wrapper for score elements in QML, adding the parent to what ScoreElement offers.
 */
#ifndef CV_PLUGINAPI_ELEMENT_H
#define CV_PLUGINAPI_ELEMENT_H

#include "plugin/scoreelement.h"

#include "libcanzo/element.h"

namespace Cv {
namespace PluginAPI {

// A score element.
class Element : public ScoreElement
{
    Q_OBJECT
    Q_PROPERTY(Cv::PluginAPI::Element* parent READ parent)

public:
    Element(Cv::Element* e, Ownership own) : ScoreElement(e, own) {}

    // Derived wrappers cast the same pointer e further down to their own engine type.
    Cv::Element* element() const { return static_cast<Cv::Element*>(e); }
    Element* parent() const;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
