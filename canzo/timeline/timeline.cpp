// The timeline's model: colours, meta rows, row numbering, item data,
// attaching a score and a score view, and the row operations of the labels.

#include "timeline.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTextDocument>
#include <QToolTip>

#include "appglobals.h"
#include "marks/barline.h"
#include "cantovia.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "playback/mixer.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "model/staff.h"
#include "timelinecell.h"
#include "trowlabels.h"

namespace Cv {

namespace {

// A bar-line icon: 14 rows, the given columns black in every row and the
// extra columns black in rows 4-5 and 8-9 (the repeat dots).
QPixmap* barlineIcon(int width, std::initializer_list<int> cols, std::initializer_list<int> dotCols = {})
{
    // The caller owns the returned pixmap. With width 7, columns 0, 1 and 3 and dot columns 5 and
    // 6, x = 5 is black in four of the 14 rows, while x = 0 is black in all of them.
    QImage img(width, 14, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so the untouched columns must be
    // cleared before drawing.
    img.fill(Qt::transparent);
    for (int y = 0; y < 14; ++y) {
        for (int x : cols) {
            img.setPixelColor(x, y, Qt::black);
        }
        if (y == 4 || y == 5 || y == 8 || y == 9) {
            for (int x : dotCols) {
                img.setPixelColor(x, y, Qt::black);
            }
        }
    }
    return new QPixmap(QPixmap::fromImage(img));
}

}  // namespace

// Both themes are filled before the first call of activeTheme(), and the scene exists before its
// brush is set. The labels go into the splitter ahead of the timeline, because setScore() looks
// for them as widget 0. Adding both to the splitter makes it their parent, so they live as long as
// the dock's contents.
Timeline::Timeline(TDockWidget* dockWidget, QWidget* parent) : QGraphicsView(parent), dock(dockWidget)
{
    setObjectName("timeline");
    lightTheme = { QColor(Qt::lightGray), QColor(Qt::black), QColor(150, 150, 150), QColor(211, 211, 211),
                   QColor(150, 150, 150), QColor(211, 211, 211), QColor(Qt::black), QColor(173, 216, 230),
                   QColor(100, 150, 250), QColor(192, 192, 192, 180), QColor(Qt::gray), QColor(Qt::black),
                   QColor(Qt::gray) };
    darkTheme = { QColor(35, 35, 35), QColor(225, 225, 225), QColor(55, 55, 55), QColor(70, 70, 70),
                  QColor(50, 50, 50), QColor(75, 75, 75), QColor(200, 200, 200), QColor(55, 70, 75),
                  QColor(40, 60, 80), QColor(55, 55, 55, 180), QColor(Qt::gray), QColor(Qt::lightGray),
                  QColor(Qt::darkGray) };

    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    setAttribute(Qt::WA_OpaquePaintEvent);

    QSplitter* splitter = dock->getSplitter();
    rowLabels = new TRowLabels(dock, this);
    splitter->addWidget(rowLabels);
    splitter->addWidget(this);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 0);

    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    setScene(new QGraphicsScene(this));
    scene()->setSceneRect(0, 0, 100, 100);
    scene()->setBackgroundBrush(QBrush(activeTheme().backgroundColor));

    // The label column follows the timeline's vertical scrolling, which keeps each label beside
    // its row.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, rowLabels->verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &Timeline::handleScroll);
    connect(rowLabels, &TRowLabels::swapMeta, this, &Timeline::swapMeta);
    connect(this, &Timeline::moved, rowLabels, &TRowLabels::mouseOver);

    buildMetas();

