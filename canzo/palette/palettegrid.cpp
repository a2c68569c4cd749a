// The classic palette widget: its grid of cells, selection and applying.

#include <algorithm>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>

#include "element.h"
#include "palette.h"
#include "palettecell.h"
#include "palettecelliconengine.h"

namespace Cv {

Palette::Palette(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

Palette::~Palette() = default;

void Palette::setMag(double m)
{
    _mag = m;
    update();
}

void Palette::setGrid(int width, int height)
{
    _gridWidth = width;
    _gridHeight = height;
    updateGeometry();
    update();
}

void Palette::clear()
{
    _cells.clear();
    updateGeometry();
    update();
}

void Palette::append(Element* e, const QString& name, const QString& tag, double mag)
{
    _cells.push_back(std::make_shared<PaletteCell>(e, name, tag, mag));
    resize(width(), heightForWidth(width()));
    updateGeometry();
    update();
}

Element* Palette::element(int idx) const
{
    return idx >= 0 && idx < size() ? _cells[size_t(idx)]->element : nullptr;
}

QString Palette::name(int idx) const
{
    return idx >= 0 && idx < size() ? _cells[size_t(idx)]->name : QString();
}

QString Palette::tag(int idx) const
{
    return idx >= 0 && idx < size() ? _cells[size_t(idx)]->tag : QString();
}

void Palette::setSelected(int idx)
{
    _selectedIdx = idx;
    update();
}

int Palette::columns() const
{
    const int w = int(_gridWidth * guiMag());
    return std::max(1, w > 0 ? width() / w : 1);
}

QRect Palette::cellRect(int idx) const
{
    const int w = std::max(1, int(_gridWidth * guiMag()));
    const int h = std::max(1, int(_gridHeight * guiMag()));
    const int c = columns();
    return QRect((idx % c) * w, (idx / c) * h, w, h);
}

int Palette::idx(const QPoint& p) const
{
    for (int i = 0; i < size(); ++i) {
        if (cellRect(i).contains(p)) {
            return i;
        }
    }
    return -1;
}

QSize Palette::sizeHint() const
{
    const int w = std::max(1, int(_gridWidth * guiMag()));
    return QSize(w * std::max(1, size()), heightForWidth(w * std::max(1, size())));
}

int Palette::heightForWidth(int width) const
{
    const int w = std::max(1, int(_gridWidth * guiMag()));
    const int h = std::max(1, int(_gridHeight * guiMag()));
    const int c = std::max(1, width / w);
    const int rows = std::max(1, (size() + c - 1) / c);
    return rows * h;
}

bool Palette::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto help = static_cast<QHelpEvent*>(event);
        const int i = idx(help->pos());
        if (i < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), name(i), this, cellRect(i));
        }
        return true;
    }
    return QWidget::event(event);
}

void Palette::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(rect(), palette().color(QPalette::Base));
    for (int i = 0; i < size(); ++i) {
        const QRect r = cellRect(i);
        p.save();
        p.setPen(QPen(palette().color(QPalette::Mid)));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.restore();
        p.save();
        PaletteCellIconEngine(_cells[size_t(i)], _mag * guiMag()).paintCell(p, r, i == _selectedIdx, false);
        p.restore();
    }
}

void Palette::mousePressEvent(QMouseEvent* event)
{
    const int i = idx(event->pos());
    if (i < 0) {
        return;
    }
    if (_selectable) {
        setSelected(i);
        emit boxClicked(i);
    }
    if (!_doubleClickOnly && event->button() == Qt::LeftButton) {
        applyCell(i, event->modifiers());
    }
}

void Palette::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int i = idx(event->pos());
    if (i >= 0 && _doubleClickOnly) {
        applyCell(i, event->modifiers());
    }
}

void Palette::applyCell(int idx, Qt::KeyboardModifiers modifiers)
{
    if (Element* e = element(idx)) {
        applyPaletteElement(e, modifiers);
    }
}

PaletteScrollArea::PaletteScrollArea(Palette* palette, QWidget* parent) : QScrollArea(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(palette);
    setWidgetResizable(false);
}

void PaletteScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (QWidget* w = widget()) {
        const int width = viewport()->width();
        w->setFixedSize(width, std::max(1, w->heightForWidth(width)));
    }
}

}  // namespace Cv
