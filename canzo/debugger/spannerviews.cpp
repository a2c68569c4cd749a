// The debugger's views of spanners, lines and their segments: they show the
// element's values and jump to its segments, its start and end elements or
// its spanner; none changes the score.

#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVariant>

#include "core/canzo.h"
#include "debugforms.h"
#include "edit/editdata.h"
#include "spanners/hairpin.h"
#include "hairpinview.h"
#include "linesegmentview.h"
#include "ottavaview.h"
#include "spanners/sline.h"
#include "spanners/slurtie.h"
#include "slurtieview.h"
#include "slursegmentview.h"
#include "spanners/spanner.h"
#include "spannerview.h"
#include "textlinesegmentview.h"
#include "textlineview.h"
#include "spanners/tie.h"
#include "tiesegmentview.h"
#include "tieview.h"
#include "voltasegmentview.h"
#include "voltaview.h"

namespace Cv {

namespace {

// The length in whole ticks, rounded to the nearest, halves away from zero.
qint64 roundedTicks(const Fraction& f)
{
    // The fraction is multiplied by 4 * division, so 1/4 gives exactly one division. Working in 64
    // bits leaves room for products that would not fit an int.
    const qint64 n = f.numerator();
    const qint64 d = f.denominator();
    // A zero denominator yields 0 and never reaches the division below.
    if (d == 0) {
        return 0;
    }
    // Integer division cuts toward zero, so half the denominator is added first: a product of 20
    // over 8 becomes (20 + 4) / 8 = 3, where the exact value is 2.5. This works on the magnitude,
    // and the sign of the numerator is put back afterwards, so the negative case gives -3.
    const qint64 t = (std::llabs(n) * 4 * Canzo::division + d / 2) / d;
    return n < 0 ? -t : t;
}

int clampedInt(qint64 v)
{
    // Without the clamp, the cast would turn a value beyond the int range into an unrelated
    // number. The limits are symmetric, so the lowest result is -2147483647.
    return int(qBound<qint64>(-2147483647, v, 2147483647));
}

// The spanner form: the segments listed by their type names, or by their
// addresses when byAddress is set.
void fillSpannerForm(SpannerBaseForm& f, const Spanner* sp, bool byAddress)
{
    f.tickZ->setValue(sp->tick().numerator());
    f.tickN->setValue(sp->tick().denominator());
    // The start tick is shown as its raw fraction, but the length goes through rounding and then
    // clamping, in that order, since the spin box takes an int.
    f.ticks->setValue(clampedInt(roundedTicks(sp->ticks())));
    f.anchor->setCurrentIndex(int(sp->anchor()));
    f.track2->setValue(sp->track2());
    // Clearing deletes the items of the spanner shown before; without it the lists would add up
    // and old items would keep pointers to its segments.
    f.segments->clear();
    for (SpannerSegment* ss : sp->spannerSegments()) {
        auto item = new QTreeWidgetItem;
        item->setText(0, byAddress ? DebugForm::address(ss, 8) : QString::fromLatin1(ss->name()));
        // The pointer is stored as void* in column 0 under UserRole, exactly where gotoElement
        // reads it on a click. Changing the type, column or role on one side breaks the jump.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(ss));
        f.segments->addTopLevelItem(item);
    }
    // A button without a target is disabled, so a click does not emit a null element.
    f.startElement->setEnabled(sp->startElement() != nullptr);
    f.endElement->setEnabled(sp->endElement() != nullptr);
}

// Shared by the text line and volta views. It needs both forms, which is why HairpinView, having
// no text line form, sets the diagonal box itself.
void fillLineForms(SLineBaseForm& lb, TextLineBaseForm& tlb, const SLine* l)
{
    tlb.lineWidth->setValue(l->lineWidth());
    lb.diagonal->setChecked(l->diagonal());
}

// Shared by the three views of line segments; the type's number serves as the index into the
// form's list.
void fillLineSegmentForm(LineSegmentBaseForm& f, const SpannerSegment* s)
{
    f.segmentType->setCurrentIndex(int(s->spannerSegmentType()));
    const QPointF p2 = s->pos2();
    f.pos2x->setValue(p2.x());
    f.pos2y->setValue(p2.y());
    f.offset2x->setValue(s->offset2().x());
    f.offset2y->setValue(s->offset2().y());
}

// Rows UP1 to UP4 show grips 0, 2, 4 and 1.
void fillGrips(QDoubleSpinBox* (&grips)[4][4], const SlurTieSegment* s)
{
    // The array translates a row into a grip, with the two end points outside and the control
    // points between them. Using the row number as the grip would put the end point in the second
    // row.
    const Grip rows[] = { Grip::START, Grip::CONTROL1, Grip::CONTROL2, Grip::END };
    for (int r = 0; r < 4; ++r) {
        // Columns 0 and 1 take the position and columns 2 and 3 the offset, to match the headings
        // made in setUpGrips.
        const UP& up = s->ups(rows[r]);
        grips[r][0]->setValue(up.p.x());
        grips[r][1]->setValue(up.p.y());
        grips[r][2]->setValue(up.off.x());
        grips[r][3]->setValue(up.off.y());
    }
}

// The element must be a spanner segment, as the cast is unchecked. Null gives null, so the jump
// slots built on this emit a null element when nothing is shown, unlike startClicked and
// endClicked, which then stay silent.
Spanner* spannerOf(Element* e)
{
    return e ? static_cast<SpannerSegment*>(e)->spanner() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// spanners
// ---------------------------------------------------------------------------

SpannerView::SpannerView()
{
    sb.setupUi(addWidget());
    // gotoElement has overloads for list and tree items, so the tree version is named here. The
    // signal's column argument is dropped.
    connect(sb.segments, &QTreeWidget::itemClicked, this, QOverload<QTreeWidgetItem*>::of(&SpannerView::gotoElement));
    connect(sb.startElement, &QPushButton::clicked, this, &SpannerView::startClicked);
    connect(sb.endElement, &QPushButton::clicked, this, &SpannerView::endClicked);
}

// The segments are listed by type name, as the last argument is false. Views derived from this one
// call it first and then fill just their own forms.
void SpannerView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    fillSpannerForm(sb, static_cast<Spanner*>(e), false);
}

void SpannerView::startClicked()
{
    // The test covers a click after forgetElement, when the button may still be enabled from the
    // last fill.
    if (element) {
        emit elementChanged(static_cast<Spanner*>(element)->startElement());
    }
}

void SpannerView::endClicked()
{
    if (element) {
        emit elementChanged(static_cast<Spanner*>(element)->endElement());
    }
}

// SpannerView's constructor has already run, so these forms follow the common form and the spanner
// form.
HairpinView::HairpinView()
{
    lb.setupUi(addWidget());
    hb.setupUi(addWidget());
}

void HairpinView::setElement(Element* e)
{
    SpannerView::setElement(e);
    const Hairpin* h = static_cast<Hairpin*>(e);
    lb.diagonal->setChecked(h->diagonal());
    hb.veloChange->setValue(h->veloChange());
}

SlurTieView::SlurTieView()
{
    stb.setupUi(addWidget());
}

// SpannerView fills the common and the spanner form first; the cast then needs the same element to
// be a SlurTie.
void SlurTieView::setElement(Element* e)
{
    SpannerView::setElement(e);
    const SlurTie* s = static_cast<SlurTie*>(e);
    stb.upFlag->setChecked(s->up());
    stb.direction->setCurrentIndex(int(s->slurDirection()));
}

TieView::TieView()
{
    // The inherited start and end buttons stay connected to the slots of SpannerView; these two
    // are additional and use the slots of this class.
    tb.setupUi(addWidget());
    connect(tb.startNote, &QPushButton::clicked, this, &TieView::startClicked);
    connect(tb.endNote, &QPushButton::clicked, this, &TieView::endClicked);
}

// Adds nothing of its own, because the tie form has no values to fill.
void TieView::setElement(Element* e)
{
    SlurTieView::setElement(e);
}

void TieView::startClicked()
{
    if (element) {
        emit elementChanged(static_cast<Tie*>(element)->startElement());
    }
}

void TieView::endClicked()
{
    if (element) {
        emit elementChanged(static_cast<Tie*>(element)->endElement());
    }
}

TextLineView::TextLineView()
{
    // The line form is added before the text line form, and this order of calls is the order on
    // screen.
    lb.setupUi(addWidget());
    tlb.setupUi(addWidget());
    connect(tlb.beginText, &QPushButton::clicked, this, &TextLineView::beginTextClicked);
    connect(tlb.continueText, &QPushButton::clicked, this, &TextLineView::continueTextClicked);
    connect(tlb.endText, &QPushButton::clicked, this, &TextLineView::endTextClicked);
}

// The element must be an SLine, which serves as a spanner for the base call and as a line here.
void TextLineView::setElement(Element* e)
{
    SpannerView::setElement(e);
    fillLineForms(lb, tlb, static_cast<SLine*>(e));
}

void TextLineView::beginTextClicked() {}

void TextLineView::continueTextClicked() {}

void TextLineView::endTextClicked() {}

OttavaView::OttavaView() = default;

void OttavaView::setElement(Element* e)
{
    TextLineView::setElement(e);
}

VoltaView::VoltaView()
{
    // The three forms and their connections are set up here, in the same order in which
    // TextLineView stacks them. The forms must exist before the connections, since the button
    // pointers are set by setupUi.
    sb.setupUi(addWidget());
    lb.setupUi(addWidget());
    tlb.setupUi(addWidget());
    connect(sb.segments, &QTreeWidget::itemClicked, this, QOverload<QTreeWidgetItem*>::of(&VoltaView::gotoElement));
    connect(sb.startElement, &QPushButton::clicked, this, &VoltaView::startClicked);
    connect(sb.endElement, &QPushButton::clicked, this, &VoltaView::endClicked);
    connect(tlb.beginText, &QPushButton::clicked, this, &VoltaView::beginTextClicked);
    connect(tlb.continueText, &QPushButton::clicked, this, &VoltaView::continueTextClicked);
    connect(tlb.endText, &QPushButton::clicked, this, &VoltaView::endTextClicked);
}

void VoltaView::setElement(Element* e)
{
    // Calls the common base directly and then fills the spanner and line forms itself, as the
    // shared call in SpannerView would list the segments by name.
    ShowElementBase::setElement(e);
    const SLine* l = static_cast<SLine*>(e);
    fillLineForms(lb, tlb, l);
    // Segments are listed by address here, which tells apart several segments with the same type
    // name.
    fillSpannerForm(sb, l, true);
}

void VoltaView::startClicked()
{
    // Reads the element at the time of the click, so the jump goes to the volta that is shown now.
    if (element) {
        emit elementChanged(static_cast<Spanner*>(element)->startElement());
    }
}

void VoltaView::endClicked()
{
    if (element) {
        emit elementChanged(static_cast<Spanner*>(element)->endElement());
    }
}

void VoltaView::beginTextClicked() {}

void VoltaView::continueTextClicked() {}

void VoltaView::endTextClicked() {}

// ---------------------------------------------------------------------------
// segments
// ---------------------------------------------------------------------------

LineSegmentView::LineSegmentView()
{
    lsb.setupUi(addWidget());
    connect(lsb.lineButton, &QPushButton::clicked, this, &LineSegmentView::lineClicked);
}

// The cast goes to SpannerSegment and no further, since the form shows just the type, second
// position and second offset found there.
void LineSegmentView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    fillLineSegmentForm(lsb, static_cast<SpannerSegment*>(e));
}

void LineSegmentView::lineClicked()
{
    emit elementChanged(spannerOf(element));
}

TextLineSegmentView::TextLineSegmentView()
{
    lsb.setupUi(addWidget());
    connect(lsb.lineButton, &QPushButton::clicked, this, &TextLineSegmentView::lineClicked);
}

void TextLineSegmentView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    // Uses the same fill as LineSegmentView, so a change to fillLineSegmentForm reaches the text
    // line and volta segments as well.
    fillLineSegmentForm(lsb, static_cast<SpannerSegment*>(e));
}

