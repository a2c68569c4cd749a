// The palette widget's cells, grid geometry, search filter and painting.

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "model/element.h"
#include "marks/icon.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "palette.h"
#include "palettecell.h"
#include "palettepanel.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "core/spatium.h"
#include "style/style.h"

namespace Cv {

namespace {

// 1.764 mm, the palette's staff space at 96 dots per inch
constexpr double PALETTE_SPATIUM = 6.667086614173229;

// Callback for scanElements(), which passes the painter through as data. An element draws relative
// to its own position, so the painter is moved there first; the restore gives the next element the
// same origin again.
void paintPaletteElement(void* data, Element* e)
{
    auto p = static_cast<QPainter*>(data);
    p->save();
    p->translate(e->pos());
    e->draw(p);
    p->restore();
}

// Gives the staff setting a new cell starts with in add(); callers may overwrite it afterwards, as
// the constructor from a panel does.
bool drawsStaff(ElementType t)
{
    switch (t) {
    case ElementType::BAR_LINE:
    case ElementType::CLEF:
    case ElementType::KEY_SIG:
    case ElementType::TIME_SIG:
    case ElementType::REST:
    case ElementType::CHORD:
    case ElementType::BAGPIPE_EMBELLISHMENT:
        return true;
    default:
        return false;
    }
}

}  // namespace

Palette::Palette(QWidget* parent) : QWidget(parent)
{
    setObjectName("palette-cells");
    setGrid(50, 60);
    setMouseTracking(true);
    setReadOnly(false);
    // The height hint is ignored because fixHeight() sets the height from the width.
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
}

// Builds the widget from a panel, which it consumes. Grid and magnification are set before the
// cells, because append() already computes the height from them. Null cells and cells without an
// element are left out.
Palette::Palette(std::unique_ptr<PalettePanel> panel, QWidget* parent) : Palette(parent)
{
    setName(panel->name());
    setGrid(panel->gridSize().width(), panel->gridSize().height());
    setMag(panel->mag());
    setDrawGrid(panel->drawGrid());
    setMoreElements(panel->moreElements());

    const std::vector<PaletteCellPtr> cells = panel->takeCells(0, panel->ncells());
    for (const PaletteCellPtr& c : cells) {
        if (!c || !c->element) {
            continue;
        }
        Element* e = nullptr;
        // A cell that nobody else holds gives up its element, and clearing the pointer leaves the
        // element with one owner. A shared cell keeps its own, so a clone is taken.
        if (c.use_count() == 1) {
            e = c->element;
            c->element = nullptr;
        } else {
            e = c->element->clone();
        }
        PaletteCell* cell = append(e, c->name, c->tag, c->mag);
        cell->drawStaff = c->drawStaff;
        cell->xoffset = c->xoffset;
        cell->yoffset = c->yoffset;
    }
    if (_moreElements && canzo) {
        connect(this, &Palette::displayMore, canzo, &Cantovia::showMasterPalette);
    }
}

Palette::~Palette()
{
    qDeleteAll(_cells);
}

// The minimum size is rounded while gridWidthM() cuts off, so a widget of minimum width still
// holds a column: 50 at a guiMag() of 1.25 gives 63 here and 62 there.
void Palette::setGrid(int hgrid, int vgrid)
{
    _hgrid = hgrid;
    _vgrid = vgrid;
    const QSize s(int(std::lround(_hgrid * guiMag())), int(std::lround(_vgrid * guiMag())));
    setSizeIncrement(s);
    setBaseSize(s);
    setMinimumSize(s);
    updateGeometry();
}

int Palette::gridWidthM() const
{
    return int(_hgrid * guiMag());
}

int Palette::gridHeightM() const
{
    return int(_vgrid * guiMag());
}

// Scales the contents only; the size of the cells comes from the grid.
void Palette::setMag(double v)
{
    _extraMag = v;
}

void Palette::setReadOnly(bool val)
{
    _readOnly = val;
    setAcceptDrops(!val);
}

// A system palette is made read-only, but passing false does not make it writable again.
void Palette::setSystemPalette(bool val)
{
    _systemPalette = val;
    if (val) {
        setReadOnly(true);
    }
}

// Adds or removes the "Show More" cell at the end. It is recognized by its tag, since its name is
// translated, and a repeated call adds no second one.
void Palette::setMoreElements(bool val)
{
    _moreElements = val;
    if (val && (_cells.isEmpty() || !_cells.last() || _cells.last()->tag != "ShowMore")) {
        auto cell = new PaletteCell;
        cell->name = tr("Show More");
        cell->tag = "ShowMore";
        _cells.append(cell);
    } else if (!val && !_cells.isEmpty() && _cells.last() && _cells.last()->tag == "ShowMore") {
        delete _cells.takeLast();
    }
}

// Returns 0 if not even one cell fits, so callers must test the result before dividing by it.
int Palette::columns() const
{
    const int w = gridWidthM();
    return w > 0 ? width() / w : 0;
}

// Shares the width left over among the columns. At a width of 230 and a grid of 50 there are 4
// columns and 30 pixels over, so each cell gets 50 + 30 / 4 = 57; the last 2 pixels stay unused.
int Palette::cellWidth() const
{
    const int c = columns();
    return c ? gridWidthM() + (width() % gridWidthM()) / c : gridWidthM();
}

int Palette::rows() const
{
    const int c = columns();
    // Rounds up: 10 cells in 4 columns take (10 + 3) / 4 = 3 rows.
    return c ? (size() + c - 1) / c : 0;
}

// Cells run from left to right, then down: with 4 columns of 57 by 60 pixels, index 6 is column 2
// of row 1, at (114, 60). The upper end is not checked, so free slots after the last cell have a
// rectangle too.
QRect Palette::idxRect(int i) const
{
    const int c = columns();
    if (i < 0 || c == 0) {
        return QRect();
    }
    const int cw = cellWidth();
    const int h = gridHeightM();
    return QRect(cw * (i % c), h * (i / c), cw, h);
}

int Palette::idx(const QPoint& p) const
{
    const int i = idx2(p);
    return i >= size() ? -1 : i;
}

// Unlike idx(), this also returns the free slots of the last row: with 10 cells in 4 columns, 10
// and 11 are valid here and -1 there.
int Palette::idx2(const QPoint& p) const
{
    const int c = columns();
    const int h = gridHeightM();
    if (c == 0 || h <= 0) {
        return -1;
    }
    const int row = p.y() / h;
    const int col = p.x() / cellWidth();
    const int i = row * c + col;
    // The unused pixels at the right edge would give column c, which is the first cell of the next
    // row, so they are rejected.
    if (col >= c || i < 0 || i >= rows() * c) {
        return -1;
    }
    return i;
}

double Palette::paletteSpatium() const
{
    return _extraMag * PALETTE_SPATIUM * guiMag();
}

int Palette::heightForWidth(int w) const
{
    const int gw = gridWidthM();
    // At least one column and one row are assumed, so that an empty or very narrow palette still
    // gets a height.
    const int c = std::max(1, gw > 0 ? w / gw : 0);
    const int n = size() + (_moreElements ? 1 : 0);
    const int r = std::max(1, (n + c - 1) / c);
    return gridHeightM() * r + int(std::lround(paletteSpatium() * 2.0 * _yOffset));
}

QSize Palette::sizeHint() const
{
    const int gw = gridWidthM();
    return QSize(gw > 0 ? gw * (width() / gw) : 0, heightForWidth(width()));
}

void Palette::fixHeight()
{
    setFixedHeight(heightForWidth(width()));
}

void Palette::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Setting the height causes another resize, but the height depends on the width and not on
    // itself, so this settles.
    fixHeight();
}