    barlinePixmaps[BarLineType::START_REPEAT] = barlineIcon(7, { 0, 1, 3 }, { 5, 6 });
    // The end repeat mirrors the start repeat across the 7 columns, x becoming 6 - x: 0, 1, 3 turn
    // into 6, 5, 3 and the dots 5, 6 into 1, 0.
    barlinePixmaps[BarLineType::END_REPEAT] = barlineIcon(7, { 3, 5, 6 }, { 0, 1 });
    barlinePixmaps[BarLineType::END] = barlineIcon(7, { 3, 5, 6 });
    barlinePixmaps[BarLineType::DOUBLE] = barlineIcon(7, { 2, 4 });
    barlinePixmaps[BarLineType::REVERSE_END] = barlineIcon(7, { 0, 1, 3 });
    barlinePixmaps[BarLineType::HEAVY] = barlineIcon(6, { 2, 3 });
    barlinePixmaps[BarLineType::DOUBLE_HEAVY] = barlineIcon(7, { 1, 2, 4, 5 });
}

Timeline::~Timeline()
{
    // The map holds plain pointers from barlineIcon(), so they have to be deleted here.
    for (auto& p : barlinePixmaps) {
        delete p.second;
    }
}

void Timeline::buildMetas()
{
    // The list order is the order of the rows from top to bottom. The translated name is also the
    // key of a row: getMetaRow() and toggleMetaRow() compare it with the same tr() texts.
    // Assigning the list anew discards any order and visibility the user has set.
    metas = {
        { tr("Tempo"), &Timeline::tempoMeta, true },
        { tr("Time Signature"), &Timeline::timeMeta, true },
        { tr("Rehearsal Mark"), &Timeline::rehearsalMeta, true },
        { tr("Key Signature"), &Timeline::keyMeta, true },
        { tr("Barlines"), &Timeline::barlineMeta, true },
        { tr("Jumps and Markers"), &Timeline::jumpMarkerMeta, true },
        { tr("Measures"), &Timeline::measureMeta, true },
    };
}

const TimelineTheme& Timeline::activeTheme() const
{
    // While a drawing has set a theme for its whole run, that one wins and the preferences are not
    // asked again.
    if (drawingTheme) {
        return *drawingTheme;
    }
    return preferences.isThemeDark() ? darkTheme : lightTheme;
}

const QPixmap* Timeline::barlinePixmap(BarLineType t) const
{
    // A type without an icon gives null, so callers must test the result.
    auto i = barlinePixmaps.find(t);
    return i == barlinePixmaps.end() ? nullptr : i->second;
}

void Timeline::updateTimelineTheme()
{
    // Each scene stores its own brush, so a change of theme has to reach both the grid and the
    // labels.
    scene()->setBackgroundBrush(QBrush(activeTheme().backgroundColor));
    rowLabels->scene()->setBackgroundBrush(QBrush(activeTheme().backgroundColor));
    updateGrid(-1, -1);
}

void Timeline::setScore(Score* s)
{
    // A hidden timeline takes the score and clears the scene but draws nothing; showEvent() calls
    // this method again with the same score to catch up. That repetition is why the connection is
    // unique: otherwise each showing would add another call of objectDestroyed().
    score = s;
    clearScene();
    if (score) {
        connect(score, &QObject::destroyed, this, &Timeline::objectDestroyed, Qt::UniqueConnection);
        if (isVisible()) {
            drawGrid(nstaves(), score->nmeasures(), 0, -1);
            drawSelection();
            changeSelection(SelState::NONE);
            rowLabels->updateLabels(getLabels(), gridHeight);
            viewport()->update();
        }
    } else if (isVisible()) {
        if (dock->getSplitter()->count() > 0) {
            // The cast leaves the labels alone if the first widget is of another type.
            if (auto labels = qobject_cast<TRowLabels*>(dock->getSplitter()->widget(0))) {
                labels->updateLabels({}, 0);
            }
        }
        metaItems.clear();
        scene()->setSceneRect(0, 0, 0, 0);
        viewport()->update();
    }
}

void Timeline::setScoreView(ScoreView* v)
{
    scoreView = v;
    // Passing null just forgets the view; nothing is connected or updated.
    if (v) {
        connect(v, &ScoreView::sizeChanged, this, &Timeline::updateView, Qt::UniqueConnection);
        connect(v, &ScoreView::viewRectChanged, this, &Timeline::updateView, Qt::UniqueConnection);
        connect(v, &QObject::destroyed, this, &Timeline::objectDestroyed, Qt::UniqueConnection);
        updateView();
    }
}

void Timeline::objectDestroyed(QObject* obj)
{
    // QObject emits destroyed() from its own destructor, when the derived parts are already gone.
    // The pointers may therefore be compared here, but no method of the score or the view may be
    // called through them.
    if (scoreView && obj == static_cast<QObject*>(scoreView)) {
        setScoreView(nullptr);
    } else if (score && obj == static_cast<QObject*>(score)) {
        setScore(nullptr);
    }
}

void Timeline::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns, and need no new drawing.
    if (!event->spontaneous()) {
        setScore(score);
    }
}

