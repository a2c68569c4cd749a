// The panel framework: wiring rows and sections, loading the rows and
// applying a change, a reset or "Set as style" as one command over the
// selection. The value conversions are in inspectorvalues.cpp.

#include "inspectorbase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "mainwindow.h"
#include "signatures/clef.h"
#include "colorlabel.h"
#include "committedvalues.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "icons.h"
#include "inspector.h"
#include "inspectoreventobserver.h"
#include "inspectorscrollpreventer.h"
#include "inspectorundokeys.h"
#include "offsetselect.h"
#include "resetbutton.h"
#include "scaleselect.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "scoreview/scoreview.h"
#include "scripts/scriptrecorder.h"
#include "sizeselect.h"
#include "startup/tourhandler.h"
#include "symbols/sym.h"
#include "text/textbase.h"
#include "undo/changestyleval.h"

namespace Cv {

// One flag for all panels. While it is set, row changes, resets, "Set as style" and runOutsideRows
// return at once, and endChange clears it.
bool InspectorBase::_changing = false;

namespace {

// A run of symbol characters as <sym> tags.
QString symbolTags(const QString& chars)
{
    // Built on the first call and kept for the rest of the run. It maps a character code of the
    // fallback font back to a symbol name; codes of zero or less are left out, and of several
    // names with one code the first met stays.
    static const QHash<uint, QString> names = []() {
        QHash<uint, QString> h;
        const ScoreFont* font = ScoreFont::fallbackFont();
        for (auto i = Sym::lnhash.cbegin(); i != Sym::lnhash.cend(); ++i) {
            const int code = font->sym(i.value()).code();
            if (code > 0 && !h.contains(uint(code))) {
                h.insert(uint(code), i.key());
            }
        }
        return h;
    }();
    QString s;
    // Walks code points, not QChars: a symbol outside the basic plane takes two QChars and would
    // not be found by either half. Characters without a symbol name are escaped as ordinary text.
    for (uint code : chars.toUcs4()) {
        const auto name = names.constFind(code);
        s += name != names.cend() ? QString("<sym>%1</sym>").arg(*name)
                                  : TextBase::escape(QString::fromUcs4(&code, 1));
    }
    return s;
}

// The text without its formatting, as markup: characters escaped, symbols
// (characters of the symbol font) kept as <sym> tags.
QString unformattedXmlText(const TextBase* t)
{
    QString s;
    for (const TextFragment& f : t->fragmentList()) {
        s += f.format.fontFamily() == "ScoreText" ? symbolTags(f.text) : TextBase::escape(f.text);
    }
    return s;
}

}  // namespace

InspectorBase::InspectorBase(QWidget* parent) : QWidget(parent), inspector(qobject_cast<Inspector*>(parent))
{
    // The parent has to be the dock itself, since the methods below use this pointer without a
    // check.
    Q_ASSERT(inspector);
    setObjectName("InspectorBase");
    setAccessibleName(tr("Inspector"));
    _layout = new QVBoxLayout(this);
    _layout->setSpacing(0);
    _layout->setContentsMargins(0, 10, 0, 0);
    // The stretch stays the last item and takes up the spare height, which keeps the sections
    // together at the top.
    _layout->addStretch(100);
    scrollPreventer = new InspectorScrollPreventer(this);
    undoKeys = new InspectorUndoKeys(this);
}

// Inserts a section and a 5 pixel gap ahead of the closing stretch. In a new panel the count is 1,
// so the section goes to index 0; the count is then 2 and the gap goes to index 1, leaving the
// stretch last at index 2.
QWidget* InspectorBase::addWidget()
{
    auto w = new QWidget;
    _layout->insertWidget(_layout->count() - 1, w);
    _layout->insertSpacing(_layout->count() - 1, 5);
    return w;
}

// Makes the target the whole selection and asks the dock for an update; null is ignored.
void InspectorBase::selectOnly(Element* target)
{
    if (!target) {
        return;
    }
    Score* score = target->score();
    score->select(target, SelectType::SINGLE, 0);
    score->update(true);
    // the dock rebuilds from the event loop: the button of this panel is still in its click
    emit elementChanged();
}

// Appends the given rows and sections to those a subclass may already have put in the lists, then
// wires the whole lists. Meant to run once per panel: a second run would connect the earlier rows
// again, and one edit would then call valueChanged twice.
void InspectorBase::mapSignals(const std::vector<InspectorItem>& il, const std::vector<InspectorPanel>& pl)
{
    itemList.insert(itemList.end(), il.begin(), il.end());
    panelList.insert(panelList.end(), pl.begin(), pl.end());

    for (const InspectorPanel& p : panelList) {
        QToolButton* title = p.titleButton;
        QWidget* body = p.body;
        title->setCheckable(true);
        title->setFocusPolicy(Qt::NoFocus);
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        title->setStyleSheet("font: bold;");
        // The folded state is stored under the object name of the heading's parent: a parent named
        // InspectorTBox gives inspector/InspectorTBox_visible. Renaming that object loses the
        // stored state, and a missing entry counts as expanded.
        const QString key = QString("inspector/%1_visible").arg(title->parentWidget()->objectName());
        const bool expanded = QSettings().value(key, true).toBool();
        title->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
        title->setChecked(expanded);
        body->setVisible(expanded);
        // The clicked signal comes from the user's click and not from setChecked, so setting the
        // button's state in here does not call the handler again.
        connect(title, &QToolButton::clicked, this, [title, body, key](bool checked) {
            body->setVisible(checked);
            title->setChecked(checked);
            title->setArrowType(checked ? Qt::DownArrow : Qt::RightArrow);
            QSettings().setValue(key, checked);
        });
    }

    Element* first = inspector->element();
    // The handlers keep the index and look the row up when they run, so the order of itemList must
    // not change after this.
    for (int i = 0; i < int(itemList.size()); ++i) {
        const InspectorItem& ii = itemList[i];
        // The first selected element decides whether a row offers "Set as style". Without a
        // selection, or for a property with no style, the choice is not there.
        const Sid sid = first ? first->getPropertyStyle(ii.property) : Sid::NOSTYLE;
        const bool setStyle = sid != Sid::NOSTYLE && sid != Sid::fingeringPlacement;

        // A row without a reset button carries null, for which both casts fail, and nothing is
        // connected.
        if (auto rb = qobject_cast<ResetButton*>(ii.resetButton)) {
            connect(rb, &ResetButton::resetClicked, this, [this, i]() { resetClicked(i); });
            if (setStyle) {
                rb->enableSetStyle(true);
                connect(rb, &ResetButton::setStyleClicked, this, [this, i]() { setStyleClicked(i); });
            }
        } else if (auto tb = qobject_cast<QToolButton*>(ii.resetButton)) {
            if (icons[int(Icons::editReset)]) {
                tb->setIcon(*icons[int(Icons::editReset)]);
            }
            connect(tb, &QToolButton::clicked, this, [this, i]() { resetClicked(i); });
            if (setStyle) {
                auto menu = new QMenu(this);
                QAction* a = menu->addAction(tr("Set as style"));
                connect(a, &QAction::triggered, this, [this, i]() { setStyleClicked(i); });
                tb->setMenu(menu);
                tb->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }

        QWidget* w = ii.widget;
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) {
            // Strong focus covers tab and click but not the wheel, so scrolling the panel does not
            // give the focus to a box that passes under the pointer.
            w->setFocusPolicy(Qt::StrongFocus);
            w->installEventFilter(scrollPreventer);
        } else if (auto os = qobject_cast<OffsetSelect*>(w)) {
            os->installScrollPreventer(scrollPreventer);
        }

        auto changed = [this, i]() { valueChanged(i); };
        if (auto sb = qobject_cast<QDoubleSpinBox*>(w)) {
            connect(sb, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, changed);
        } else if (auto sb = qobject_cast<QSpinBox*>(w)) {
            connect(sb, QOverload<int>::of(&QSpinBox::valueChanged), this, changed);
        } else if (auto fcb = qobject_cast<QFontComboBox*>(w)) {
            // A font box is also a QComboBox, so it has to be tested before the plain one;
            // otherwise it would be wired to the index instead of the font.
            connect(fcb, &QFontComboBox::currentFontChanged, this, changed);
        } else if (auto cb = qobject_cast<QComboBox*>(w)) {
            connect(cb, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
        } else if (auto cb = qobject_cast<QCheckBox*>(w)) {
            connect(cb, &QCheckBox::toggled, this, changed);
        } else if (auto cl = qobject_cast<Rir::ColorLabel*>(w)) {
            connect(cl, &Rir::ColorLabel::colorChanged, this, changed);
        } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            // Only a checkable button sends toggled, so a button used as a row must be checkable
            // to report a change.
            connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, this, changed);
        } else if (auto le = qobject_cast<QLineEdit*>(w)) {
            connect(le, &QLineEdit::textChanged, this, changed);
        } else if (auto as = qobject_cast<AlignSelect*>(w)) {
            connect(as, &AlignSelect::alignChanged, this, changed);
        } else if (auto fs = qobject_cast<FontStyleSelect*>(w)) {
            connect(fs, &FontStyleSelect::fontStyleChanged, this, changed);
        } else if (auto os = qobject_cast<OffsetSelect*>(w)) {
            connect(os, &OffsetSelect::offsetChanged, this, changed);
        } else if (auto ss = qobject_cast<ScaleSelect*>(w)) {
            connect(ss, &ScaleSelect::scaleChanged, this, changed);
        } else if (auto ss = qobject_cast<SizeSelect*>(w)) {
            connect(ss, &SizeSelect::valueChanged, this, changed);
        } else {
            // Ends the program: a new kind of row editor needs a branch of its own in this chain.
            qFatal("not supported widget %s", w->metaObject()->className());
        }
    }

