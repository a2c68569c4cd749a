/*
 * Adds navigation to the general element wrapper: from a measure a script reaches its first and
 * last segment, its neighbours and its elements. The properties are read-only, and the inherited
 * ones of Element stay available.
 */
#ifndef CV_PLUGINAPI_MEASURE_H
#define CV_PLUGINAPI_MEASURE_H

#include <QQmlListProperty>

#include "plugin/api/element.h"

#include "libcanzo/model/measure.h"

namespace Cv {
namespace PluginAPI {

// Named just as a pointer type here, so the full class is not needed.
class Segment;

// A measure.
class Measure : public Element
{
    Q_OBJECT
    Q_PROPERTY(Cv::PluginAPI::Segment* firstSegment READ firstSegment)
    Q_PROPERTY(Cv::PluginAPI::Segment* lastSegment READ lastSegment)
    Q_PROPERTY(Cv::PluginAPI::Measure* nextMeasure READ nextMeasure)
    Q_PROPERTY(Cv::PluginAPI::Measure* nextMeasureMM READ nextMeasureMM)
    Q_PROPERTY(Cv::PluginAPI::Measure* prevMeasure READ prevMeasure)
    Q_PROPERTY(Cv::PluginAPI::Measure* prevMeasureMM READ prevMeasureMM)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Element> elements READ elements)

public:
    // Accepts nothing but a Cv::Measure, which is what makes the unchecked cast in measure()
    // valid; keep the two types in step.
    Measure(Cv::Measure* e, Ownership own) : Element(e, own) {}

    // Reads the same stored pointer as element(), under its narrower type.
    Cv::Measure* measure() const { return static_cast<Cv::Measure*>(e); }
    Segment* firstSegment() const;
    Segment* lastSegment() const;
    Measure* nextMeasure() const;
    Measure* nextMeasureMM() const;
    Measure* prevMeasure() const;
    Measure* prevMeasureMM() const;
    QQmlListProperty<Element> elements();
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