// Puts an element into slot i of the full list, whatever the filter shows, and deletes the cell
// that was there. A slot past the end is reached by filling up with null cells: i = 5 in a list of
// 3 appends three and uses the last. Code that walks the cells must therefore expect null. A
// negative i returns null and leaves the element with the caller.
PaletteCell* Palette::add(int i, Element* e, const QString& name, QString tag, double mag)
{
    if (i < 0) {
        return nullptr;
    }
    if (e) {
        // The cell alone decides where the element is painted, so a position from elsewhere must
        // not shift it.
        e->setPos(QPointF());
        e->setOffset(QPointF());
    }
    while (_cells.size() <= i) {
        _cells.append(nullptr);
    }
    delete _cells[i];
    auto cell = new PaletteCell;
    cell->element = e;
    cell->name = name;
    cell->tag = tag;
    cell->drawStaff = e && drawsStaff(e->type());
    cell->mag = mag;
    _cells[i] = cell;
    if (e && e->type() == ElementType::ICON) {
        if (QAction* a = getAction(static_cast<Icon*>(e)->action().constData())) {
            connect(a, &QAction::toggled, this, &Palette::actionToggled);
        }
    }
    update();
    updateGeometry();
    return cell;
}

// A null element adds an empty slot and returns null.
PaletteCell* Palette::append(Element* e, const QString& name, QString tag, double mag)
{
    if (!e) {
        _cells.append(nullptr);
        return nullptr;
    }
    int i = _cells.size();
    if (_moreElements) {
        // the "Show More" cell stays last
        for (int k = _cells.size() - 1; k >= 0; --k) {
            if (_cells[k] && _cells[k]->tag == "ShowMore") {
                // Opens a gap for add() to fill: with A, B and "Show More", the new cell takes
                // index 2 and "Show More" moves to 3.
                _cells.insert(k, nullptr);
                i = k;
                break;
            }
        }
    }
    PaletteCell* cell = add(i, e, name, tag, mag);
    fixHeight();
    return cell;
}