    // a number typed into a box is one change once it is committed (Enter,
    // focus out); the arrows, keys and wheel step it at once
    applyValuesWhenCommitted(this);
    // The search goes through all descendants, so the spin boxes inside compound editors are
    // watched as well.
    for (QAbstractSpinBox* sb : findChildren<QAbstractSpinBox*>()) {
        undoKeys->watch(sb);
    }
}

// Loads each row from the element it stands for and skips rows that have none. postInit runs after
// the loop, when all rows hold their new values.
void InspectorBase::setElement()
{
    for (const InspectorItem& ii : itemList) {
        Element* e = effectiveElement(ii);
        if (!e) {
            continue;
        }
        const QVariant val = e->getProperty(ii.property);
        // Loading must not look like an edit: an unblocked signal would reach valueChanged and
        // start a command. The former state is put back afterwards, so a widget that was already
        // blocked stays so.
        const bool blocked = ii.widget->blockSignals(true);
        setValue(ii, val);
        ii.widget->blockSignals(blocked);
        checkDifferentValues(ii);
    }
    postInit();
}

// Finds the element a row edits for one selected element. Level 0 is the element itself, level 1
// its parent, and so on; if the chain ends early the result is null. A delegate for the property,
// if there is one, takes the place of the element found.
Element* InspectorBase::rowElement(Element* e, const InspectorItem& ii)
{
    for (int i = 0; e && i < ii.parentLevel; ++i) {
        e = e->parent();
    }
    if (e) {
        if (Element* d = e->propertyDelegate(ii.property)) {
            return d;
        }
    }
    return e;
}

