#ifndef CV_HARMONYCANVAS_H
#define CV_HARMONYCANVAS_H

#include <QFrame>
#include <QList>
#include <QStringList>
#include <QTransform>

#include "text/parsedchord.h"
#include "notes/pitchspelling.h"

namespace Cv {

class ChordDescription;
class ChordList;
class Element;
class TextSegment;

// Shows one chord description as movable text runs after the root and
// writes the runs back into the description's render list.
class HarmonyCanvas : public QFrame
{
    Q_OBJECT

public:
    explicit HarmonyCanvas(QWidget* parent = nullptr);
    ~HarmonyCanvas() override;

    void setChordDescription(ChordDescription* cd, ChordList* cl);
    ChordDescription* chordDescription() const { return _chordDescription; }
    // Writes the runs after the root into the shown description.
    void updateChordDescription();
    void render(const QList<RenderAction>& rl, double& x, double& y, int tpc, NoteSpellingType spelling,
                NoteCaseType noteCase);

    const QList<TextSegment*>& textSegments() const { return _segments; }
    // how many of the first runs show the root (never written back)
    int rootSegments() const { return _rootSegments; }
    const Element* dragElement() const { return _dragElement; }
    const QTransform& canvasTransform() const { return _matrix; }
    QPointF toCanvas(const QPointF& p) const { return _imatrix.map(p); }
    // Widget pixels from canvas units, as the next paint places them.
    void setTransform();

public slots:
    void deleteAction();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override {}
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dropEvent(QDropEvent*) override {}

private:
    void clearSegments();

    QList<TextSegment*> _segments;
    // the render list name of each run's text (a symbol name or the text)
    QStringList _tokens;
    QList<QFont> _fonts;
    int _rootSegments = 0;
    // the pen after the root
    QPointF _rootEnd;
    // the runs were moved or deleted since shown
    bool _edited = false;
    ChordDescription* _chordDescription = nullptr;
    ChordList* _chordList = nullptr;
    TextSegment* _moveElement = nullptr;
    QPointF _startMove;
    Element* _dragElement = nullptr;
    QTransform _matrix;
    QTransform _imatrix;
    double _extraMag = 3.0;
};

}  // namespace Cv

#endif
