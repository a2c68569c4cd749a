#include "debugger.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "accidentalview.h"
#include "articulationview.h"
#include "barlineview.h"
#include "beamview.h"
#include "boxview.h"
#include "bracketview.h"
#include "chorddebug.h"
#include "clefview.h"
#include "dynamicview.h"
#include "element.h"
#include "elementview.h"
#include "harmonyview.h"
#include "keysigview.h"
#include "lyricsview.h"
#include "measureview.h"
#include "restview.h"
#include "segmentview.h"
#include "shownotewidget.h"
#include "showpagewidget.h"
#include "stemview.h"
#include "systemview.h"
#include "textview.h"
#include "timesigview.h"
#include "tremoloview.h"
#include "tupletview.h"

namespace Cv {

namespace debuggerviews {

ShowElementBase* makeView(ElementType t)
{
    switch (t) {
    case ElementType::PAGE:
        return new ShowPageWidget;
    case ElementType::SYSTEM:
        return new SystemView;
    case ElementType::MEASURE:
        return new MeasureView;
    case ElementType::SEGMENT:
        return new SegmentView;
    case ElementType::HBOX:
    case ElementType::VBOX:
    case ElementType::TBOX:
    case ElementType::FBOX:
        return new BoxView;
    case ElementType::BRACKET:
        return new BracketView;
    case ElementType::BAR_LINE:
        return new BarLineView;
    case ElementType::CLEF:
        return new ClefView;
    case ElementType::KEY_SIG:
        return new KeySigView;
    case ElementType::TIME_SIG:
        return new TimeSigView;
    case ElementType::CHORD:
        return new ChordDebug;
    case ElementType::REST:
        return new RestView;
    case ElementType::NOTE:
        return new ShowNoteWidget;
    case ElementType::STEM:
        return new StemView;
    case ElementType::ACCIDENTAL:
        return new AccidentalView;
    case ElementType::TEXT:
    case ElementType::MEASURE_NUMBER:
    case ElementType::MMREST_RANGE:
    case ElementType::INSTRUMENT_NAME:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::FINGERING:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::REHEARSAL_MARK:
        return new TextView;
    case ElementType::DYNAMIC:
        return new DynamicView;
    case ElementType::HARMONY:
        return new HarmonyView;
    case ElementType::LYRICS:
        return new LyricsView;
    case ElementType::ARTICULATION:
        return new ArticulationView;
    case ElementType::BEAM:
        return new BeamView;
    case ElementType::TUPLET:
        return new TupletView;
    case ElementType::TREMOLO:
        return new TremoloView;
    default:
        return new ElementView;
    }
}

}  // namespace debuggerviews

Debugger::Debugger(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("debugger");
    auto layout = new QHBoxLayout(this);
    _stack = new QStackedWidget(this);
    _stack->setObjectName("stack");
    layout->addWidget(_stack);
}

ShowElementBase* Debugger::elementView(ElementType t) const
{
    const int i = int(t);
    return i >= 0 && i < int(_views.size()) ? _views[size_t(i)] : nullptr;
}

void Debugger::setElement(Element* e)
{
    // a jump without a target shows nothing
    if (!e || !e->score()) {
        return;
    }
    _element = e;
    const size_t i = size_t(e->type());
    if (i >= _views.size()) {
        return;
    }
    ShowElementBase* view = _views[i];
    if (!view) {
        view = debuggerviews::makeView(e->type());
        _stack->addWidget(view);
        connect(view, &ShowElementBase::elementChanged, this, &Debugger::setElement);
        _views[i] = view;
    }
    setWindowTitle("Debugger: " + QString::fromLatin1(e->name()));
    view->setElement(e);
    _stack->setCurrentWidget(view);
}

}  // namespace Cv
