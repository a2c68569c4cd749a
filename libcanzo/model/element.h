#ifndef CV_ELEMENT_H
#define CV_ELEMENT_H

#include <QColor>
#include <QFlags>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

#include <QLineF>
#include <QVector>

#include "edit/editdata.h"
#include "core/fraction.h"
#include "scoreelement.h"
#include "layout/shape.h"
#include "core/spatium.h"
#include "symid.h"

class QByteArray;
class QPainter;

namespace Cv {

class ElementGroup;
class Measure;
class MeasureBase;
class Part;
class Staff;
class StaffType;

// The flags of an element; measures and segments use the bits from 0x2000 up.
enum class ElementFlag {
    NOTHING                  = 0x00000000,
    DROP_TARGET              = 0x00000001,
    NOT_SELECTABLE           = 0x00000002,
    MOVABLE                  = 0x00000004,
    COMPOSITION              = 0x00000008,   // a component of another element
    ON_STAFF                 = 0x00000020,   // vertical position relative to the staff
    SELECTED                 = 0x00000040,
    GENERATED                = 0x00000080,   // made by layout
    INVISIBLE                = 0x00000100,
    NO_AUTOPLACE             = 0x00000200,
    SYSTEM                   = 0x00000400,   // belongs to the whole system
    PLACE_ABOVE              = 0x00000800,
    SIZE_SPATIUM_INDEPENDENT = 0x00001000,
};

using ElementFlags = QFlags<ElementFlag>;
Q_DECLARE_OPERATORS_FOR_FLAGS(ElementFlags)

// Where an element stands relative to its staff.
enum class Placement : char {
    ABOVE, BELOW
};

// Everything that is drawn in a score: a place in the element tree, a
// position (computed by layout, plus the user's offset) in raster units
// relative to the parent, a bounding box, a track, flags, colour and
// stacking order.
class Element : public ScoreElement
{
public:
    explicit Element(Score* s = nullptr, ElementFlags f = ElementFlag::NOTHING);
    Element(const Element&);
    ~Element() override;

    virtual Element* clone() const = 0;
    // A copy linked to this element through an undoable command.
    virtual Element* linkedClone();

    Element* parent() const { return _parent; }
    void setParent(Element* e) { _parent = e; }
    // This element or its nearest ancestor of type t.
    Element* findAncestor(ElementType t);
    const Element* findAncestor(ElementType t) const;
    // This element or its nearest ancestor that is a measure (or any measure base).
    Measure* findMeasure();
    const Measure* findMeasure() const;
    MeasureBase* findMeasureBase();
    const MeasureBase* findMeasureBase() const;

    // flags
    ElementFlags flags() const { return _flags; }
    bool flag(ElementFlag f) const { return _flags & f; }
    void setFlag(ElementFlag f, bool v) { _flags.setFlag(f, v); }
    bool selected() const { return flag(ElementFlag::SELECTED); }
    virtual void setSelected(bool v) { setFlag(ElementFlag::SELECTED, v); }
    bool visible() const { return !flag(ElementFlag::INVISIBLE); }
    virtual void setVisible(bool v) { setFlag(ElementFlag::INVISIBLE, !v); }
    bool generated() const { return flag(ElementFlag::GENERATED); }
    void setGenerated(bool v) { setFlag(ElementFlag::GENERATED, v); }
    // Set only while a spatial-index query runs, so that an element listed
    // in several cells is found once.
    bool itemDiscovered() const { return _itemDiscovered; }
    void setItemDiscovered(bool v) { _itemDiscovered = v; }
    bool systemFlag() const { return flag(ElementFlag::SYSTEM); }
    void setSystemFlag(bool v) { setFlag(ElementFlag::SYSTEM, v); }
    bool sizeIsSpatiumDependent() const override { return !flag(ElementFlag::SIZE_SPATIUM_INDEPENDENT); }
    void setSizeIsSpatiumDependent(bool v) { setFlag(ElementFlag::SIZE_SPATIUM_INDEPENDENT, !v); }
    bool offsetIsSpatiumDependent() const override;
    Placement placement() const { return flag(ElementFlag::PLACE_ABOVE) ? Placement::ABOVE : Placement::BELOW; }
    void setPlacement(Placement p) { setFlag(ElementFlag::PLACE_ABOVE, p == Placement::ABOVE); }
    bool placeAbove() const { return placement() == Placement::ABOVE; }
    bool placeBelow() const { return placement() == Placement::BELOW; }
    virtual bool placeMultiple() const { return true; }
    virtual bool isMovable() const { return flag(ElementFlag::MOVABLE); }
    virtual bool isEditable() const { return !generated(); }
    bool isPrintable() const;
    bool autoplace() const;
    // Whether the element's outline goes into the skylines: visible and not
    // kept out of autoplacement by its own flag.
    bool addToSkyline() const { return !(_flags & (ElementFlag::INVISIBLE | ElementFlag::NO_AUTOPLACE)); }
    virtual void setAutoplace(bool v) { setFlag(ElementFlag::NO_AUTOPLACE, !v); }

