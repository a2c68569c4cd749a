/*
 * Exposes a segment's neighbours, annotations and position to QML as read-only properties. The
 * wrapper adds no data to the pointer inherited from its base, so each read reflects the engine's
 * present state.
 */
#ifndef CV_PLUGINAPI_SEGMENT_H
#define CV_PLUGINAPI_SEGMENT_H

#include <QQmlListProperty>

#include "plugin/api/element.h"

#include "libcanzo/model/segment.h"

namespace Cv {
namespace PluginAPI {

// A segment of a measure.
class Segment : public Element
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Element> annotations READ annotations)
    Q_PROPERTY(Cv::PluginAPI::Segment* nextInMeasure READ nextInMeasure)
    Q_PROPERTY(Cv::PluginAPI::Segment* next READ next)
    Q_PROPERTY(Cv::PluginAPI::Segment* prevInMeasure READ prevInMeasure)
    Q_PROPERTY(Cv::PluginAPI::Segment* prev READ prev)
    Q_PROPERTY(int segmentType READ segmentType)
    Q_PROPERTY(int tick READ tick)

public:
    Segment(Cv::Segment* e, Ownership own) : Element(e, own) {}

    // The cast holds because the constructor takes nothing but a Cv::Segment.
    Cv::Segment* segment() const { return static_cast<Cv::Segment*>(e); }
    QQmlListProperty<Element> annotations();
    Segment* nextInMeasure() const;
    Segment* next() const;
    Segment* prevInMeasure() const;
    Segment* prev() const;
    // A plain int, for comparison with the values of the root object's Segment enumeration.
    int segmentType() const { return int(segment()->segmentType()); }
    // Converts the engine's time to a whole number of ticks, the unit that
    // Selection::selectRange() takes.
    int tick() const { return segment()->tick().ticks(); }

    Q_INVOKABLE Cv::PluginAPI::Element* elementAt(int track);
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
