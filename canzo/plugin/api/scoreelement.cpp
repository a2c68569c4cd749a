/*
 * Turns engine objects into QML wrappers and moves property values between the units of scripts
 * and those of the engine. wrap() picks the wrapper class from the runtime type, so QML sees the
 * members of a note or a measure even where the engine hands out a base pointer. get() and set()
 * mirror each other and both rest on spatium(), so a change to the unit rule in one needs its
 * counterpart in the other. Ownership decides whether the destructor deletes the object and
 * whether set() goes through undo.
 */
#include "plugin/api/scoreelement.h"

#include <QQmlEngine>

#include "plugin/api/chord.h"
#include "plugin/api/chordrest.h"
#include "plugin/api/fractionwrapper.h"
#include "plugin/api/measure.h"
#include "plugin/api/note.h"
#include "plugin/api/page.h"
#include "plugin/api/score.h"
#include "plugin/api/segment.h"
#include "plugin/api/tie.h"
#include "plugin/api/tuplet.h"
#include "plugin/api/wrap.h"
#include "plugin/api/qmllistaccess.h"
#include "mainwindow.h"
#include "plugin/qmlpluginengine.h"

#include "libcanzo/core/spatium.h"
#include "libcanzo/undo/undo.h"

namespace Cv {
namespace PluginAPI {

ScoreElement::ScoreElement(Cv::ScoreElement* e, Ownership own, QObject* parent)
    : QObject(parent), e(e), _ownership(own)
{
}

ScoreElement::~ScoreElement()
{
    // QML may collect a wrapper at any time after the script has dropped it. An object that is
    // handed to a score must be switched to SCORE_OWNED first, or it would be deleted here while
    // the score still uses it.
    if (_ownership == Ownership::PLUGIN_OWNED) {
        delete e;
    }
}

int ScoreElement::type() const
{
    return e ? int(e->type()) : 0;
}

QString ScoreElement::name() const
{
    return e ? QString::fromLatin1(e->name()) : QString();
}

QString ScoreElement::userName() const
{
    return e ? e->userName() : QString();
}

double ScoreElement::spatium() const
{
    // Without an object the factor is 1, which leaves lengths unscaled.
    if (!e) {
        return 1.0;
    }
    // Elements answer for themselves; other objects fall back on the style of their score.
    if (e->isElement()) {
        return static_cast<Cv::Element*>(e)->spatium();
    }
    return e->score()->style().value(Sid::spatium).toReal();
}

static bool isSpatiumPoint(PropertyValueType t)
{
    return t == PropertyValueType::POINT_SP || t == PropertyValueType::POINT_SP_MM;
}

QVariant ScoreElement::get(Pid pid) const
{
    if (!e) {
        return QVariant();
    }
    const QVariant val = e->getProperty(pid);
    switch (propertyType(pid)) {
    case PropertyValueType::SPATIUM: {
        if (val.canConvert<Cv::Spatium>()) {
            return val.value<Cv::Spatium>().val();
        }
        return 0.0;
    }
    case PropertyValueType::REAL_SP:
        // Engine lengths become multiples of the spatium: with a spatium of 5, a stored 12.5 reads
        // as 2.5, and set() turns 2.5 back into 12.5.
        return val.toReal() / spatium();
    case PropertyValueType::FRACTION: {
        // A value that holds no fraction reads as 0/1, so the script still gets a wrapper and not
        // null.
        const Fraction f = val.canConvert<Fraction>() ? val.value<Fraction>() : Fraction(0, 1);
        FractionWrapper* w = new FractionWrapper(f);
        QQmlEngine::setObjectOwnership(w, QQmlEngine::JavaScriptOwnership);
        return QVariant::fromValue(w);
    }
    default:
        if (isSpatiumPoint(propertyType(pid))) {
            return val.toPointF() / spatium();
        }
        return val;
    }
}

void ScoreElement::set(Pid pid, const QVariant& val)
{
    if (!e) {
        return;
    }
    QVariant v = val;
    switch (propertyType(pid)) {
    case PropertyValueType::SPATIUM:
        v = QVariant::fromValue(Cv::Spatium(val.toReal()));
        break;
    case PropertyValueType::REAL_SP:
        v = val.toReal() * spatium();
        break;
    case PropertyValueType::FRACTION: {
        QObject* obj = val.canConvert<QObject*>() ? val.value<QObject*>() : val.value<FractionWrapper*>();
        FractionWrapper* f = qobject_cast<FractionWrapper*>(obj);
        // Numbers, strings and null end here, before anything is written, so the property keeps
        // its value.
        if (!f) {
            qWarning("ScoreElement::set: trying to assign value of wrong type to fractional property");
            return;
        }
        v = QVariant::fromValue(f->fraction());
        break;
    }
    default:
        if (isSpatiumPoint(propertyType(pid))) {
            v = val.toPointF() * spatium();
        }
        break;
    }
    // A value set by a script no longer follows the style, so any flag other than NOSTYLE becomes
    // UNSTYLED; a property without a style stays NOSTYLE.
    const PropertyFlags flags
        = e->propertyFlags(pid) == PropertyFlags::NOSTYLE ? PropertyFlags::NOSTYLE : PropertyFlags::UNSTYLED;
    if (_ownership == Ownership::SCORE_OWNED) {
        e->undoChangeProperty(pid, v, flags);
    } else {
        // An object that the plugin still owns is in no score, so it is written directly without
        // an undo step; the flags then need a call of their own.
        e->setProperty(pid, v);
        e->setPropertyFlags(pid, flags);
    }
}

//---------------------------------------------------------
//   the wrappers of the tree
//---------------------------------------------------------

Element* Element::parent() const
{
    return wrap(element()->parent(), Ownership::SCORE_OWNED);
}

Measure* Score::firstMeasure() const
{
    return wrap<Measure>(score()->firstMeasure(), Ownership::SCORE_OWNED);
}

void Score::startCmd()
{
    QmlPluginEngine* engine = mainWindowPluginEngine();
    // Edits made inside a change handler are to join the existing command, so no new one is begun;
    // a stack that is already active is left as it is.
    if (engine && engine->inScoreChangeActionHandler()) {
        UndoStack* stack = score()->undoStack();
        if (!stack->active()) {
            stack->reopen();
        }
        return;
    }
    score()->startCmd();
}

Element* wrap(Cv::Element* e, Ownership own)
{
    if (!e) {
        return nullptr;
    }
    Element* w = nullptr;
    switch (e->type()) {
    case ElementType::NOTE:
        w = new Note(static_cast<Cv::Note*>(e), own);
        break;
    case ElementType::TUPLET:
        return wrap<Tuplet>(static_cast<Cv::Tuplet*>(e), own);
    case ElementType::MEASURE:
        w = new Measure(static_cast<Cv::Measure*>(e), own);
        break;
    case ElementType::PAGE:
        w = new Page(static_cast<Cv::Page*>(e), own);
        break;
    case ElementType::SEGMENT:
        w = new Segment(static_cast<Cv::Segment*>(e), own);
        break;
    case ElementType::CHORD:
        w = new Chord(static_cast<Cv::Chord*>(e), own);
        break;
    default:
        if (e->isChordRest()) {
            w = new ChordRest(static_cast<Cv::ChordRest*>(e), own);
        } else {
            w = new Element(e, own);
        }
        break;
    }
    QQmlEngine::setObjectOwnership(w, QQmlEngine::JavaScriptOwnership);
    return w;
}

ScoreElement* wrap(Cv::ScoreElement* se, Ownership own)
{
    if (!se) {
        return nullptr;
    }
    // Elements go to the overload above, which finds their exact class. The cast selects that
    // overload; without it this function would call itself without end.
    if (se->isElement()) {
        return wrap(static_cast<Cv::Element*>(se), own);
    }
    if (se->type() == ElementType::SCORE) {
        return wrap<Score>(static_cast<Cv::Score*>(se), own);
    }
    ScoreElement* w = new ScoreElement(se, own);
    QQmlEngine::setObjectOwnership(w, QQmlEngine::JavaScriptOwnership);
    return w;
}

Tie* tieWrap(Cv::Tie* tie)
{
    return wrap<Tie>(tie, Ownership::SCORE_OWNED);
}

}  // namespace PluginAPI
}  // namespace Cv
