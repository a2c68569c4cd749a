#include "inspector.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "marks/articulation.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "inspectorbase.h"
#include "inspectorempty.h"
#include "notes/note.h"
#include "model/score.h"
#include "edit/selection.h"

namespace Cv {

namespace {

// Types that count as one kind for the choice of the panel.
bool sameKind(ElementType a, ElementType b)
{
    auto pair = [a, b](ElementType x, ElementType y) { return (a == x && b == y) || (a == y && b == x); };
    return a == b || pair(ElementType::STAFF_TEXT, ElementType::SYSTEM_TEXT)
           || pair(ElementType::PEDAL_SEGMENT, ElementType::TEXT_LINE_SEGMENT)
           || pair(ElementType::SLUR_SEGMENT, ElementType::TIE_SEGMENT);
}

bool isGraceNote(const Element* e)
{
    return static_cast<const Chord*>(e->parent())->noteType() != NoteType::NORMAL;
}

bool isOrnament(const Element* e)
{
    return e->type() == ElementType::ARTICULATION && static_cast<const Articulation*>(e)->isOrnament();
}

bool isCaesura(const Element* e)
{
    return e->type() == ElementType::BREATH && static_cast<const Breath*>(e)->isCaesura();
}

}  // namespace

Inspector::Inspector(QWidget* parent) : QDockWidget(parent)
{
    setObjectName("inspector");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    _scrollArea = new QScrollArea(this);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    _scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    _scrollArea->setWidgetResizable(true);
    _scrollArea->setFocusPolicy(Qt::NoFocus);
    setWidget(_scrollArea);
    setWindowTitle(tr("Inspector"));
    _scrollArea->setAccessibleName(tr("Inspector Subwindow"));
    // the dock is as wide as the widest panel, measured one kind at a time
    // while the program waits for the user: the score beside it does not
    // move with the selection
    _measureTimer = new QTimer(this);
    _measureTimer->setSingleShot(true);
    _measureTimer->setInterval(0);
    connect(_measureTimer, &QTimer::timeout, this, &Inspector::measureNextPanel);
}

QList<Element*> Inspector::el() const
{
    return _score ? _score->selection().elements() : QList<Element*>();
}

Element* Inspector::element() const
{
    if (!_score) {
        return nullptr;
    }
    const QList<Element*>& l = _score->selection().elements();
    return l.isEmpty() ? nullptr : l.front();
}

InspectorBase* Inspector::currentPanel() const
{
    return _currentPanel;
}

void Inspector::update()
{
    update(_score);
}

void Inspector::update(Score* s)
{
    if (_inspectorEdit) {
        return;
    }
    _score = s;
    if (InspectorBase::changeRunning()) {
        // asked for from inside a panel's change (the engine does so when a
        // placement changes): rebuilding now would delete the running panel
        _updateAfterChange = true;
        return;
    }

    const QList<Element*> sel = el();
    Element* first = sel.isEmpty() ? nullptr : sel.front();
    bool sameTypes = true;
    bool sameSubtypes = true;
    for (Element* e : sel) {
        if (!sameKind(e->type(), first->type())) {
            sameTypes = false;
            break;
        }
        const bool notes = e->type() == ElementType::NOTE && first->type() == ElementType::NOTE;
        if (notes && isGraceNote(e) != isGraceNote(first)) {
            sameTypes = false;
            break;
        }
        // an articulation with an ornament, a breath with a caesura, a slur
        // with a tie, a staff text with a system text
        const bool pairedSubtype = e->type() != first->type() && e->type() != ElementType::PEDAL_SEGMENT
                                && e->type() != ElementType::TEXT_LINE_SEGMENT;
        if (isOrnament(e) != isOrnament(first) || isCaesura(e) != isCaesura(first) || pairedSubtype) {
            sameSubtypes = false;
        }
    }

    const bool rebuild = first != _shownElement || (first && first->type() != _shownType)
                         || sameTypes != _shownSameTypes || (sameTypes && !sameSubtypes);
    if (rebuild) {
        delete _currentPanel;
        _shownElement = first;
        _shownType = first ? first->type() : ElementType::INVALID;
        _shownSameTypes = sameTypes;
        installPanel(makePanel(first, sameTypes));
    }
    if (_currentPanel) {
        _currentPanel->setElement();
    }
}

void Inspector::installPanel(InspectorBase* panel)
{
    _currentPanel = panel;
    if (!panel) {
        emit panelChanged();
        return;
    }
    // the panel that reports the change is deleted by that update: it must run after the panel's handler
    connect(panel, &InspectorBase::elementChanged, this, QOverload<>::of(&Inspector::update), Qt::QueuedConnection);
    preparePanel(panel);
    _scrollArea->setWidget(panel);
    // no row, reset button or heading is cut off at the dock's edge
    panel->ensurePolished();
    widenFor(panel->minimumSizeHint().width());
    emit panelChanged();
}

int Inspector::scrollWidthFor(int panelWidth) const
{
    return panelWidth + 2 * _scrollArea->frameWidth() + _scrollArea->verticalScrollBar()->sizeHint().width();
}

void Inspector::widenFor(int panelWidth)
{
    const int width = scrollWidthFor(panelWidth);
    if (width > _wholeWidth) {
        _wholeWidth = width;
        emit naturalWidthChanged();
    }
}

int Inspector::naturalWidth() const
{
    // the dock's frame around the scroll area
    const int frame = minimumSizeHint().width() - _scrollArea->minimumSizeHint().expandedTo(_scrollArea->minimumSize()).width();
    return std::max(minimumSizeHint().width(), frame + _wholeWidth);
}

void Inspector::narrowTo(int panelWidth)
{
    _scrollArea->setMinimumWidth(std::max(_scrollArea->minimumWidth(), scrollWidthFor(panelWidth)));
}

int Inspector::heightAround(int rows) const
{
    // the title and frame around the scroll area, and the rows whole in it
    const int around = isVisible() ? height() - _scrollArea->height()
                                   : minimumSizeHint().height() - _scrollArea->minimumSizeHint().height();
    return std::max(minimumSizeHint().height(), around + rows + 2 * _scrollArea->frameWidth());
}

int Inspector::rowsHeight() const
{
    return heightAround(_currentPanel ? _currentPanel->sizeHint().height() : 0);
}

int Inspector::leastUsefulHeight() const
{
    return heightAround(InspectorEmpty::rowsSize().height());
}

void Inspector::preparePanel(InspectorBase* panel)
{
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        // editors keep the focus a click gives them; check boxes, buttons and
        // the like take it only by the tab key
        const Qt::FocusPolicy p = w->focusPolicy();
        if (p == Qt::NoFocus || p == Qt::ClickFocus) {
            w->setFocusPolicy(Qt::NoFocus);
        } else if (p & Qt::ClickFocus) {
            const bool editor = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                                || qobject_cast<QLineEdit*>(w);
            if (!editor) {
                w->setFocusPolicy(Qt::TabFocus);
            }
        }
        // a list's width does not follow its items (the score's text
        // styles, the fonts installed, the element's values): the panel is
        // as wide whatever is selected
        if (QComboBox* box = qobject_cast<QComboBox*>(w)) {
            const QComboBox::SizeAdjustPolicy a = box->sizeAdjustPolicy();
            if (a == QComboBox::AdjustToContents || a == QComboBox::AdjustToContentsOnFirstShow) {
                box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                box->setMinimumContentsLength(std::max(box->minimumContentsLength(), kListLetters));
            }
        }
    }
}