void TextLineSegmentView::lineClicked()
{
    emit elementChanged(spannerOf(element));
}

VoltaSegmentView::VoltaSegmentView()
{
    lsb.setupUi(addWidget());
    connect(lsb.lineButton, &QPushButton::clicked, this, &VoltaSegmentView::lineClicked);
}

void VoltaSegmentView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    fillLineSegmentForm(lsb, static_cast<SpannerSegment*>(e));
}

void VoltaSegmentView::lineClicked()
{
    // Leads from the segment back to its whole volta, the reverse of clicking a segment in
    // VoltaView's tree.
    emit elementChanged(spannerOf(element));
}

SlurSegmentView::SlurSegmentView()
{
    ssb.setupUi(addWidget());
    connect(ssb.slurTie, &QPushButton::clicked, this, &SlurSegmentView::slurTieClicked);
}

void SlurSegmentView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    // The grips array is passed by reference, so the boxes made by setupUi in the constructor are
    // the ones filled.
    fillGrips(ssb.grips, static_cast<SlurTieSegment*>(e));
}

void SlurSegmentView::slurTieClicked()
{
    emit elementChanged(spannerOf(element));
}

TieSegmentView::TieSegmentView()
{
    tsb.setupUi(addWidget());
    connect(tsb.slurTie, &QPushButton::clicked, this, &TieSegmentView::slurTieClicked);
}

void TieSegmentView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    // Casts to the common segment type of slurs and ties, which lets one fill function serve both
    // views.
    fillGrips(tsb.grips, static_cast<SlurTieSegment*>(e));
}

void TieSegmentView::slurTieClicked()
{
    // The tie is looked up on each click and not kept from setElement, so the view holds no second
    // pointer that could go stale.
    emit elementChanged(spannerOf(element));
}

}  // namespace Cv