void Timeline::requestInstrumentDialog()
{
    if (!canzo) {
        return;
    }
    if (QAction* a = getAction("instruments")) {
        canzo->cmd(a);
    }
    if (canzo->mixer()) {
        // The mixer gets the score again after the command, even when no action was found.
        canzo->mixer()->setScore(score);
    }
}

int Timeline::nstaves() const
{
    return score ? score->nstaves() : 0;
}

int Timeline::nmetas() const
{
    if (collapsed) {
        // Collapsed, the band has a blank row 0 and the measure row 1, whatever the visible flags
        // say. getMetaRow() and getLabels() keep to the same two rows.
        return 2;
    }
    int n = 0;
    for (const MetaRow& m : metas) {
        n += m.visible ? 1 : 0;
    }
    return n;
}

int Timeline::getMetaRow(const QString& name) const
{
    if (collapsed) {
        return name == tr("Measures") ? 1 : 0;
    }
    // Counts the visible rows above the named one: with Tempo hidden, Key Signature is row 2,
    // after Time Signature and Rehearsal Mark. A hidden or unknown name yields the number of
    // visible rows, which is the first row below the band.
    int row = 0;
    for (const MetaRow& m : metas) {
        if (m.name == name && m.visible) {
            return row;
        }
        if (m.visible) {
            ++row;
        }
    }
    return row;
}

unsigned Timeline::correctMetaRow(unsigned row) const
{
    // Turns a row on screen into an index in metas, hidden entries included. With Time Signature
    // (index 1) hidden, row 1 gives index 2. A row past the last visible one falls back to the
    // last entry.
    unsigned seen = 0;
    for (unsigned i = 0; i < metas.size(); ++i) {
        if (!metas[i].visible) {
            continue;
        }
        if (seen == row) {
            return i;
        }
        ++seen;
    }
    return unsigned(metas.size()) - 1;
}

int Timeline::correctStave(int row) const
{
    // Turns a row among the shown staves into a staff index: if staff 1 of three is hidden, row 1
    // gives staff 2. Negative rows come back unchanged, and rows too large give the last staff.
    if (row < 0 || !score) {
        return row;
    }
    int shown = 0;
    for (int i = 0; i < score->nstaves(); ++i) {
        if (!score->staff(i)->show()) {
            continue;
        }
        if (shown == row) {
            return i;
        }
        ++shown;
    }
    return score->nstaves() - 1;
}

int Timeline::correctPart(int row) const
{
    const int stave = correctStave(row);
    Staff* st = numToStaff(stave);
    if (!st) {
        return -1;
    }
    // getParts() repeats a part for each of its staves, so the result is the position of the
    // part's first staff and not a count of parts. For a part of two staves followed by a part of
    // one, staff 1 gives 0 and staff 2 gives 2.
    const QList<Part*> parts = getParts();
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i] == st->part()) {
            return i;
        }
    }
    return -1;
}

Staff* Timeline::numToStaff(int i) const
{
    return score ? score->staff(i) : nullptr;
}

QList<Part*> Timeline::getParts() const
{
    // The list has one entry per staff, which lets partLabel(), getLabels() and toggleShow() index
    // it by staff number. A null score gives an empty list.
    QList<Part*> l;
    if (!score) {
        return l;
    }
    for (Part* p : score->parts()) {
        for (int i = 0; i < p->nstaves(); ++i) {
            l.append(p);
        }
    }
    return l;
}