void Inspector::measureNextPanel()
{
    if (_measuredKinds < 0) {
        return;
    }
    const int w = panelWidth(_measuredKinds);
    if (w < 0) {
        _measuredKinds = -1;
        return;
    }
    // narrower than a note's panel, the dock is of no use: wider panels
    // scroll across in a narrow window
    if (isNoteKind(_measuredKinds)) {
        narrowTo(w);
    }
    ++_measuredKinds;
    widenFor(w);
    _measureTimer->start();
}

bool Inspector::panelsMeasured() const
{
    return _measuredKinds < 0;
}

void Inspector::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // once the window's style and fonts are in place
    if (_measuredKinds == 0 && !_measureTimer->isActive()) {
        _measureTimer->start();
    }
}

void Inspector::changeEnded()
{
    if (_updateAfterChange) {
        _updateAfterChange = false;
        QMetaObject::invokeMethod(this, QOverload<>::of(&Inspector::update), Qt::QueuedConnection);
    }
}

void Inspector::retranslate()
{
    setWindowTitle(tr("Inspector"));
    _scrollArea->setAccessibleName(tr("Inspector Subwindow"));
    // the panels' texts are as wide as the new language makes them
    _measuredKinds = 0;
    _measureTimer->start();
    // a hidden dock is updated when it is shown again; its score may be gone
    if (!isVisible()) {
        return;
    }
    Score* s = _score;
    update(nullptr);
    update(s);
}

void Inspector::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

}  // namespace Cv
