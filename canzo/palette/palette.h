#ifndef CV_PALETTE_H
#define CV_PALETTE_H

#include <memory>

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <Qt>

namespace Cv {

class Element;
class PaletteCell;
class PalettePanel;
class Score;
class ScoreView;
class XmlReader;
class XmlWriter;

// A grid of palette cells as a widget: cells are applied by click or key,
// dragged to the score, and, unless read-only, take dropped elements and
// pictures and are reordered and deleted.
class Palette : public QWidget
{
    Q_OBJECT

public:
    explicit Palette(QWidget* parent = nullptr);
    // Takes the panel's settings and cells; a shared cell's element is cloned.
    explicit Palette(std::unique_ptr<PalettePanel> panel, QWidget* parent = nullptr);
    ~Palette() override;

    // The scale of palette cells on screen: the preference
    // "application/paletteScale" adjusted to the GUI scaling.
    static double guiMag();
    // Applies a copy of the element to the current score's selection as one
    // command; false when there is nothing to apply it to.
    static bool applyPaletteElement(Element* element, Qt::KeyboardModifiers modifiers);
    // Applies the current cell without modifiers.
    void applyPaletteElement();
    // Applies the cell under pos, unless applying is disabled.
    void applyElementAtPosition(QPoint pos, Qt::KeyboardModifiers modifiers);

    PaletteCell* add(int idx, Element* element, const QString& name, QString tag = QString(), double mag = 1.0);
    PaletteCell* append(Element* element, const QString& name, QString tag = QString(), double mag = 1.0);
    void clear();
    // The element of a cell of the shown cells; null out of range or empty.
    Element* element(int idx) const;
    PaletteCell* cellAt(int idx) const;
    int size() const { return _filterActive ? _dragCells.size() : _cells.size(); }
    // All cells, empty slots as null.
    const QList<PaletteCell*>& cells() const { return _cells; }
    void nextPaletteElement();
    void prevPaletteElement();
    // Shows only the cells matching text; true when none matched.
    bool filter(const QString& text);
    QPixmap pixmap(int idx) const;

    void setGrid(int hgrid, int vgrid);
    int gridWidth() const { return _hgrid; }
    int gridHeight() const { return _vgrid; }
    // The cell size on screen.
    int gridWidthM() const;
    int gridHeightM() const;
    void setMag(double v);
    double mag() const { return _extraMag; }
    void setReadOnly(bool val);
    bool readOnly() const { return _readOnly; }
    void setSystemPalette(bool val);
    bool systemPalette() const { return _systemPalette; }
    void setMoreElements(bool val);
    bool moreElements() const { return _moreElements; }
    void setName(const QString& s) { _name = s; }
    const QString& name() const { return _name; }
    void setDrawGrid(bool val) { _drawGrid = val; }
    bool drawGrid() const { return _drawGrid; }
    void setSelectable(bool val) { _selectable = val; }
    bool selectable() const { return _selectable; }
    void setDisableElementsApply(bool val) { _disableElementsApply = val; }
    bool disableElementsApply() const { return _disableElementsApply; }
    void setUseDoubleClickToActivate(bool val) { _useDoubleClickToActivate = val; }
    bool useDoubleClickToActivate() const { return _useDoubleClickToActivate; }
    void setYOffset(double val) { _yOffset = val; }
    double yOffset() const { return _yOffset; }
    void setShowContextMenu(bool val) { _showContextMenu = val; }
    bool showContextMenu() const { return _showContextMenu; }
    void setSymbolCodeMenu(bool val) { _symbolCodeMenu = val; }
    bool symbolCodeMenu() const { return _symbolCodeMenu; }
    bool filterActive() const { return _filterActive; }

    int getCurrentIdx() const { return _currentIdx; }
    void setCurrentIdx(int i) { _currentIdx = i; }
    int getSelectedIdx() const { return _selectedIdx; }
    void setSelected(int idx) { _selectedIdx = idx; }

    // Grid geometry in widget pixels.
    int columns() const;
    int rows() const;
    QRect idxRect(int idx) const;
    int idx(const QPoint& p) const;
    int idx2(const QPoint& p) const;
    // The staff space of the palette in pixels.
    double paletteSpatium() const;
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

    void write(XmlWriter& xml) const;
    void read(XmlReader& e);
    // Writes a palette file, ".cpal" appended when missing; reports failures itself.
    void write(const QString& path);
    // Replaces the cells by those of a palette file; false when nothing
    // usable was read, the palette then unchanged.
    bool read(const QString& path);

signals:
    void boxClicked(int index);
    void changed();
    void displayMore(const QString& paletteName);

public slots:
    void actionToggled(bool val);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Drops a fresh copy of e on the target, at pt or else at the target:
    // a clone of pattern, a copy of e read once for many targets, or else
    // a copy read anew.
    static void dropCopyOnTarget(Score* score, ScoreView* view, Element* target, Element* e,
                                 Qt::KeyboardModifiers modifiers, QPointF pt = QPointF(), bool pasteMode = false,
                                 const Element* pattern = nullptr);

    const QList<PaletteCell*>& activeCells() const { return _filterActive ? _dragCells : _cells; }
    int cellWidth() const;
    void fixHeight();
    void removeEmptyTrailingCells();
    void startDrag(Qt::KeyboardModifiers modifiers);
    void deleteCell(int idx);
    void takeOver(Palette& other);

    QString _name;
    QList<PaletteCell*> _cells;
    // Not owned: the filtered cells, or the order before a move drag.
    QList<PaletteCell*> _dragCells;
    int _hgrid = 50;
    int _vgrid = 60;
    int _currentIdx = -1;
    int _pressedIndex = -1;
    int _dragIdx = -1;
    int _selectedIdx = -1;
    QPoint _dragStartPosition;
    double _extraMag = 1.0;
    bool _drawGrid = false;
    bool _selectable = false;
    bool _disableElementsApply = false;
    bool _useDoubleClickToActivate = false;
    bool _readOnly = false;
    bool _systemPalette = false;
    double _yOffset = 0.0;
    bool _filterActive = false;
    bool _moreElements = false;
    bool _showContextMenu = true;
    bool _symbolCodeMenu = false;
};

}  // namespace Cv

#endif
