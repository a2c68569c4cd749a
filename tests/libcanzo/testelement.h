/*
 * Gives element tests a concrete Element whose type, tick and properties the test can set freely,
 * and a fixture that owns a new MasterScore for each test. Six property ids live in the element's
 * own fields; other ids go on to Element. The style table ties some of these ids to style
 * settings, and one of them, the offset, is resolved by placement at lookup time. Counting
 * recorded commands works only between begin() and end(), on the score's undo stack.
 */
#ifndef CV_TEST_TESTELEMENT_H
#define CV_TEST_TESTELEMENT_H

// A small element class with styled properties of every unit kind, and a
// fixture with a master score, for the tests of the element base classes.

#include <gtest/gtest.h>

#include <QPointF>

#include "core/canzo.h"
#include "model/element.h"
#include "model/masterscore.h"
#include "core/property.h"
#include "undo/undo.h"

namespace CvTest {

using namespace Cv;

class TestElement : public Element
{
public:
    // The style of this class: offset and placement, a min distance, a length, a
    // font style and a point in staff spaces.
    static const ElementStyle& testStyle()
    {
        // One shared object: getPropertyStyle() compares its address, so it must be returned by
        // reference.
        static const ElementStyle style {
            { Sid::dynamicsPlacement, Pid::PLACEMENT },
            { Sid::dynamicsPosBelow, Pid::OFFSET },
            { Sid::dynamicsMinDistance, Pid::MIN_DISTANCE },
            { Sid::hairpinLineWidth, Pid::LINE_WIDTH },
            { Sid::hairpinFontStyle, Pid::FONT_STYLE },
            { Sid::pedalPosAbove, Pid::BEGIN_TEXT_OFFSET },
        };
        return style;
    }

    explicit TestElement(Score* s, ElementType t = ElementType::STAFF_TEXT, bool styled = false)
        : Element(s), _type(t)
    {
        // The fields already hold their defaults here, so values the style writes to them are not
        // overwritten afterwards.
        if (styled) {
            initElementStyle(&testStyle());
        }
    }

    ElementType type() const override { return _type; }
    Element* clone() const override { return new TestElement(*this); }

    // the offset's style follows the placement
    Sid getPropertyStyle(Pid id) const override
    {
        // The table can name only one offset style, the one for below; an element placed above
        // gets dynamicsPosAbove instead.
        if (id == Pid::OFFSET && styledProperties() == &testStyle()) {
            return placeAbove() ? Sid::dynamicsPosAbove : Sid::dynamicsPosBelow;
        }
        return Element::getPropertyStyle(id);
    }

    // A separate flag is needed because zero is a valid tick and cannot mean "not set".
    Fraction tick() const override { return _hasTick ? _tick : Element::tick(); }
    void setTick(const Fraction& f) { _tick = f; _hasTick = true; }

    QVariant getProperty(Pid id) const override
    {
        switch (id) {
        case Pid::PITCH: return _pitch;
        case Pid::LINE_WIDTH: return _lineWidth;
        case Pid::FONT_STYLE: return _fontStyle;
        case Pid::BEGIN_TEXT_OFFSET: return _beginTextOffset;
        // Fraction and Tid are not built-in QVariant types, so they are wrapped here and must be
        // unwrapped as the same type.
        case Pid::TIMESIG: return QVariant::fromValue(_timesig);
        case Pid::TEXT_STYLE: return QVariant::fromValue(_tid);
        default: return Element::getProperty(id);
        }
    }
    bool setProperty(Pid id, const QVariant& v) override
    {
        switch (id) {
        // A value that does not convert still counts as set: the text "abc" stores 0 and returns
        // true.
        case Pid::PITCH: _pitch = v.toInt(); return true;
        case Pid::LINE_WIDTH: _lineWidth = v.toDouble(); return true;
        case Pid::FONT_STYLE: _fontStyle = v.toInt(); return true;
        case Pid::BEGIN_TEXT_OFFSET: _beginTextOffset = v.toPointF(); return true;
        case Pid::TIMESIG: _timesig = v.value<Fraction>(); return true;
        case Pid::TEXT_STYLE: _tid = v.value<Tid>(); return true;
        default: return Element::setProperty(id, v);
        }
    }

private:
    ElementType _type;
    Fraction _tick;
    bool _hasTick = false;
    int _pitch = 60;
    double _lineWidth = 0.0;
    int _fontStyle = 0;
    QPointF _beginTextOffset;
    Fraction _timesig { 4, 4 };
    Tid _tid = Tid::DEFAULT;
};

class ElementTestBase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
        registerPropertyTypes();
    }

    void SetUp() override { score.reset(new MasterScore); }

    // The commands recorded in the open macro.
    int recorded() const
    {
        UndoMacro* m = score->undoStack()->current();
        // -1 means that no macro is open, 0 that one is open with nothing recorded.
        return m ? m->childCount() : -1;
    }
    void begin() { score->undoStack()->beginMacro(score.get()); }
    void end() { score->undoStack()->endMacro(false); }

    double spatium() const { return score->spatium(); }

    // Destroyed after the members of a derived fixture, so elements held there go before their
    // score.
    std::unique_ptr<MasterScore> score;
};

}  // namespace CvTest

#endif