void InspectorBase::startTour(const QString& name) const
{
    if (mainWindowTourHandler()) {
        mainWindowTourHandler()->startTour(name);
    }
}

// The flag is cleared before the dock is told; the dock then queues any update that was asked for
// while the change ran.
void InspectorBase::endChange()
{
    _changing = false;
    inspector->changeEnded();
}

// Runs an edit that belongs to no row under the same flag as a row change. If a change is already
// running, the edit is dropped, not postponed.
void InspectorBase::runOutsideRows(const std::function<void()>& edit)
{
    if (_changing) {
        return;
    }
    _changing = true;
    edit();
    endChange();
}

void InspectorBase::valueChanged(int idx)
{
    valueChanged(idx, false);
}

void InspectorBase::resetClicked(int idx)
{
    valueChanged(idx, true);
}

// Applies one row to the whole selection as a single command, either with the value in its editor
// or, on reset, with each element's default. Afterwards the panel is refreshed if the first
// selected element is still the same one; otherwise the dock is asked for a new panel.
void InspectorBase::valueChanged(int idx, bool reset)
{
    // swallows the signals the widgets send while the change updates them
    if (_changing || idx < 0 || idx >= int(itemList.size())) {
        return;
    }
    Element* first = inspector->element();
    if (!first) {
        return;
    }
    _changing = true;
    const InspectorItem ii = itemList[idx];
    const Pid id = ii.property;
    // Read once before the loop, since a reset writes defaults into the editor as it goes.
    const QVariant val1 = getValue(ii);
    Score* score = first->score();
    // Resets are not recorded, only values set by the user.
    if (ScriptRecorder* recorder = !reset ? mainWindowScriptRecorder() : nullptr) {
        recorder->recordInspectorValueChange(first, ii, val1);
    }

    InspectorEventObserver::instance()->event(
        reset ? InspectorEventObserver::VALUE_RESET : InspectorEventObserver::VALUE_CHANGED, ii, first);
    startTour(id == Pid::AUTOPLACE ? "autoplace-tour" : "inspector-tour");

    score->startCmd();
    for (Element* s : inspector->el()) {
        Element* e = rowElement(s, ii);
        // an element without the property (a rest under a dot) is left alone
        if (!e || !e->getProperty(id).isValid()) {
            continue;
        }
        PropertyFlags ps = e->propertyFlags(id);
        if (ps == PropertyFlags::UNSTYLED && reset) {
            ps = PropertyFlags::STYLED;
        } else if (ps == PropertyFlags::STYLED) {
            ps = PropertyFlags::UNSTYLED;
        }
        QVariant val = val1;
        if (reset) {
            // Asked of each element in turn, so two selected elements may get different values.
            // One without a default is left as it is.
            val = e->propertyDefault(id);
            if (!val.isValid()) {
                continue;
            }
            setValue(ii, val);
        }
        e->undoChangeProperty(id, val, ps);
        if (id == Pid::SHOW_COURTESY && e->type() == ElementType::CLEF) {
            // the courtesy clef at the other side of the bar line goes with it
            if (Clef* other = static_cast<Clef*>(e)->otherClef()) {
                other->undoChangeProperty(id, val, ps);
            }
        }
    }
    // Ending the command can make the dock update. With this set, Inspector::update returns at
    // once without even noting the request, so the panel is not rebuilt under its own handler.
    inspector->setInspectorEdit(true);
    checkDifferentValues(ii);
    score->endCmd(false);
    inspector->setInspectorEdit(false);

    if (inspector->element() == first) {
        postInit();
        if (id == Pid::TEXT_STYLE) {
            // a text style sets many properties
            setElement();
        }
        endChange();
        if (mainWindowScoreView()) {
            mainWindowScoreView()->updateGrips();
        }
    } else {
        // the change replaced the element: this panel no longer fits
        endChange();
        // The dock receives this through a queued connection, so this panel is deleted only after
        // the handler has returned.
        emit elementChanged();
    }
}

