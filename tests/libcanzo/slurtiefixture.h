#ifndef CV_TEST_SLURTIEFIXTURE_H
#define CV_TEST_SLURTIEFIXTURE_H

// Slurs and ties on hand-built systems: chords with stems laid out, a view
// that answers which element lies under the pointer and records the drop
// target, and the file form of an element as text.

#include <QBuffer>

#include "core/cantoviaview.h"
#include "linefixture.h"
#include "file/xmlwriter.h"

namespace CvTest {

// A view whose element under the pointer is set by the test.
class PointerView : public Cv::CantoviaView
{
public:
    Cv::Element* elementNear(const QPointF&) override { return near; }
    void setDropTarget(const Cv::Element* e) override { dropTarget = e; }

    Cv::Element* near = nullptr;
    const Cv::Element* dropTarget = nullptr;
};

class SlurTieFixture : public LineFixture
{
protected:
    // A chord with its stem direction and stem as chord layout makes them.
    Cv::Chord* stemmed(Cv::Chord* c)
    {
        c->computeUp();
        c->layoutStem1();
        c->layout();
        c->layoutStem();
        return c;
    }

    // A note on the line added to chord c.
    Cv::Note* addNote(Cv::Chord* c, int line)
    {
        Cv::Note* n = new Cv::Note(score.get());
        n->setPitch(71 - line);
        n->setLine(line);
        c->add(n);
        n->layout();
        n->setPos(0.0, line * sp * 0.5);
        return n;
    }

    Cv::Chord* chordAt(const Cv::Fraction& tick, int track = 0)
    {
        return static_cast<Cv::Chord*>(score->tick2measure(tick)->findChord(tick, track));
    }

    QString written(const Cv::Element& e) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            Cv::XmlWriter xml(score.get(), &buffer);
            e.write(xml);
        }
        return QString::fromUtf8(buffer.data());
    }
};

}  // namespace CvTest

#endif
