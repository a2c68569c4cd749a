#ifndef CV_PALETTE_H
#define CV_PALETTE_H

#include <memory>
#include <vector>

#include <QPointF>
#include <QScrollArea>
#include <QWidget>
#include <Qt>

namespace Cv {

class Element;
class PaletteCell;
class Score;
class ScoreView;

// The classic palette widget, a grid of cells that each show an element
// with its name as tool tip and a tag in the corner; and the palettes'
// shared helpers. So far the grid with selection and applying; the editing
// of cells and the palette's file form are not built yet.
class Palette : public QWidget
{
    Q_OBJECT

public:
    explicit Palette(QWidget* parent = nullptr);
    ~Palette() override;

    // The scale of palette cells on screen, the preference
    // "application/paletteScale".
    static double guiMag();
    // Applies a copy of the element to the current score's selection as one
    // command; false when there is nothing to apply it to.
    static bool applyPaletteElement(Element* element, Qt::KeyboardModifiers modifiers);

    void setMag(double m);
    double mag() const { return _mag; }
    void setGrid(int width, int height);
    // Removes all cells; the selected index stays.
    void clear();
    // Takes ownership of the element.
    void append(Element* e, const QString& name, const QString& tag = QString(), double mag = 1.0);
    int size() const { return int(_cells.size()); }
    // Null past the last cell.
    Element* element(int idx) const;
    QString name(int idx) const;
    QString tag(int idx) const;

    bool selectable() const { return _selectable; }
    void setSelectable(bool v) { _selectable = v; }
    bool applyElementsOnDoubleClickOnly() const { return _doubleClickOnly; }
    void setApplyElementsOnDoubleClickOnly(bool v) { _doubleClickOnly = v; }
    int selectedIdx() const { return _selectedIdx; }
    void setSelected(int idx);

    // The cell under a widget point; -1 for none.
    int idx(const QPoint& p) const;
    QRect cellRect(int idx) const;
    int columns() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

signals:
    void boxClicked(int idx);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Drops a fresh copy of e on the target, at pt or else at the target.
    static void dropCopyOnTarget(Score* score, ScoreView* view, Element* target, Element* e,
                                 Qt::KeyboardModifiers modifiers, QPointF pt = QPointF(), bool pasteMode = false);
    void applyCell(int idx, Qt::KeyboardModifiers modifiers);

    std::vector<std::shared_ptr<PaletteCell>> _cells;
    double _mag = 1.0;
    int _gridWidth = 50;
    int _gridHeight = 60;
    int _selectedIdx = -1;
    bool _selectable = false;
    bool _doubleClickOnly = false;
};

// A scroll area that shows a palette at the width it is given.
class PaletteScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    PaletteScrollArea(Palette* palette, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace Cv

#endif
