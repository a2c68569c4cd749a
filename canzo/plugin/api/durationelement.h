#ifndef CV_PLUGINAPI_DURATIONELEMENT_H
#define CV_PLUGINAPI_DURATIONELEMENT_H

#include "plugin/api/element.h"

#include "libcanzo/notes/durationelement.h"

namespace Cv {
namespace PluginAPI {

class FractionWrapper;
class Tuplet;

// A chord, rest or tuplet.
class DurationElement : public Element
{
    Q_OBJECT
    Q_PROPERTY(QVariant duration READ duration)
    Q_PROPERTY(Cv::PluginAPI::FractionWrapper* globalDuration READ globalDuration)
    Q_PROPERTY(Cv::PluginAPI::FractionWrapper* actualDuration READ actualDuration)
    Q_PROPERTY(Cv::PluginAPI::Tuplet* tuplet READ tuplet)

public:
    DurationElement(Cv::DurationElement* e, Ownership own) : Element(e, own) {}

    Cv::DurationElement* durationElement() const { return static_cast<Cv::DurationElement*>(e); }
    QVariant duration() const { return get(Pid::DURATION); }
    FractionWrapper* globalDuration() const;
    FractionWrapper* actualDuration() const;
    Tuplet* tuplet() const;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