void Palette::clear()
{
    qDeleteAll(_cells);
    _cells.clear();
    // This list holds the same pointers as _cells, so it must not keep them after the delete, nor
    // delete them itself.
    _dragCells.clear();
}

// The index counts within the active cells. Null means either out of range or an empty slot.
PaletteCell* Palette::cellAt(int i) const
{
    const QList<PaletteCell*>& cells = activeCells();
    return i >= 0 && i < cells.size() ? cells[i] : nullptr;
}

Element* Palette::element(int i) const
{
    PaletteCell* cell = cellAt(i);
    return cell ? cell->element : nullptr;
}

void Palette::nextPaletteElement()
{
    // Stops at the end and in front of an empty slot, and does nothing while no cell is current.
    if (_currentIdx != -1 && _currentIdx + 1 < size() && cellAt(_currentIdx + 1)) {
        ++_currentIdx;
    }
    update();
}

void Palette::prevPaletteElement()
{
    if (_currentIdx > 0 && cellAt(_currentIdx - 1)) {
        --_currentIdx;
    }
    update();
}

// Ignores which action was toggled and searches again: the first icon cell with a checked action
// becomes the selected one, or none does.
void Palette::actionToggled(bool)
{
    _selectedIdx = -1;
    const QList<PaletteCell*>& cells = activeCells();
    for (int i = 0; i < cells.size(); ++i) {
        PaletteCell* cell = cells[i];
        if (!cell || !cell->element || cell->element->type() != ElementType::ICON) {
            continue;
        }
        QAction* a = getAction(static_cast<Icon*>(cell->element)->action().constData());
        if (a && a->isChecked()) {
            _selectedIdx = i;
            break;
        }
    }
    update();
}

// Returns true if the text finds nothing. A text that begins the palette's name, as the empty text
// does, keeps all cells. Otherwise only the last word typed counts, compared with the start of
// each word of a cell's name: "half no" finds "Whole note" through "no".
bool Palette::filter(const QString& text)
{
    _filterActive = false;
    setMouseTracking(true);
    _dragCells.clear();
    const QString t = text.toLower();
    bool res = true;
    if (_name.startsWith(t, Qt::CaseInsensitive)) {
        _dragCells = _cells;
        if (t.isEmpty() || (!_cells.isEmpty() && _cells.first())) {
            res = false;
        } else {
            _filterActive = true;
        }
    } else {
        QString last;
        const QStringList words = t.split(' ');
        for (int i = words.size() - 1; i >= 0; --i) {
            if (!words[i].trimmed().isEmpty()) {
                last = words[i].trimmed();
                break;
            }
        }
        for (PaletteCell* cell : qAsConst(_cells)) {
            bool match = false;
            if (cell && !last.isEmpty()) {
                for (const QString& w : cell->name.toLower().split(' ')) {
                    if (w.trimmed().startsWith(last, Qt::CaseSensitive)) {
                        match = true;
                        break;
                    }
                }
            }
            if (t.isEmpty() || match) {
                _dragCells.append(cell);
                res = false;
            } else {
                _filterActive = true;
            }
        }
    }
    fixHeight();
    updateGeometry();
    return res;
}