    // geometry
    const QPointF& ipos() const { return _pos; }
    void setPos(const QPointF& p) { _pos = p; }
    void setPos(double x, double y) { _pos = QPointF(x, y); }
    virtual QPointF pos() const { return _pos + _offset; }
    virtual double x() const { return _pos.x() + _offset.x(); }
    virtual double y() const { return _pos.y() + _offset.y(); }
    virtual void move(const QPointF& s) { _pos += s; }
    virtual QPointF pagePos() const;
    virtual QPointF canvasPos() const;
    double pageX() const;
    double canvasX() const;
    const QPointF& offset() const { return _offset; }
    virtual void setOffset(const QPointF& o) { _offset = o; }
    // A pending user change of the offset: 0 none, 1 absolute, -1 relative.
    int offsetChanged() const { return _offsetChanged; }
    const QPointF& changedPos() const { return _changedPos; }
    void setOffsetChanged(bool v, bool absolute = true, const QPointF& diff = QPointF());
    // Turns a pending offset change into properties; the vertical amount still to apply.
    double rebaseOffset(bool nox = true);
    // Turns a pending offset change into the min distance; whether the
    // element's outline must move by rebase.
    bool rebaseMinDistance(double& md, double& yd, double sp, double rebase, bool above, bool fix);
    // Moves the element away from what its staff holds in the system, then
    // (with add) adds it to the staff's skyline.
    void autoplaceSegmentElement(bool above, bool add);
    void autoplaceMeasureElement(bool above, bool add);
    // Whether a styled property, the visibility, offset, colour, z or the
    // autoplacement switch differs from its default.
    virtual bool isUserModified() const;

    virtual const QRectF& bbox() const { return _bbox; }
    virtual QRectF& bbox() { return _bbox; }
    virtual double height() const { return _bbox.height(); }
    virtual void setHeight(double v) { _bbox.setHeight(v); }
    virtual double width() const { return _bbox.width(); }
    virtual void setWidth(double v) { _bbox.setWidth(v); }
    virtual void setbbox(const QRectF& r) const { _bbox = r; }
    virtual void addbbox(const QRectF& r) const { _bbox |= r; }
    virtual double baseLine() const { return -height(); }
    QRectF canvasBoundingRect() const { return _bbox.translated(canvasPos()); }
    QRectF pageBoundingRect() const { return _bbox.translated(pagePos()); }
    // The collision outline in element coordinates; the bounding box by default.
    virtual Shape shape() const { return Shape(bbox()); }
    // Page positions tested against shape().
    bool contains(const QPointF& p) const { return shape().contains(p - pagePos()); }
    bool intersects(const QRectF& r) const { return shape().intersects(r.translated(-pagePos())); }

    // time
    virtual Fraction tick() const;
    virtual Fraction rtick() const;
    virtual Fraction playTick() const { return tick(); }
    // The beat within the measure, 1/1 on the first beat.
    Fraction beat() const;

    // staff and track
    int track() const { return _track; }
    virtual void setTrack(int v) { _track = v; }
    int staffIdx() const { return _track >> 2; }
    virtual int vStaffIdx() const { return staffIdx(); }
    int voice() const { return _track & 3; }
    Staff* staff() const;
    Part* part() const;
    const StaffType* staffType() const;
    bool onTabStaff() const;