// Makes the row's value the score's style value and marks the property as styled on the selected
// elements, both in one command. Nothing is changed if the first element's property has no style.
void InspectorBase::setStyleClicked(int idx)
{
    if (_changing || idx < 0 || idx >= int(itemList.size())) {
        return;
    }
    const InspectorItem ii = itemList[idx];
    const Pid id = ii.property;
    Element* e = inspector->element();
    if (!e) {
        return;
    }
    if (Element* d = e->propertyDelegate(id)) {
        e = d;
    }
    Score* score = e->score();
    InspectorEventObserver::instance()->event(InspectorEventObserver::SET_AS_STYLE, ii, e);
    const Sid sid = e->getPropertyStyle(id);
    if (sid == Sid::NOSTYLE) {
        return;
    }
    _changing = true;
    // what the box shows, though not yet committed, is what becomes the style
    QList<QAbstractSpinBox*> boxes = ii.widget->findChildren<QAbstractSpinBox*>();
    // findChildren does not return the widget itself, so a row that is a plain spin box is added
    // by hand.
    if (auto sb = qobject_cast<QAbstractSpinBox*>(ii.widget)) {
        boxes.append(sb);
    }
    for (QAbstractSpinBox* sb : boxes) {
        // Taking in the typed text can send valueChanged; it is held back here so that no listener
        // sees a separate edit.
        const QSignalBlocker blocker(sb);
        sb->interpretText();
    }
    const QVariant val = getValue(ii);
    QVariant styleVal = val;
    const double sp = score->spatium();
    // Elements keep the value as the row gives it, while the style holds lengths in spatium units.
    // With a spatium of 5, a REAL_SP value of 10 is stored as 2. A POINT_SP_MM offset is divided
    // by DPMM instead when it does not depend on the spatium; other types pass unchanged.
    switch (propertyType(id)) {
    case PropertyValueType::REAL_SP:
        styleVal = val.toDouble() / sp;
        break;
    case PropertyValueType::POINT_SP:
        styleVal = val.toPointF() / sp;
        break;
    case PropertyValueType::POINT_SP_MM:
        styleVal = val.toPointF() / (e->offsetIsSpatiumDependent() ? sp : DPMM);
        break;
    default:
        break;
    }
    // kept in the type the style holds (a spatium, a direction ...)
    const QVariant& old = score->styleV(sid);
    // Converts only when the style already holds a valid value of another type that Qt can convert
    // to; otherwise the value goes in as it is.
    if (old.isValid() && styleVal.userType() != old.userType() && styleVal.canConvert(old.userType())) {
        styleVal.convert(old.userType());
    }

    score->startCmd();
    for (Element* s : inspector->el()) {
        Element* t = s->propertyDelegate(id);
        (t ? t : s)->undoChangeProperty(id, val, PropertyFlags::STYLED);
    }
    // Goes through the undo stack within the same command, so undoing takes back the style and the
    // elements' values together.
    score->undo(new ChangeStyleVal(score, sid, styleVal));
    checkDifferentValues(ii);
    score->endCmd(false);
    endChange();
}

