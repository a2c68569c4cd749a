/*
 * Stacks forms in one column, fills the common one from an element and turns its controls into
 * jumps or edits. setElement stores the pointer that the slots read later, so a derived view calls
 * it before filling its own form. The slots test that pointer first, because forgetElement can
 * clear it while the widget stays on screen. Property edits run through changeProperty into
 * undoableChange, which wraps them in one command of the score. Selection skips that path and
 * refreshes the score directly.
 */
#include "showelementbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "colorlabel.h"
#include "debugforms.h"
#include "model/element.h"
#include "model/linkedelements.h"
#include "model/measurebase.h"
#include "core/property.h"
#include "model/score.h"

namespace Cv {

ShowElementBase::ShowElementBase()
    : QWidget(nullptr)
{
    _layout = new QVBoxLayout(this);
    // The stretch takes the spare height and so keeps the forms at the top. addWidget counts on it
    // staying the last item of the layout.
    _layout->addStretch(2000);
    eb.setupUi(addWidget());

    connect(eb.parentButton, &QPushButton::clicked, this, &ShowElementBase::parentClicked);
    // valueChanged also fires when setValue changes the number in code, which is why setElement
    // blocks these two boxes while it fills them. The clicked signals below come from the user
    // alone, so setChecked needs no such guard.
    connect(eb.offsetx, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ShowElementBase::offsetxChanged);
    connect(eb.offsety, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ShowElementBase::offsetyChanged);
    connect(eb.selected, &QCheckBox::clicked, this, &ShowElementBase::selectedClicked);
    connect(eb.visible, &QCheckBox::clicked, this, &ShowElementBase::visibleClicked);
    // linkClicked has a second overload that takes an index; the empty QOverload picks the slot
    // without arguments.
    connect(eb.link1, &QPushButton::clicked, this, QOverload<>::of(&ShowElementBase::linkClicked));
    connect(eb.link2, &QPushButton::clicked, this, &ShowElementBase::link2Clicked);
    connect(eb.link3, &QPushButton::clicked, this, &ShowElementBase::link3Clicked);
}

QWidget* ShowElementBase::addWidget()
{
    auto w = new QWidget;
    // The stretch sits at count() - 1, so inserting there puts the widget just above it: index 0
    // on the first call, when the count is 1, and index 1 on the second. The layout also makes the
    // widget a child of this view, which then owns it.
    _layout->insertWidget(_layout->count() - 1, w);
    return w;
}

// The element must not be null, since its score is read at once.
void ShowElementBase::setElement(Element* e)
{
    element = e;
    eb.address->setText(DebugForm::address(e));
    eb.score->setText(DebugForm::address(e->score()));
    eb.selected->setChecked(e->selected());
    eb.selectable->setChecked(!e->flag(ElementFlag::NOT_SELECTABLE));
    eb.droptarget->setChecked(e->flag(ElementFlag::DROP_TARGET));
    eb.generated->setChecked(e->generated());
    eb.visible->setChecked(e->visible());
    eb.enabled->setChecked(e->flag(MFlag::ENABLED));
    eb.header->setChecked(e->flag(MFlag::HEADER));
    eb.trailer->setChecked(e->flag(MFlag::TRAILER));
    eb.spatiumSize->setChecked(e->sizeIsSpatiumDependent());
    eb.track->setValue(e->track());
    eb.z->setValue(e->z());
    eb.posx->setValue(e->ipos().x());
    eb.posy->setValue(e->ipos().y());
    eb.cposx->setValue(e->pagePos().x());
    eb.cposy->setValue(e->pagePos().y());
    {
        // Without the blockers, showing an element would call offsetxChanged and offsetyChanged
        // and record a property change that nobody made. The inner scope ends the blocking as soon
        // as both values are in.
        const QSignalBlocker bx(eb.offsetx);
        const QSignalBlocker by(eb.offsety);
        eb.offsetx->setValue(e->offset().x());
        eb.offsety->setValue(e->offset().y());
    }
    eb.autoplace->setChecked(e->autoplace());
    eb.placement->setCurrentIndex(e->placeAbove() ? 0 : 1);
    const QRectF& r = e->bbox();
    eb.bboxx->setValue(r.x());
    eb.bboxy->setValue(r.y());
    eb.bboxw->setValue(r.width());
    eb.bboxh->setValue(r.height());
    eb.color->setColor(e->color());
    eb.parentButton->setEnabled(e->parent() != nullptr);
    // Each button stands for one place in the list of links: with two links the first two buttons
    // are enabled and the third is not.
    const LinkedElements* links = e->links();
    eb.link1->setEnabled(links != nullptr);
    eb.link2->setEnabled(links && links->size() > 1);
    eb.link3->setEnabled(links && links->size() > 2);
    eb.mag->setValue(e->mag());
    eb.systemFlag->setChecked(e->systemFlag());
}

void ShowElementBase::gotoElement(QListWidgetItem* item)
{
    // The pointer must have been stored in the item as a void*; a variant of an unrelated type
    // would come back as null. A null item emits null.
    emit elementChanged(item ? static_cast<Element*>(item->data(Qt::UserRole).value<void*>()) : nullptr);
}

void ShowElementBase::gotoElement(QTreeWidgetItem* item)
{
    // Tree items carry their pointer in column 0, where fillSpannerForm puts it.
    emit elementChanged(item ? static_cast<Element*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr);
}

void ShowElementBase::parentClicked()
{
    if (element && element->parent()) {
        emit elementChanged(element->parent());
    }
}

// The index counts from 0, so the second button passes 1. An index past the end does nothing,
// while a linked object that is not an Element emits null.
void ShowElementBase::linkClicked(int index)
{
    const LinkedElements* links = element ? element->links() : nullptr;
    if (!links || index >= links->size()) {
        return;
    }
    ScoreElement* target = links->at(index);
    emit elementChanged(target && target->isElement() ? static_cast<Element*>(target) : nullptr);
}

void ShowElementBase::linkClicked()
{
    linkClicked(0);
}

void ShowElementBase::link2Clicked()
{
    linkClicked(1);
}

void ShowElementBase::link3Clicked()
{
    linkClicked(2);
}

void ShowElementBase::selectedClicked(bool on)
{
    Score* score = element ? element->score() : nullptr;
    if (!score) {
        return;
    }
    // The rectangle is taken before and after the selection changes, and the union is refreshed,
    // so the repaint still covers both if they differ.
    const QRectF before = element->pageBoundingRect();
    if (on) {
        score->select(element, SelectType::ADD, 0);
    } else {
        score->deselect(element);
    }
    score->addRefresh(before | element->pageBoundingRect());
    score->update();
}

void ShowElementBase::undoableChange(const std::function<void()>& change)
{
    Score* score = element ? element->score() : nullptr;
    if (!score) {
        return;
    }
    // The old rectangle has to be read before the change runs, because the change may move or
    // resize the element and its former place must be repainted too.
    const QRectF before = element->pageBoundingRect();
    score->startCmd();
    change();
    score->addRefresh(before);
    score->endCmd();
}

void ShowElementBase::changeProperty(int pid, const QVariant& value, bool layoutAll)
{
    // The value is captured by reference, which holds because undoableChange runs the function
    // before it returns.
    undoableChange([this, pid, &value, layoutAll] {
        const Pid id = Pid(pid);
        PropertyFlags ps = element->propertyFlags(id);
        // A value set by hand no longer follows the style, so STYLED turns into UNSTYLED; other
        // flags pass through as they are.
        if (ps == PropertyFlags::STYLED) {
            ps = PropertyFlags::UNSTYLED;
        }
        element->undoChangeProperty(id, value, ps);
        if (layoutAll) {
            element->triggerLayoutAll();
        }
    });
}

void ShowElementBase::visibleClicked(bool on)
{
    changeProperty(int(Pid::VISIBLE), on);
}

void ShowElementBase::offsetxChanged(double v)
{
    // The offset is a single property of two coordinates, so the other one is read back from the
    // element. With an offset of (2, 3), entering 5 for x writes (5, 3). That read is why the null
    // test stands here and not only in undoableChange.
    if (element) {
        changeProperty(int(Pid::OFFSET), QPointF(v, element->offset().y()));
    }
}

void ShowElementBase::offsetyChanged(double v)
{
    if (element) {
        changeProperty(int(Pid::OFFSET), QPointF(element->offset().x(), v));
    }
}

}  // namespace Cv
