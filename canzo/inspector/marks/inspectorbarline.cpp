/*
 * Edits the style and span of bar lines in two ways. The rows go through mapSignals, while the
 * preset buttons and the staff default change properties directly, each inside one startCmd and
 * endCmd pair passed to runOutsideRows. After each load, setElement goes over the style list and
 * enables the styles open to the current bar line. That one element decides what is offered, but
 * the buttons act on the whole selection and skip what is not a bar line.
 */
#include "inspectorbarline.h"

#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include "marks/barline.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "model/score.h"
#include "model/staff.h"

namespace Cv {

InspectorBarLine::InspectorBarLine(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());
    b.setupUi(addWidget());
    for (unsigned i = 0; i < BarLine::barLineTableSize(); ++i) {
        const BarLineTableItem* item = BarLine::barLineTableItem(i);
        // The type is stored as the item's data, so setElement can tell repeat styles by it,
        // whatever the item's place or translated text.
        b.type->addItem(QCoreApplication::translate("symUserNames", item->userName), int(item->type));
    }
    // The second value is 1 for the leading space, which belongs to the segment, and 0 for the bar
    // line's own properties.
    mapSignals({ { Pid::LEADING_SPACE, 1, s.leadingSpace, s.resetLeadingSpace },
                 { Pid::BARLINE_TYPE, 0, b.type, b.resetType },
                 { Pid::SPAN, 0, b.span, b.resetSpan },
                 { Pid::SPAN_FROM_OFFSET, 0, b.spanFrom, b.resetSpanFrom },
                 { Pid::SPAN_TO_OFFSET, 0, b.spanTo, b.resetSpanTo } },
               { { s.title, s.panel }, { b.title, b.panel } });
    connect(b.presetDefault, &QPushButton::clicked, this, &InspectorBarLine::presetDefaultClicked);
    connect(b.presetTick1, &QPushButton::clicked, this, &InspectorBarLine::presetTick1Clicked);
    connect(b.presetTick2, &QPushButton::clicked, this, &InspectorBarLine::presetTick2Clicked);
    connect(b.presetShort1, &QPushButton::clicked, this, &InspectorBarLine::presetShort1Clicked);
    connect(b.presetShort2, &QPushButton::clicked, this, &InspectorBarLine::presetShort2Clicked);
    connect(b.setAsStaffDefault, &QPushButton::clicked, this, &InspectorBarLine::setAsStaffDefault);
}

void InspectorBarLine::setElement()
{
    InspectorElementBase::setElement();
    const Element* e = inspector->element();
    if (!e || e->type() != ElementType::BAR_LINE) {
        return;
    }
    const bool oneStaff = e->score()->nstaves() <= 1;
    const bool repeat = BarLine::isRepeatType(static_cast<const BarLine*>(e)->barLineType());
    // QComboBox uses a QStandardItemModel by default; with another kind of model the list is left
    // as it is.
    auto model = qobject_cast<QStandardItemModel*>(b.type->model());
    if (!model) {
        return;
    }
    for (int i = 0; i < model->rowCount(); ++i) {
        QStandardItem* item = model->item(i);
        // With one staff, a repeat bar line gets only the repeat styles and another bar line gets
        // all styles. With two staves, a repeat bar line gets none and another gets only the
        // styles that are not repeats.
        const bool on = BarLine::isRepeatType(BarLineType(b.type->itemData(i).toInt())) ? oneStaff : !repeat;
        const Qt::ItemFlags both = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // Both cases are written on every load, because a style switched off for one bar line may
        // be open to the next. The item's other flags are kept.
        item->setFlags(on ? item->flags() | both : item->flags() & ~both);
    }
}

void InspectorBarLine::presetDefaultClicked()
{
    applyPreset(nullptr);
}

void InspectorBarLine::presetTick1Clicked()
{
    const Preset p = Preset::TICK1;
    applyPreset(&p);
}

void InspectorBarLine::presetTick2Clicked()
{
    const Preset p = Preset::TICK2;
    applyPreset(&p);
}

void InspectorBarLine::presetShort1Clicked()
{
    const Preset p = Preset::SHORT1;
    applyPreset(&p);
}

