// The debugger's views of pages, systems, measures and segments.

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "debugforms.h"
#include "elementlistwidgetitem.h"
#include "icons.h"
#include "model/measure.h"
#include "measureview.h"
#include "model/page.h"
#include "model/score.h"
#include "model/segment.h"
#include "segmentview.h"
#include "showpagewidget.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "systemview.h"
#include "maps/timesigmap.h"

namespace Cv {

namespace scoreframeviews {

// An entry of a tree list for an element: its type name, the element in the user role.
QTreeWidgetItem* elementEntry(Element* e)
{
    // The caller hands the new item to a tree, which then owns it; the element is only pointed to.
    auto item = new QTreeWidgetItem;
    item->setText(0, QString::fromLatin1(e->name()));
    item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(e));
    return item;
}

// Reverses elementEntry. A null item or an entry without a pointer in the user role gives null.
// The pointer went in as an Element*, so the cast back from void* must name the same type.
Element* entryElement(QTreeWidgetItem* item)
{
    return item ? static_cast<Element*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

}  // namespace scoreframeviews

// ---------------------------------------------------------------------------
// pages
// ---------------------------------------------------------------------------

ShowPageWidget::ShowPageWidget()
{
    QWidget* form = addWidget();
    form->setObjectName("PageBase");
    QGroupBox* box = DebugForm::groupBox(form, "Page");
    auto grid = new QGridLayout(box);
    // The range caps what can be shown: page numbers above 9999 appear as 9999.
    pageNo = DebugForm::spinBox(box, "pageNo", 0, 9999, false, true);
    DebugForm::addRow(grid, "Page No.:", pageNo);
}

void ShowPageWidget::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    pageNo->setValue(static_cast<Page*>(e)->no());
}

// ---------------------------------------------------------------------------
// systems
// ---------------------------------------------------------------------------

SystemView::SystemView()
{
    QWidget* form = addWidget();
    form->setObjectName("SystemBase");
    QGroupBox* box = DebugForm::groupBox(form, "System");
    auto layout = new QVBoxLayout(box);
    spanner = DebugForm::treeList(box, "spanner", "Element", "Type");
    measureList = new QListWidget(box);
    measureList->setObjectName("measureList");
    layout->addWidget(DebugForm::label(box, "SpannerSegment:"));
    layout->addWidget(spanner);
    layout->addWidget(DebugForm::label(box, "MeasureList"));
    layout->addWidget(measureList);

    connect(spanner, &QTreeWidget::itemClicked, this, &SystemView::elementClicked);
    connect(measureList, &QListWidget::itemClicked, this, &SystemView::measureClicked);
}

void SystemView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const System* s = static_cast<System*>(e);
    // Both lists are emptied before they are refilled; clear() deletes the items, so the view
    // shows one system at a time.
    spanner->clear();
    for (SpannerSegment* ss : s->spannerSegments()) {
        spanner->addTopLevelItem(scoreframeviews::elementEntry(ss));
    }
    measureList->clear();
    // measures() yields MeasureBase, so the list is not limited to Measure objects. The entry type
    // keeps the element in a field, not in the user role as the tree entries do.
    for (MeasureBase* m : s->measures()) {
        measureList->addItem(new ElementListWidgetItem(m));
    }
}

void SystemView::elementClicked(QTreeWidgetItem* item)
{
    emit elementChanged(scoreframeviews::entryElement(item));
}

void SystemView::measureClicked(QListWidgetItem* item)
{
    // The cast holds because setElement puts only ElementListWidgetItem objects into measureList.
    // A null item is passed on as a null element.
    auto entry = static_cast<ElementListWidgetItem*>(item);
    emit elementChanged(entry ? entry->element : nullptr);
}

// ---------------------------------------------------------------------------
// measures
// ---------------------------------------------------------------------------

MeasureView::MeasureView()
{
    mb.setupUi(addWidget());
    // The icon table holds pointers that may be null; then the arrow that the form has set stays.
    if (icons[int(Icons::goPrevious)]) {
        mb.prevButton->setIcon(*icons[int(Icons::goPrevious)]);
    }
    if (icons[int(Icons::goNext)]) {
        mb.nextButton->setIcon(*icons[int(Icons::goNext)]);
    }
    connect(mb.prevButton, &QToolButton::clicked, this, &MeasureView::prevClicked);
    connect(mb.nextButton, &QToolButton::clicked, this, &MeasureView::nextClicked);
    connect(mb.mmRest, &QPushButton::clicked, this, &MeasureView::mmRestClicked);
    connect(mb.sel, &QTreeWidget::itemClicked, this, &MeasureView::elementClicked);
}

