#ifndef CV_PLUGINAPI_CHORDREST_H
#define CV_PLUGINAPI_CHORDREST_H

#include <QQmlListProperty>

#include "plugin/api/durationelement.h"

#include "libcanzo/notes/chordrest.h"

namespace Cv {
namespace PluginAPI {

// A chord or a rest.
class ChordRest : public DurationElement
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Element> lyrics READ lyrics)
    Q_PROPERTY(Cv::PluginAPI::Element* beam READ beam)

public:
    ChordRest(Cv::ChordRest* e, Ownership own) : DurationElement(e, own) {}

    Cv::ChordRest* chordRest() const { return static_cast<Cv::ChordRest*>(e); }
    QQmlListProperty<Element> lyrics();
    Element* beam() const;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