    virtual int subtype() const { return -1; }
    virtual QString subtypeName() const { return QString(); }
    virtual QString _name() const { return QString(name()); }

    virtual void draw(QPainter*) const {}
    // The text read out for the element.
    virtual QString accessibleInfo() const { return userName(); }
    virtual QString screenReaderInfo() const { return accessibleInfo(); }
    virtual QString accessibleExtraInfo() const { return QString(); }

    // dragging: one gesture is startDrag, drag steps, endDrag; the undo
    // commands are made at its end
    virtual std::unique_ptr<ElementGroup> getDragGroup(std::function<bool(const Element*)> isDragged);
    virtual void startDrag(EditData&);
    // The area to repaint.
    virtual QRectF drag(EditData&);
    virtual void endDrag(EditData&);
    // Lines from the dragged element to its anchor.
    virtual QVector<QLineF> dragAnchorLines() const { return QVector<QLineF>(); }
    QVector<QLineF> genericDragAnchorLines() const;

    // edit mode: startEdit, then startEditDrag / editDrag / endEditDrag
    // cycles and key edits, then endEdit
    virtual void startEdit(EditData&);
    // Whether the key of the edit data was taken.
    virtual bool edit(EditData&);
    virtual void startEditDrag(EditData&);
    virtual void editDrag(EditData&);
    virtual void endEditDrag(EditData&);
    virtual void endEdit(EditData&) {}
    virtual void editCut(EditData&) {}
    virtual void editCopy(EditData&) {}
    // Steps the current grip; false when it wrapped around.
    virtual bool nextGrip(EditData&) const;
    virtual bool prevGrip(EditData&) const;
    virtual QVector<QLineF> gripAnchorLines(Grip) const { return QVector<QLineF>(); }
    // 1 when the grips can be dragged without entering edit mode.
    virtual int normalModeEditBehavior() const { return 0; }
    virtual int gripsCount() const { return 0; }
    virtual Grip initialEditModeGrip() const { return NO_GRIP; }
    virtual Grip defaultGrip() const { return NO_GRIP; }
    virtual QVector<QPointF> gripsPositions() const { return QVector<QPointF>(); }
    // Moves the grip rectangles of the edit data to the grip positions.
    void updateGrips(EditData&) const;
    virtual void drawEditMode(QPainter*, EditData&);
    virtual bool mousePress(EditData&) { return false; }

    // single-element clipboard data: "Element" holding a note's duration,
    // the drag offset and the element
    virtual QByteArray mimeData(const QPointF& dragOffset) const;
    static Element* readMimeData(Score* score, const QByteArray& data, QPointF* dragOffset, Fraction* duration);
    // Whether the element takes the dropped element of the gesture, and taking it.
    virtual bool acceptDrop(EditData&) const { return false; }
    virtual Element* drop(EditData&) { return nullptr; }
    virtual void add(Element*) {}
    virtual void remove(Element*);
    virtual void change(Element* o, Element* n);
    virtual void layout() {}
    virtual void spatiumChanged(double oldValue, double newValue);
    virtual void localSpatiumChanged(double oldValue, double newValue);

    // appearance
    virtual QColor color() const { return _color; }
    virtual void setColor(const QColor& c) { _color = c; }
    QColor curColor() const;
    QColor curColor(bool isVisible) const;
    QColor curColor(bool isVisible, QColor normalColor) const;
    virtual double mag() const { return _mag; }
    void setMag(double v) { _mag = v; }
    double magS() const;
    int z() const;
    void setZ(int v) { _z = v; }
    int tag() const { return _tag; }
    void setTag(int v) { _tag = v; }
    Spatium minDistance() const { return _minDistance; }
    void setMinDistance(Spatium v) { _minDistance = v; }

    double spatium() const;
    bool concertPitch() const;
    double styleP(Sid idx) const;