// Strips the formatting inside the selected texts by replacing each one's content with its plain
// markup. Elements that are not text are passed over, so a mixed selection is allowed.
void InspectorBase::resetToStyle()
{
    Element* first = inspector->element();
    if (_changing || !first) {
        return;
    }
    _changing = true;
    Score* score = first->score();
    score->startCmd();
    for (Element* e : inspector->el()) {
        if (!e->isTextBase()) {
            continue;
        }
        TextBase* t = static_cast<TextBase*>(e);
        t->undoChangeProperty(Pid::TEXT, unformattedXmlText(t));
    }
    score->endCmd(false);
    endChange();
}

// Gives the items Qt pen styles by position: item 0 gets SolidLine (1), item 1 DashLine (2), up to
// item 5 with CustomDashLine (6). The items must already be there in that order; a shorter list is
// filled as far as it goes, and items past the sixth get no data.
void InspectorBase::setupLineStyle(QComboBox* cb)
{
    for (int i = 0; i < 6 && i < cb->count(); ++i) {
        cb->setItemData(i, int(Qt::SolidLine) + i);
    }
}

// Clearing first lets it run again, after a language change for instance, without doubling the
// items. The numbers 0 and 1 are the items' data, so the choice can be read without regard to the
// translated text.
void populatePlacement(QComboBox* cb)
{
    cb->clear();
    cb->addItem(QCoreApplication::translate("QObject", "Above"), 0);
    cb->addItem(QCoreApplication::translate("QObject", "Below"), 1);
}

}  // namespace Cv
