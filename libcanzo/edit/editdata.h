#ifndef CV_EDITDATA_H
#define CV_EDITDATA_H

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>
#include <QVector>

namespace Cv {

class CantoviaView;
class Element;
class ElementEditData;

// The index of one of an element's handles; the handles of lines have names.
class Grip
{
public:
    constexpr Grip(int i = -1) : _i(i) {}
    constexpr operator int() const { return _i; }
    Grip& operator++() { ++_i; return *this; }
    Grip& operator--() { --_i; return *this; }

    static const Grip START;
    static const Grip END;
    static const Grip MIDDLE;
    static const Grip OPENING;
    // the grips of slurs and ties after START and END
    static const Grip CONTROL1;
    static const Grip SHOULDER;
    static const Grip CONTROL2;
    static const Grip DRAG;

private:
    int _i;
};

inline constexpr Grip Grip::START { 0 };
inline constexpr Grip Grip::END { 1 };
inline constexpr Grip Grip::MIDDLE { 2 };
// the opening of a hairpin's wedge
inline constexpr Grip Grip::OPENING { 3 };
inline constexpr Grip Grip::CONTROL1 { 2 };
inline constexpr Grip Grip::SHOULDER { 3 };
inline constexpr Grip Grip::CONTROL2 { 4 };
inline constexpr Grip Grip::DRAG { 5 };
constexpr Grip NO_GRIP { -1 };

// The state of one drag or edit gesture, filled by the score view, with one
// record per element taking part. The records are the view's to free
// (clearData) when the gesture ends; the destructor leaves them alone.
class EditData
{
public:
    explicit EditData(CantoviaView* v = nullptr) : view(v) {}

    // The first record of e, or null.
    ElementEditData* getData(const Element* e) const;
    // Takes ownership of the record.
    void addData(ElementEditData* ed) { _data.append(ed); }
    void clearData();
    // Whether Control is held; textEditing is not consulted.
    bool control(bool textEditing = false) const;

    CantoviaView* view = nullptr;     // the view of the gesture, not owned
    QVector<QRectF> grip;             // one rectangle per grip, in canvas coordinates
    int grips = 0;                    // the number of grips of the edited element
    Grip curGrip = NO_GRIP;           // the grip being dragged or selected

    QPointF pos;                      // the pointer
    QPointF startMove;                // the pointer at the press
    QPoint startMovePixel;            // the same in pixels
    QPointF offsetOrigin;             // the dragged element's offset at the press
    QPointF lastPos;                  // the pointer at the previous event
    QPointF evtDelta;                 // the pointer's move since the previous event (edit drags)
    QPointF moveDelta;
    QPointF delta;                    // the pointer's move since the press (drags)
    QPointF dragOffset;               // the pointer's offset from the dragged element's origin
    bool hRaster = false;             // snap horizontal drags to the raster
    bool vRaster = false;             // snap vertical drags to the raster

    int key = 0;                      // the key of a key event (Qt::Key)
    Qt::KeyboardModifiers modifiers;  // the modifiers of the current event
    QString s;                        // the text of the key event
    Qt::MouseButtons buttons = Qt::NoButton;

    Element* element = nullptr;       // the element in edit mode
    Element* dropElement = nullptr;   // the element being dropped

private:
    QList<ElementEditData*> _data;
};

}  // namespace Cv

#endif