    // symbols in the score's font, at magS
    QRectF symBbox(SymId id) const;
    QRectF symBbox(const std::vector<SymId>& s) const;
    double symWidth(SymId id) const;
    double symHeight(SymId id) const;
    double symAdvance(SymId id) const;
    void drawSymbol(SymId id, QPainter* p, const QPointF& o = QPointF(), qreal scale = 1.0) const;
    void drawSymbol(SymId id, QPainter* p, const QPointF& o, int n) const;
    void drawSymbols(const std::vector<SymId>& s, QPainter* p, const QPointF& o = QPointF(),
                     qreal scale = 1.0) const;
    void drawSymbols(const std::vector<SymId>& s, QPainter* p, const QPointF& o, const QSizeF& scale) const;
    double symWidth(const std::vector<SymId>& s) const;
    QPointF symStemDownNW(SymId id) const;
    QPointF symStemUpSE(SymId id) const;
    QPointF symStemDownSW(SymId id) const;
    QPointF symStemUpNW(SymId id) const;
    QPointF symCutOutNE(SymId id) const;
    QPointF symCutOutNW(SymId id) const;
    QPointF symCutOutSE(SymId id) const;
    QPointF symCutOutSW(SymId id) const;
    // Whether the score's font has the symbol.
    bool symIsValid(SymId id) const;

    // file I/O: one XML element under the type's name, its children the properties
    virtual void write(XmlWriter&) const;
    virtual void read(XmlReader&);
    virtual void writeProperties(XmlWriter&) const;
    // Whether the current tag was a property of the element (and consumed).
    virtual bool readProperties(XmlReader&);

    // Scans single-element clipboard data up to the element's start tag:
    // its type, or INVALID when there is none.
    static ElementType readType(XmlReader& e, QPointF* dragOffset, Fraction* duration);
    // A new element of the type; null for types their owners create.
    static Element* create(ElementType type, Score* score);
    static Element* name2Element(const QStringRef& name, Score* score);

    // Keyboard navigation from the selected element: the next (previous)
    // element; element classes refine the steps inside themselves.
    virtual Element* nextElement();
    virtual Element* prevElement();
    // The element of the next (previous) segment on this element's staff,
    // found through the nearest note, rest, chord, segment or measure above.
    virtual Element* nextSegmentElement();
    virtual Element* prevSegmentElement();

    // Deselects the element and hands it to the master score, which deletes
    // it at the end of the command.
    void deleteLater();

    // Calls func with data and this element when it is to be shown (or all is set).
    virtual void scanElements(void* data, void (*func)(void*, Element*), bool all = true);
    virtual Element* propertyDelegate(Pid) { return nullptr; }

    // Asks for a new layout from this element's tick on its staff, respectively of everything.
    virtual void triggerLayout() const;
    virtual void triggerLayoutAll() const;

    // properties
    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    using ScoreElement::propertyDefault;
    void reset() override;
    Pid propertyId(const QStringRef& name) const override;
    QString propertyUserValue(Pid) const override;
    using ScoreElement::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;
    bool isElement() const override { return true; }
    // Whether the property differs from its default.
    bool custom(Pid) const;
    void undoSetColor(const QColor& c);
    void undoSetVisible(bool v);

private:
    void writeLinks(XmlWriter&) const;
    void readLinks(XmlReader&);
    void readLinkId(XmlReader&);

    Element* _parent = nullptr;
    mutable QRectF _bbox;
    double _mag = 1.0;
    QPointF _pos;
    QPointF _offset;
    QPointF _changedPos;
    Spatium _minDistance;
    // the four-byte fields together: no padding between them
    int _offsetChanged = 0;
    int _track = -1;
    ElementFlags _flags;
    int _tag = 1;
    mutable int _z = -1;
    QColor _color;
    bool _itemDiscovered = false;
};

// A scan visitor that appends each element to the QList<Element*> given as data.
void collectElements(void* data, Element* e);

// v snapped to the nearest multiple of sp / raster (halves to even); a
// raster of 0 (not set yet) leaves v as it is.
double rasterSnap(double v, double sp, int raster);
// start plus the drag's move, snapped to the raster when the edit asks for it.
QPointF snappedDragOffset(const EditData& ed, const QPointF& start, double sp);

// The drawing order: by z, then selected ones last and invisible ones
// first, then the higher track first.
bool elementLessThan(const Element* e1, const Element* e2);
// The elements in that order, as a stable sort by elementLessThan puts them,
// each element's keys read once.
void sortForDrawing(QList<Element*>& elements);

}  // namespace Cv

#endif
