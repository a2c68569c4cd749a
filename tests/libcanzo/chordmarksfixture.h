#ifndef CV_TEST_CHORDMARKSFIXTURE_H
#define CV_TEST_CHORDMARKSFIXTURE_H

// One 4/4 measure with helpers for chords with notes and grace chords, for
// the tests of chord files, chord editing and the marks of a chord.

#include <functional>

#include <QBuffer>

#include "notes/chord.h"
#include "chordfixture.h"
#include "notes/note.h"
#include "style/stafftype.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace CvTest {

class ChordMarksFixture : public OneMeasureFixture
{
protected:
    Cv::Note* addNote(Cv::Chord* c, int pitch, int line)
    {
        Cv::Note* n = new Cv::Note(score.get());
        n->setPitch(pitch);
        n->setLine(line);
        c->add(n);
        return n;
    }

    Cv::Chord* addGrace(Cv::Chord* main, Cv::NoteType t, int pitch)
    {
        Cv::Chord* g = new Cv::Chord(score.get());
        g->setNoteType(t);
        g->setDurationType(Cv::TDuration::DurationType::V_EIGHTH);
        g->setTicks(Cv::Fraction(1, 8));
        g->setGraceIndex(int(main->graceNotes().size()));
        addNote(g, pitch, 0);
        main->add(g);
        return g;
    }

    void setStaffType(int preset) { staff->setStaffType(Cv::Fraction(0, 1), *Cv::StaffType::preset(preset)); }

    void command(const std::function<void()>& f)
    {
        begin();
        f();
        end();
    }
    void undo() { score->undoStack()->undo(); }

    // The XML of e inside an enclosing "voice" element.
    QString write(const Cv::Element* e)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            Cv::XmlWriter xml(score.get(), &buffer);
            xml.stag("voice");
            e->write(xml);
            xml.etag();
        }
        return QString::fromUtf8(buffer.data());
    }
};

}  // namespace CvTest

#endif
