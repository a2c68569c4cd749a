#ifndef CV_TIMELINE_H
#define CV_TIMELINE_H

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>

#include "model/elementtype.h"
#include "tdockwidget.h"
#include "timelinetheme.h"

class QGraphicsPathItem;
class QGraphicsRectItem;

namespace Cv {

class BarLine;
class Element;
class Measure;
class Part;
class Score;
class ScoreView;
class Segment;
class Staff;
class TRowLabels;
enum class BarLineType;
enum class SelState : char;

// The timeline: one column per measure and one row per staff under a band
// of meta rows (tempo, signatures, marks, bar lines, jumps, measure
// numbers). Every scene item carries its meaning in its item data.
class Timeline : public QGraphicsView
{
    Q_OBJECT

public:
    enum ItemType {
        TYPE_UNKNOWN = 0,
        TYPE_MEASURE,
        TYPE_META,
    };
    Q_ENUM(ItemType)

    // Item data keys.
    enum DataKey {
        KEY_STAFF = 0,
        KEY_TYPE = 1,
        KEY_MEASURE = 2,
        KEY_META = 3,
        KEY_ELEMENT = 4,
        KEY_PARTNER = 5,
        KEY_SEGMENT = 6,
        KEY_COLUMN = 7,     // the measure index of a meta value
        KEY_ITEMTYPE = 15,
    };

    using Collector = void (Timeline::*)(Segment*, int*, int);
    struct MetaRow {
        QString name;
        Collector collector;
        bool visible;
    };

    Timeline(TDockWidget* dockWidget, QWidget* parent = nullptr);
    ~Timeline() override;

    void setScore(Score* s);
    void setScoreView(ScoreView* v);
    Score* timelineScore() const { return score; }

    int nstaves() const;
    int nmetas() const;
    int getMetaRow(const QString& name) const;
    unsigned correctMetaRow(unsigned row) const;
    int correctStave(int row) const;
    int correctPart(int row) const;
    Staff* numToStaff(int i) const;
    QList<Part*> getParts() const;
    static void setMetaData(QGraphicsItem* item, int staff, ElementType type, Measure* measure, bool meta,
                            Element* element, QGraphicsItem* partner, Segment* segment);

    const TimelineTheme& activeTheme() const;
    const QPixmap* barlinePixmap(BarLineType t) const;

    int getWidth() const;
    int getHeight() const;
    void clearScene();
    void drawGrid(int rows, int cols, int startMeasure = 0, int endMeasure = -1);
    void updateGrid(int startMeasure = 0, int endMeasure = -1);
    void updateGridFromCmdState();
    // The cell's colour: filled in the theme where its measure has a note on its staff.
    QColor colorBox(QGraphicsRectItem* item, const TimelineTheme& theme) const;
    // The fill of the cell of the measure on the staff.
    QColor cellColor(Measure* measure, int staff, const TimelineTheme& theme) const;

    std::vector<std::pair<QString, bool>> getLabels() const;
    void toggleShow(int staffRow);
    void drawSelection();
    QString cursorIsOn();

    bool isCollapsed() const { return collapsed; }
    void setCollapsed(bool c) { collapsed = c; }
    const std::vector<MetaRow>& metaRows() const { return metas; }
    int getGridWidth() const { return gridWidth; }
    int getGridHeight() const { return gridHeight; }
    void setGridWidth(int w) { gridWidth = w; }
    TRowLabels* labelColumn() const { return rowLabels; }
    QGraphicsPathItem* visibleOutline() const { return visibleViewItem; }
    QGraphicsPathItem* selectionOutline() const { return selectionItem; }
    QGraphicsItem* hoveredItem() const { return hoverItem; }
    const std::vector<std::pair<QGraphicsItem*, int>>& metaBand() const { return metaItems; }
    // The grid cell of a measure (counted from 0) and staff; null when none.
    QGraphicsRectItem* cellAt(int measureIdx, int staff) const;

