#include "debugger.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "barlineview.h"
#include "boxview.h"
#include "bracketview.h"
#include "clefview.h"
#include "element.h"
#include "elementview.h"
#include "keysigview.h"
#include "measureview.h"
#include "segmentview.h"
#include "showpagewidget.h"
#include "systemview.h"
#include "timesigview.h"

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