void InspectorBarLine::presetShort2Clicked()
{
    const Preset p = Preset::SHORT2;
    applyPreset(&p);
}

// A null p means reset. The lambda takes p and score by reference, so it must finish before this
// method returns.
void InspectorBarLine::applyPreset(const Preset* p)
{
    Element* first = inspector->element();
    if (!first) {
        return;
    }
    Score* score = first->score();
    runOutsideRows([&]() {
        score->startCmd();
        for (Element* e : inspector->el()) {
            if (!e || e->type() != ElementType::BAR_LINE) {
                continue;
            }
            if (!p) {
                for (Pid id : { Pid::SPAN, Pid::SPAN_FROM_OFFSET, Pid::SPAN_TO_OFFSET }) {
                    e->undoResetProperty(id);
                }
                continue;
            }
            // the short presets reach from the second or first space to the
            // same distance from the bottom line
            const Staff* st = e->staff();
            const int lines = st ? st->lines(e->tick()) : 0;
            int from = 0;
            int to = 0;
            switch (*p) {
            case Preset::TICK1:  from = -1; to = -7; break;
            case Preset::TICK2:  from = -2; to = -6; break;
            // With five lines, to is 2 * 5 - 12 = -2, the value also used without a staff; four
            // lines give -4 and six give 0.
            case Preset::SHORT1: from = 2; to = st ? 2 * lines - 12 : -2; break;
            case Preset::SHORT2: from = 1; to = st ? 2 * lines - 11 : -1; break;
            }
            e->undoChangeProperty(Pid::SPAN, false);
            e->undoChangeProperty(Pid::SPAN_FROM_OFFSET, from);
            e->undoChangeProperty(Pid::SPAN_TO_OFFSET, to);
        }
        score->endCmd(false);
    });
}

// The current bar line's span becomes the default of the staves of the
// selected bar lines. A selected single bar line whose span then equals its
// staff's becomes generated again, within the same step: a generated bar
// line is not written to the file and takes its staff's span when read.
void InspectorBarLine::setAsStaffDefault()
{
    Element* first = inspector->element();
    if (!first || first->type() != ElementType::BAR_LINE) {
        return;
    }
    // Read before the step begins, so that the changes to the staves below cannot alter the values
    // being copied.
    const QVariant span = first->getProperty(Pid::SPAN);
    const QVariant from = first->getProperty(Pid::SPAN_FROM_OFFSET);
    const QVariant to = first->getProperty(Pid::SPAN_TO_OFFSET);
    Score* score = first->score();
    runOutsideRows([&]() {
        score->startCmd();
        std::set<Staff*> staves;
        std::vector<Element*> bars;
        for (Element* e : inspector->el()) {
            if (!e || e->type() != ElementType::BAR_LINE) {
                continue;
            }
            bars.push_back(e);
            Staff* st = e->staff();
            // insert reports true only for a staff not yet in the set, so two selected bar lines
            // of one staff change it once.
            if (st && staves.insert(st).second) {
                st->undoChangeProperty(Pid::BAR_LINE_SPAN, span.toBool());
                st->undoChangeProperty(Pid::BAR_LINE_SPAN_FROM, from.toInt());
                st->undoChangeProperty(Pid::BAR_LINE_SPAN_TO, to.toInt());
            }
        }
        // A second pass, because the defaults must be compared after the staves have their new
        // spans. If a staff takes from 2 and to -2, a selected bar line with these values and the
        // same span flag becomes generated, while one with 0 and 0 stays as it is.
        for (Element* e : bars) {
            const BarLine* bl = static_cast<const BarLine*>(e);
            if (bl->generated() || bl->barLineType() != BarLineType::NORMAL || !bl->staff()) {
                continue;
            }
            bool same = true;
            for (Pid id : { Pid::SPAN, Pid::SPAN_FROM_OFFSET, Pid::SPAN_TO_OFFSET }) {
                same = same && e->getProperty(id).toInt() == e->propertyDefault(id).toInt();
            }
            if (same) {
                e->undoChangeProperty(Pid::GENERATED, true);
            }
        }
        score->endCmd(false);
    });
}

}  // namespace Cv