QPixmap Palette::pixmap(int i) const
{
    PaletteCell* cell = cellAt(i);
    if (!cell || !cell->element) {
        return QPixmap();
    }
    Element* e = cell->element;
    // Pixels per score unit. With all magnifications at 1, an element two staff spaces wide
    // becomes 2 * 6.667, rounded to 13 pixels.
    const double cellMag = guiMag() * _extraMag * PALETTE_SPATIUM / gscore->spatium() * cell->mag;
    e->layout();
    QRectF r = e->bbox();
    const int w = int(std::lround(r.width() * cellMag));
    const int h = int(std::lround(r.height() * cellMag));
    // A pixmap without area cannot be painted on, so a null one is returned.
    if (w * h == 0) {
        return QPixmap();
    }
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (e->type() == ElementType::ICON) {
        static_cast<Icon*>(e)->setExtent(w < h ? w : h);
    }
    p.scale(cellMag, cellMag);
    p.translate(-r.topLeft());
    const QPointF pos = e->pos();
    // paintPaletteElement() moves the painter by the element's position, which would push the
    // drawing out of the pixmap, so it is zero while drawing and put back afterwards.
    e->setPos(QPointF());
    if (e->type() == ElementType::CHORD) {
        for (Note* n : static_cast<Chord*>(e)->notes()) {
            n->setSelected(true);
        }
        p.setPen(QPen(e->curColor()));
    } else {
        p.setPen(palette().brush(QPalette::Normal, QPalette::Text).color());
    }
    e->scanElements(&p, paintPaletteElement, true);
    e->setPos(pos);
    return pm;
}

