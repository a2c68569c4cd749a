/*
 * Answers a script's questions about a score and adds parts and texts to it, by passing each call
 * to the engine score behind the wrapper. Measures, segments, parts and staves come back as
 * SCORE_OWNED, so discarding a wrapper leaves the score's object in place. The part and staff
 * lists are views of the engine's own containers, whose items are wrapped on access. Both ways of
 * appending a part meet in one method that replaces an unknown instrument by a default template.
 */
#include "plugin/api/score.h"

#include <QQmlEngine>

#include "plugin/api/cursor.h"
#include "plugin/api/cvstyle.h"
#include "plugin/api/measure.h"
#include "plugin/api/part.h"
#include "plugin/api/qmllistaccess.h"
#include "plugin/api/segment.h"
#include "plugin/api/selection.h"
#include "plugin/api/staff.h"
#include "plugin/api/wrap.h"

#include "libcanzo/instruments/channel.h"
#include "libcanzo/instruments/instrumenttemplate.h"
#include "libcanzo/model/measure.h"
#include "libcanzo/model/part.h"
#include "libcanzo/model/staff.h"
#include "libcanzo/text/text.h"

namespace Cv {
namespace PluginAPI {

namespace {
// QmlListAccess takes a function of one argument, so this fixes the ownership that wrap() also
// needs.
Staff* wrapScoreStaff(Cv::Staff* s)
{
    return wrap<Staff>(s, Ownership::SCORE_OWNED);
}

Part* wrapScorePart(Cv::Part* p)
{
    return wrap<Part>(p, Ownership::SCORE_OWNED);
}

// One template for the whole program, for ids that no template has.
InstrumentTemplate* defaultTemplate()
{
    static InstrumentTemplate defaultInstrument;
    // The static object outlives the call, so the channel is added at the first call only; later
    // calls find the list filled and return the same pointer.
    if (defaultInstrument.channel.empty()) {
        Cv::Channel a;
        a.setChorus(0);
        a.setReverb(0);
        a.setName(Cv::Channel::DEFAULT_NAME);
        a.setBank(0);
        a.setVolume(90);
        a.setPan(0);
        defaultInstrument.channel.push_back(a);
    }
    return &defaultInstrument;
}
}  // namespace

Measure* Score::firstMeasureMM() const
{
    return wrap<Measure>(score()->firstMeasureMM(), Ownership::SCORE_OWNED);
}

Measure* Score::lastMeasure() const
{
    return wrap<Measure>(score()->lastMeasure(), Ownership::SCORE_OWNED);
}

Measure* Score::lastMeasureMM() const
{
    return wrap<Measure>(score()->lastMeasureMM(), Ownership::SCORE_OWNED);
}

Segment* Score::lastSegment() const
{
    return wrap<Segment>(score()->lastSegment(), Ownership::SCORE_OWNED);
}

Segment* Score::firstSegment()
{
    return wrap<Segment>(score()->firstSegment(SegmentType::All), Ownership::SCORE_OWNED);
}

QQmlListProperty<Part> Score::parts()
{
    return QmlListAccess<Part, QList<Cv::Part*>, &wrapScorePart>::list(this, &score()->parts());
}

QQmlListProperty<Staff> Score::staves()
{
    return QmlListAccess<Staff, QList<Cv::Staff*>, &wrapScoreStaff>::list(this, &score()->staves());
}

Selection* Score::selection() const
{
    return selectionWrap(&score()->selection());
}

CvStyle* Score::style() const
{
    return wrap(&score()->style(), score());
}

void Score::setPageNumberOffset(int v)
{
    score()->undoChangePageNumberOffset(v);
}

Cursor* Score::newCursor()
{
    Cursor* c = new Cursor(score());
    // The cursor is given no parent, so this lets the QML garbage collector delete it once the
    // script has dropped it.
    QQmlEngine::setObjectOwnership(c, QQmlEngine::JavaScriptOwnership);
    return c;
}

InstrumentTemplate* Score::instrTemplateFromName(const QString& name)
{
    InstrumentTemplate* t = searchTemplate(name);
    if (!t) {
        qWarning("<%s> not found", qPrintable(name));
        t = defaultTemplate();
    }
    return t;
}

void Score::appendPartFrom(InstrumentTemplate* t, const QString& id)
{
    // A null template is replaced, so a part is appended even for an unknown id; the id itself
    // serves the warning alone.
    if (!t) {
        qWarning("appendPart: <%s> not found", qPrintable(id));
        t = defaultTemplate();
    }
    score()->appendPart(t);
}

void Score::appendPart(const QString& instrumentId)
{
    appendPartFrom(searchTemplate(instrumentId), instrumentId);
}

void Score::appendPartByMusicXmlId(const QString& instrumentMusicXmlId)
{
    appendPartFrom(searchTemplateForMusicXmlId(instrumentMusicXmlId), instrumentMusicXmlId);
}

void Score::addText(const QString& type, const QString& txt)
{
    MeasureBase* frame = score()->first();
    if (!frame || frame->type() != ElementType::VBOX) {
        score()->insertMeasure(ElementType::VBOX, frame);
        // After the insertion frame still points at the old first measure, or is null if the score
        // was empty, so the first one is read again.
        frame = score()->first();
    }
    // A type that matches no branch keeps DEFAULT: "lyricist" gives POET, but "poet" gives
    // DEFAULT.
    Tid tid = Tid::DEFAULT;
    if (type == "title") {
        tid = Tid::TITLE;
    } else if (type == "subtitle") {
        tid = Tid::SUBTITLE;
    } else if (type == "composer") {
        tid = Tid::COMPOSER;
    } else if (type == "lyricist") {
        tid = Tid::POET;
    }
    Text* text = new Text(score(), tid);
    // The parent is set before the text is added, so undoAddElement() receives a text that already
    // knows its frame.
    text->setParent(frame);
    text->setXmlText(txt);
    score()->undoAddElement(text);
}

}  // namespace PluginAPI
}  // namespace Cv