    // Item data readers.
    static Measure* itemMeasure(const QGraphicsItem* item);
    static Element* itemElement(const QGraphicsItem* item);
    static Segment* itemSegment(const QGraphicsItem* item);
    static QGraphicsItem* itemPartner(const QGraphicsItem* item);
    static int itemStaff(const QGraphicsItem* item);
    static ItemType itemKind(const QGraphicsItem* item);

public slots:
    void handleScroll(int value);
    void updateView();
    void objectDestroyed(QObject* obj);
    void changeSelection(SelState);
    void mouseOver(QPointF pos);
    void swapMeta(unsigned row, bool switchUp);
    void contextMenuEvent(QContextMenuEvent* event) override;
    void requestInstrumentDialog();
    void toggleMetaRow();
    void updateTimelineTheme();

signals:
    void moved(QPointF);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // a second press soon after the first selects as the first does
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void buildMetas();
    // The meta values of the measures first to last - 1.
    void metaPass(int first, int last);
    // Drops the meta values of the measures first to last - 1; false when
    // a measure outside them is numbered otherwise than when it was drawn.
    bool dropMetaColumns(int first, int last);
    bool addMetaValue(int x, int measureX, const QString& text, int row, ElementType type, Element* element,
                      Segment* segment, Measure* measure, const QString& tooltip = QString());
    void tempoMeta(Segment* seg, int* stagger, int pos);
    void timeMeta(Segment* seg, int* stagger, int pos);
    void rehearsalMeta(Segment* seg, int* stagger, int pos);
    void keyMeta(Segment* seg, int* stagger, int pos);
    void barlineMeta(Segment* seg, int* stagger, int pos);
    void jumpMarkerMeta(Segment* seg, int* stagger, int pos);
    void measureMeta(Segment* seg, int* stagger, int pos);
    void annotationMeta(Segment* seg, int* stagger, int pos, ElementType type, const QString& rowName);
    QString partLabel(int staffIdx, const QList<Part*>& parts) const;
    QString cellToolTip(const QGraphicsItem* cell) const;
    void endHover();
    // Gives the hovered meta value its own depth and colour back.
    void dropHover();
    Measure* coveringMeasure(Measure* m) const;
    void selectMeasureCell(Measure* measure, int staff, Qt::KeyboardModifiers mods);
    void endTimelineCmd();

    int gridWidth = 20;
    int gridHeight = 20;
    int maxZoom = 50;
    int minZoom = 5;
    int spacing = 5;
    TimelineTheme lightTheme;
    TimelineTheme darkTheme;
    bool startRepeatInMeasure = false;
    Element* leftJumpMarker = nullptr;
    Element* rightJumpMarker = nullptr;
    double rightAlignedWidth = 0.0;
    int rightAlignedCount = 0;
    QColor hoverBaseColor;
    int hoverOldZValue = -1;
    QGraphicsItem* hoverItem = nullptr;
    std::map<BarLineType, QPixmap*> barlinePixmaps;
    bool barlineMode = false;
    TDockWidget* dock = nullptr;
    TRowLabels* rowLabels = nullptr;
    Score* score = nullptr;
    ScoreView* scoreView = nullptr;
    int oldRows = 0;
    int oldCols = 0;
    int oldMetas = -1;   // meta rows of the last drawing: the cells lie below them
    QGraphicsPathItem* outsideViewItem = nullptr;
    QGraphicsPathItem* visibleViewItem = nullptr;
    QGraphicsPathItem* selectionItem = nullptr;
    QGraphicsRectItem* lassoItem = nullptr;
    std::vector<std::pair<QGraphicsItem*, int>> metaItems;
    // the grid cells by measure and staff (measure × rows + staff), and
    // those the selection tinted
    std::vector<QGraphicsRectItem*> cellItems;
    std::vector<size_t> tintedCells;
    bool recolourAllCells = false;
    // each measure's number and irregularity when its meta values were drawn
    std::vector<std::pair<int, bool>> metaNumbers;
    // the cells the score view shows, as the outline was last drawn
    QRegion outlinedCells;
    QRect outlinedScene;
    const TimelineTheme* outlinedTheme = nullptr;
    // the theme read once for a whole drawing: each reading asks the preferences
    const TimelineTheme* drawingTheme = nullptr;
    QPainterPath selectionPath;
    QRectF oldSelectionRect;
    bool mousePressed = false;
    int pressPos[2] = { 0, 0 };
    bool collapsed = false;
    std::vector<MetaRow> metas;
    int lastNumberedMeasure = 0;
    // the measure numbered last in the pass, and its index
    Measure* numberedMeasure = nullptr;
    int numberedMeasureIndex = 0;
    int metaZValue = 0;
    bool keepScrollOnce = false;
    int dragState = 0;
};

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::ElementType)

#endif