void Palette::paintEvent(QPaintEvent* event)
{
    // the cells are drawn with the palette score's style
    if (!gscore) {
        return;
    }
    const double spatium = gscore->spatium();
    gscore->style().set(Sid::spatium, 25.0);
    // magS is the staff space in pixels; mag turns score units into pixels.
    const double magS = PALETTE_SPATIUM * _extraMag * guiMag();
    const double mag = magS / spatium;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor bg(246, 240, 218);
    if (preferences.getBool("ui/canvas/foreground/useColor")) {
        bg = preferences.getColor("ui/canvas/foreground/color");
    }
    p.setBrush(bg);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(0, 0, width(), height(), 2, 2);

    const int c = columns();
    const int hh = gridHeightM();
    if (c == 0 || hh <= 0) {
        return;
    }
    const int cw = cellWidth();
    const int nrows = rows();

    if (_drawGrid) {
        // Lines are drawn only between cells, not along the outer edge.
        p.setPen(Qt::gray);
        for (int row = 1; row < nrows; ++row) {
            p.drawLine(0, row * hh, c * cw, row * hh);
        }
        for (int column = 1; column < c; ++column) {
            p.drawLine(cw * column, 0, cw * column, nrows * hh);
        }
    }

    const double staffLineWidth = Canzo::_defaultStyle.value(Sid::staffLineWidth).value<Spatium>().val() * magS;
    const QPen staffPen(Qt::black, staffLineWidth);
    const int iconSize = std::min(cw, hh) - 4;
    const QRect dirty = event->rect();

    const QList<PaletteCell*>& cells = activeCells();
    // only the rows inside the update rectangle
    const int firstRow = std::max(0, dirty.top() / hh);
    const int lastRow = std::max(0, dirty.bottom() / hh);
    // The last row may be partly filled. With rows of 60 pixels and 4 columns, an update from y =
    // 70 to 130 covers rows 1 and 2, indexes 4 to 11, cut to the number of cells.
    const int end = std::min(int(cells.size()), (lastRow + 1) * c);
    for (int i = firstRow * c; i < end; ++i) {
        const QRect r = idxRect(i);
        if (!r.intersects(dirty)) {
            continue;
        }
        const QRect rShift = r.translated(0, int(gscore->spatium() * _yOffset));
        QColor sel = Canzo::selectColor[0];
        // Selected wins over pressed, and pressed over current. This comes before the null test,
        // so empty slots are highlighted too.
        if (i == _selectedIdx) {
            sel.setAlphaF(0.5);
            p.fillRect(r, sel);
        } else if (i == _pressedIndex) {
            sel.setAlphaF(0.75);
            p.fillRect(r, sel);
        } else if (i == _currentIdx) {
            sel.setAlphaF(0.2);
            p.fillRect(r, sel);
        }
        PaletteCell* cell = cells[i];
        if (!cell) {
            continue;
        }
        if (!cell->tag.isEmpty()) {
            p.save();
            p.setPen(QColor(Qt::darkGray));
            QFont f(p.font());
            f.setPointSize(12);
            p.setFont(f);
            if (cell->tag == "ShowMore") {
                p.drawText(r, Qt::AlignCenter, "???");
            } else {
                p.drawText(rShift, Qt::AlignLeft | Qt::AlignTop, cell->tag);
            }
            p.restore();
        }
        Element* el = cell->element;
        if (!el) {
            continue;
        }
        // An icon gets its size in pixels through its extent, so it is not scaled.
        double cellMag = 1.0;
        if (el->type() == ElementType::ICON) {
            static_cast<Icon*>(el)->setExtent(iconSize);
        } else {
            cellMag = cell->mag * mag;
        }
        el->layout();

        if (cell->drawStaff) {
            p.setPen(staffPen);
            // Five lines span four spaces, so the top one lies two spaces above the middle. In a
            // cell 60 high with 6.667 pixels per space it is at 30 - 13 = 17. The staff is drawn
            // before the painter is scaled and does not grow with the cell's own scale.
            const double y = r.y() + hh * 0.5 - std::lround(2.0 * magS) + spatium * _yOffset * cellMag;
            const double x1 = r.x() + 3;
            const double x2 = x1 + cw - 6;
            for (int line = 0; line < 5; ++line) {
                const double yl = y + line * magS;
                p.drawLine(QLineF(x1, yl, x2, yl));
            }
        }
        p.save();
        p.scale(cellMag, cellMag);
        // From here on the painter works in score units, so the cell size is divided by the scale:
        // 57 pixels at 0.25 are 228 units. The cell's offsets are in staff spaces and are
        // multiplied by spatium.
        const double gw = cw / cellMag;
        const double gh = hh / cellMag;
        const double gx = gw * (i % c) + cell->xoffset * spatium;
        const double gy = gh * (i / c) + cell->yoffset * spatium;
        const double sw = el->width();
        const double sh = el->height();
        const QRectF box = el->bbox();
        // Centres the bounding box, not the origin: with gw 228, a width of 40 and a left edge of
        // -10, dx is gx + 94 + 10.
        const double dx = gx + (gw - sw) * 0.5 - box.left();
        // On a staff the origin goes to the top staff line, so the element keeps its true height
        // on the staff; without one it is centred.
        double dy = cell->drawStaff ? gy + gh * 0.5 - 2.0 * spatium : gy + (gh - sh) * 0.5 - box.top();
        dy += spatium * _yOffset;
        p.translate(dx, dy);
        // Kept in the scaled units of the painter, not in pixels.
        cell->x = dx;
        cell->y = dy;

        QColor color;
        if (i == _selectedIdx) {
            color = palette().color(QPalette::Active, QPalette::HighlightedText);
        } else if (el->type() == ElementType::CHORD) {
            color = el->curColor();
        } else {
            color = palette().color(QPalette::Normal, QPalette::Text);
        }
        p.setPen(QPen(color));
        el->scanElements(&p, paintPaletteElement, true);
        p.restore();
    }
}

}  // namespace Cv