void Timeline::setMetaData(QGraphicsItem* item, int staff, ElementType type, Measure* measure, bool meta,
                           Element* element, QGraphicsItem* partner, Segment* segment)
{
    // The static makes the type registration run once, at the first call.
    static const int registered = qRegisterMetaType<ElementType>("Cv::ElementType");
    Q_UNUSED(registered);
    item->setData(KEY_STAFF, staff);
    item->setData(KEY_TYPE, QVariant::fromValue(type));
    // Pointers are stored as void*, so the readers must cast back to exactly the type stored here.
    // A derived element has already become an Element* through the parameter. KEY_COLUMN and
    // KEY_ITEMTYPE are not set here.
    item->setData(KEY_MEASURE, QVariant::fromValue(static_cast<void*>(measure)));
    item->setData(KEY_META, meta);
    item->setData(KEY_ELEMENT, QVariant::fromValue(static_cast<void*>(element)));
    item->setData(KEY_PARTNER, QVariant::fromValue(static_cast<void*>(partner)));
    item->setData(KEY_SEGMENT, QVariant::fromValue(static_cast<void*>(segment)));
}

Measure* Timeline::itemMeasure(const QGraphicsItem* item)
{
    // Cells keep their measure and staff as members, so they are asked first; other items answer
    // from their item data, and one without an entry gives null.
    if (auto cell = dynamic_cast<const TimelineCell*>(item)) {
        return cell->measure();
    }
    return static_cast<Measure*>(item->data(KEY_MEASURE).value<void*>());
}

Timeline::ItemType Timeline::itemKind(const QGraphicsItem* item)
{
    if (dynamic_cast<const TimelineCell*>(item)) {
        return TYPE_MEASURE;
    }
    // An item without this entry yields the zero value, TYPE_UNKNOWN.
    return item->data(KEY_ITEMTYPE).value<ItemType>();
}

Element* Timeline::itemElement(const QGraphicsItem* item)
{
    return static_cast<Element*>(item->data(KEY_ELEMENT).value<void*>());
}

Segment* Timeline::itemSegment(const QGraphicsItem* item)
{
    return static_cast<Segment*>(item->data(KEY_SEGMENT).value<void*>());
}

QGraphicsItem* Timeline::itemPartner(const QGraphicsItem* item)
{
    return static_cast<QGraphicsItem*>(item->data(KEY_PARTNER).value<void*>());
}

int Timeline::itemStaff(const QGraphicsItem* item)
{
    if (auto cell = dynamic_cast<const TimelineCell*>(item)) {
        return cell->staff();
    }
    const QVariant v = item->data(KEY_STAFF);
    // toInt() on a missing entry would give 0, which is a real staff, hence the explicit -1.
    return v.isValid() ? v.toInt() : -1;
}

// Plain text of a rich text.
static QString timelinePlainText(const QString& html)
{
    // Going through a document removes the markup, so a name made of tags alone counts as empty in
    // partLabel().
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

QString Timeline::cellToolTip(const QGraphicsItem* cell) const
{
    // Measure numbers are shown from 1: no() of 4 reads as 5, after the first letter of the
    // translated word.
    return tr("Measure").left(1) + " " + QString::number(itemMeasure(cell)->no() + 1) + ", "
           + partLabel(itemStaff(cell), getParts());
}

bool Timeline::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && scene()) {
        // the topmost item with a tooltip, as the scene picks it; a cell's is made here
        const auto help = static_cast<QHelpEvent*>(event);
        for (QGraphicsItem* i : scene()->items(mapToScene(help->pos()), Qt::IntersectsItemShape, Qt::DescendingOrder,
                                               transform())) {
            // An item with its own tooltip lying above the cell ends the search and leaves the
            // event to the base class. Items that have no tooltip and are not cells are passed
            // over.
            if (!i->toolTip().isEmpty()) {
                break;
            }
            if (dynamic_cast<const TimelineCell*>(i)) {
                QToolTip::showText(help->globalPos(), cellToolTip(i), viewport());
                return true;
            }
        }
    }
    return QGraphicsView::viewportEvent(event);
}

