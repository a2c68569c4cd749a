/*
 * Lets a script walk from segment to segment and from measure to measure, and reach the elements
 * they hold. Each step asks the engine for the neighbour and wraps it as SCORE_OWNED. Two visits
 * to one segment give two wrappers, which a script compares with is(). The annotation and element
 * lists are views of the engine's own vectors.
 */
#include "plugin/api/measure.h"
#include "plugin/api/page.h"
#include "plugin/api/qmllistaccess.h"
#include "plugin/api/segment.h"
#include "plugin/api/wrap.h"

namespace Cv {
namespace PluginAPI {

namespace {

// Has the one-argument form that QmlListAccess expects; a null entry comes back as null.
Element* wrapOwned(Cv::Element* e)
{
    return wrap(e, Ownership::SCORE_OWNED);
}

Segment* wrapSegment(Cv::Segment* s)
{
    return wrap<Segment>(s, Ownership::SCORE_OWNED);
}

Measure* wrapMeasure(Cv::Measure* m)
{
    return wrap<Measure>(m, Ownership::SCORE_OWNED);
}

}  // namespace

//---------------------------------------------------------
//   Segment
//---------------------------------------------------------

QQmlListProperty<Element> Segment::annotations()
{
    // The cast removes the const that the list's container pointer cannot carry; the list
    // functions read the size and the items and write nothing.
    auto& l = const_cast<std::vector<Cv::Element*>&>(segment()->annotations());
    return QmlListAccess<Element, std::vector<Cv::Element*>, &wrapOwned>::list(this, &l);
}

Segment* Segment::nextInMeasure() const
{
    return wrapSegment(segment()->next());
}

Segment* Segment::next() const
{
    // The names are shifted against the engine's: next here is next1() there, while the engine's
    // next() serves nextInMeasure. The prev pair follows the same pattern.
    return wrapSegment(segment()->next1());
}

Segment* Segment::prevInMeasure() const
{
    return wrapSegment(segment()->prev());
}

Segment* Segment::prev() const
{
    return wrapSegment(segment()->prev1());
}

Element* Segment::elementAt(int track)
{
    // the segment's own lookup refuses tracks outside its slots
    return wrapOwned(segment()->element(track));
}

//---------------------------------------------------------
//   Measure
//---------------------------------------------------------

Segment* Measure::firstSegment() const
{
    return wrapSegment(measure()->segments().first(MFlag::ENABLED));
}

Segment* Measure::lastSegment() const
{
    return wrapSegment(measure()->segments().last());
}

Measure* Measure::nextMeasure() const
{
    return wrapMeasure(measure()->nextMeasure());
}

Measure* Measure::nextMeasureMM() const
{
    return wrapMeasure(measure()->nextMeasureMM());
}

Measure* Measure::prevMeasure() const
{
    return wrapMeasure(measure()->prevMeasure());
}

Measure* Measure::prevMeasureMM() const
{
    return wrapMeasure(measure()->prevMeasureMM());
}

QQmlListProperty<Element> Measure::elements()
{
    auto& l = const_cast<std::vector<Cv::Element*>&>(measure()->el());
    // The list points at the measure's own vector, not at a copy, so it must not be used after the
    // measure is gone.
    return QmlListAccess<Element, std::vector<Cv::Element*>, &wrapOwned>::list(this, &l);
}

}  // namespace PluginAPI
}  // namespace Cv