// The element must be a Measure and not null, as it is cast and read without a test.
void MeasureView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Measure* m = static_cast<Measure*>(e);
    mb.segments->setValue(m->segments().size());
    mb.staves->setValue(int(m->mstaves().size()));
    mb.measureNo->setValue(m->no());
    mb.noOffset->setValue(m->noOffset());
    mb.stretch->setValue(m->userStretch());
    mb.repeatCount->setValue(m->repeatCount());
    mb.mmRestCount->setValue(m->mmRestCount());
    mb.timesig->setText(m->timesig().print());
    mb.len->setText(m->ticks().print());
    mb.tick->setValue(m->tick().ticks());

    mb.lineBreak->setChecked(m->lineBreak());
    mb.sectionBreak->setChecked(m->sectionBreak());
    mb.irregular->setChecked(m->irregular());
    mb.breakMultiMeasureRest->setChecked(m->breakMultiMeasureRest());
    mb.pageBreak->setChecked(m->pageBreak());
    mb.startRepeat->setChecked(m->repeatStart());
    mb.endRepeat->setChecked(m->repeatEnd());
    mb.hasSystemHeader->setChecked(m->header());
    mb.hasSystemTrailer->setChecked(m->trailer());
    mb.hasCourtesyKeySig->setChecked(m->hasCourtesyKeySig());
    mb.hasVoices->setChecked(m->hasVoices(0));

    mb.sel->clear();
    for (Element* a : m->el()) {
        mb.sel->addTopLevelItem(scoreframeviews::elementEntry(a));
    }
    // The first in the measure list has no predecessor and the last no successor, so the arrow
    // that would lead nowhere is greyed out.
    mb.prevButton->setEnabled(m->prev() != nullptr);
    mb.nextButton->setEnabled(m->next() != nullptr);
    mb.mmRest->setEnabled(m->mmRest() != nullptr);
}

void MeasureView::elementClicked(QTreeWidgetItem* item)
{
    emit elementChanged(scoreframeviews::entryElement(item));
}

void MeasureView::prevClicked()
{
    // The neighbour is a MeasureBase and need not be a Measure, so it is emitted as it is. With no
    // element shown or no neighbour, nothing is emitted.
    if (MeasureBase* m = element ? static_cast<Measure*>(element)->prev() : nullptr) {
        emit elementChanged(m);
    }
}

void MeasureView::nextClicked()
{
    if (MeasureBase* m = element ? static_cast<Measure*>(element)->next() : nullptr) {
        emit elementChanged(m);
    }
}

void MeasureView::mmRestClicked()
{
    if (Measure* m = element ? static_cast<Measure*>(element)->mmRest() : nullptr) {
        emit elementChanged(m);
    }
}

// ---------------------------------------------------------------------------
// segments
// ---------------------------------------------------------------------------

SegmentView::SegmentView()
{
    sb.setupUi(addWidget());
    // Removes the placeholder text that the form puts there, so the field is blank until a segment
    // is set.
    sb.segmentType->clear();
    for (QListWidget* l : { sb.annotations, sb.lyrics, sb.spannerFor, sb.spannerBack }) {
        // gotoElement is overloaded, so the version for list entries has to be picked by its
        // argument type. All four lists share it.
        connect(l, &QListWidget::itemClicked, this, QOverload<QListWidgetItem*>::of(&ShowElementBase::gotoElement));
    }
}

void SegmentView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Segment* s = static_cast<Segment*>(e);
    const int t = s->tick().ticks();
    // These stay at -1 for a negative tick, for which the map is not asked. At tick -10 the form
    // shows -1 for bar, beat and ticks and -10 for the tick itself.
    int bar = -1;
    int beat = -1;
    int ticks = -1;
    if (t >= 0) {
        // Splits the tick into bar, beat and remaining ticks through the three pointers. The
        // values are shown as returned, with no offset added.
        s->score()->sigmap()->tickValues(t, &bar, &beat, &ticks);
    }
    sb.bar->setValue(bar);
    sb.beat->setValue(beat);
    sb.ticks->setValue(ticks);
    sb.tick->setValue(t);
    sb.rtick->setValue(s->rtick().ticks());
    // Not the rest within the beat, which is in ticks, but the segment's own ticks().
    sb.ticks2->setValue(s->ticks().ticks());
    sb.segmentType->setText(QString::fromLatin1(s->subTypeName()));

    // All four lists are cleared first, so no entry of the previous segment stays clickable.
    sb.lyrics->clear();
    sb.spannerFor->clear();
    sb.spannerBack->clear();
    sb.annotations->clear();
    for (Element* a : s->annotations()) {
        auto item = new QListWidgetItem(DebugForm::address(a, 8) + " " + QString::fromLatin1(a->name()));
        // Carries the element for the jump by gotoElement; the text is for reading only.
        item->setData(Qt::UserRole, QVariant::fromValue<void*>(a));
        sb.annotations->addItem(item);
    }
}

}  // namespace Cv