QString Timeline::partLabel(int staffIdx, const QList<Part*>& parts) const
{
    if (staffIdx < 0 || staffIdx >= parts.size()) {
        return QString();
    }
    const Part* p = parts[staffIdx];
    // The first name that is not empty wins: long name, part name, then instrument name. An index
    // outside the list gives an empty label.
    QString s = timelinePlainText(p->longName(Fraction(-1, 1)));
    if (s.isEmpty()) {
        s = timelinePlainText(p->partName());
    }
    if (s.isEmpty()) {
        s = p->instrumentName(Fraction(-1, 1));
    }
    return s;
}

std::vector<std::pair<QString, bool>> Timeline::getLabels() const
{
    // The labels must come in the order of the rows: first the meta band, then one per staff. The
    // flag of a staff label is the visibility of its part.
    std::vector<std::pair<QString, bool>> l;
    if (!score) {
        return l;
    }
    if (collapsed) {
        l.emplace_back(QString(), true);
        l.emplace_back(tr("Measures"), true);
    } else {
        for (const MetaRow& m : metas) {
            if (m.visible) {
                l.emplace_back(m.name, true);
            }
        }
    }
    const QList<Part*> parts = getParts();
    for (int i = 0; i < parts.size(); ++i) {
        // Hidden parts are listed too, with the flag false.
        l.emplace_back(partLabel(i, parts), parts[i]->show());
    }
    return l;
}

void Timeline::swapMeta(unsigned row, bool switchUp)
{
    const unsigned idx = correctMetaRow(row);
    // The partner is the nearest visible row in the wanted direction; -1 means no swap. Hidden
    // rows between the two keep their places: with index 1 hidden, moving row 0 down exchanges
    // indexes 0 and 2.
    int partner = -1;
    if (switchUp) {
        if (row != 0) {
            for (int i = int(idx) - 1; i >= 0; --i) {
                if (metas[i].visible) {
                    partner = i;
                    break;
                }
            }
        }
    } else if (unsigned(nmetas()) != row + 2) {
        for (int i = int(idx) + 1; i < int(metas.size()); ++i) {
            if (metas[i].visible) {
                partner = i;
                break;
            }
        }
    }
    if (partner >= 0) {
        std::swap(metas[idx], metas[partner]);
    }
    updateGrid(-1, -1);
}

void Timeline::toggleMetaRow()
{
    // The row is known from the text of the action that sent the signal, so a direct call without
    // a sender does nothing.
    auto action = qobject_cast<QAction*>(sender());
    if (!action) {
        return;
    }
    const QString t = action->text();
    if (t == tr("Hide all")) {
        for (MetaRow& m : metas) {
            // Hiding all still leaves the measure numbers, so the band keeps one row.
            m.visible = m.name == tr("Measures");
        }
    } else if (t == tr("Show all")) {
        for (MetaRow& m : metas) {
            m.visible = true;
        }
    } else {
        auto i = std::find_if(metas.begin(), metas.end(), [&t](const MetaRow& m) { return m.name == t; });
        // A text that matches no row changes nothing and skips the redrawing.
        if (i == metas.end()) {
            return;
        }
        i->visible = action->isChecked();
    }
    updateGrid(-1, -1);
}

void Timeline::toggleShow(int staffRow)
{
    if (!score) {
        return;
    }
    const QList<Part*> parts = getParts();
    if (staffRow < 0 || staffRow >= parts.size()) {
        return;
    }
    // The row counts staves, but visibility belongs to the part, so all staves of a part appear or
    // vanish together.
    Part* p = parts[staffRow];
    p->setShow(!p->show());
    // The whole score is marked for layout before update() runs, since showing or hiding a part
    // affects every page.
    score->masterScore()->setLayoutAll(-1, nullptr);
    score->masterScore()->update(true);
    if (canzo) {
        canzo->endCmd(false);
    }
}

}  // namespace Cv
