#ifndef CV_TEST_MXMLPASS2FIXTURE_H
#define CV_TEST_MXMLPASS2FIXTURE_H

// Both passes of the MusicXML reader over small documents written here: the
// documents' pieces, the listing of every chord and rest of the score read,
// and the score saved and read back. The suite's files share the namespace
// tst_mxmlpass2.

#include <memory>

#include <gtest/gtest.h>

#include <QBuffer>

#include "notes/chord.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmlimportfixture.h"
#include "mxmllogger.h"
#include "notes/note.h"
#include "model/segment.h"
#include "notes/tuplet.h"

namespace tst_mxmlpass2 {

using namespace Cv;

// A one-part document; each measure is the inside of a "measure" element.
inline QByteArray onePart(const QStringList& measures, const QString& root = "score-partwise")
{
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " version=\"3.1\">\n<part-list>\n"
                  + CvTest::scorePart("P1") + "</part-list>\n<part id=\"P1\">\n";
    for (int i = 0; i < measures.size(); ++i) {
        doc += QString("<measure number=\"%1\">%2</measure>\n").arg(i + 1).arg(measures.at(i));
    }
    return (doc + "</part>\n</" + root + ">\n").toUtf8();
}

inline QString attrs(int divs, const QString& more = QString())
{
    return QString("<attributes><divisions>%1</divisions>%2</attributes>").arg(divs).arg(more);
}

inline QString time(const QString& beats, const QString& beatType)
{
    return QString("<time><beats>%1</beats><beat-type>%2</beat-type></time>").arg(beats, beatType);
}

// A pitched note; more goes between duration and type.
inline QString n(const QString& step, int octave, int duration, const QString& type, const QString& more = QString(),
                 const QString& front = QString())
{
    return QString("<note>%6<pitch><step>%1</step><octave>%2</octave></pitch><duration>%3</duration>%5<type>%4</type></note>")
           .arg(step).arg(octave).arg(duration).arg(type, more, front);
}

inline QString rest(int duration, const QString& more = QString())
{
    return QString("<note><rest/><duration>%1</duration>%2</note>").arg(duration).arg(more);
}

inline QString backup(int d)
{
    return QString("<backup><duration>%1</duration></backup>").arg(d);
}

// Every chord and rest: measure, track, onset, written duration, length,
// and the pitches; invisible ones marked.
inline QStringList listing(Score* score)
{
    QStringList l;
    int mNo = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        ++mNo;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            for (int track = 0; track < score->ntracks(); ++track) {
                Element* e = s->element(track);
                if (!e) {
                    continue;
                }
                const ChordRest* cr = static_cast<const ChordRest*>(e);
                const Fraction onset = s->tick() - m->tick();
                QString line = QString("m%1 t%2 @%3 %4 %5").arg(mNo).arg(track).arg(onset.isZero() ? QString("0") : onset.reduced().print(),
                                                                                       cr->durationType().name(),
                                                                                       cr->ticks().reduced().print());
                if (cr->type() == ElementType::CHORD) {
                    for (Chord* g : static_cast<const Chord*>(cr)->graceNotes()) {
                        line += QString(" g%1").arg(g->upNote()->pitch());
                    }
                    for (Note* note : static_cast<const Chord*>(cr)->notes()) {
                        line += QString(" %1").arg(note->pitch());
                    }
                    if (cr->staffMove()) {
                        line += QString(" move%1").arg(cr->staffMove());
                    }
                } else {
                    line += " rest";
                }
                if (!cr->visible()) {
                    line += " invisible";
                }
                if (cr->tuplet()) {
                    line += QString(" tuplet%1").arg(cr->tuplet()->ratio().print());
                }
                l.append(line);
            }
        }
    }
    return l;
}

class MxmlPass2 : public CvTest::MxmlImportFixture
{
protected:
    // Both passes over the document with their messages caught.
    ScoreFileError run(const QByteArray& doc, const QByteArray& second = QByteArray())
    {
        score.reset(new MasterScore);
        errors.clear();
        MxmlLogger logger;
        logger.setLoggingLevel(MxmlLogger::MXML_INFO);
        logger.setSink([this](const QString& l) { errors.append(l.section(": ", 1)); });
        QByteArray data(doc);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        MusicXMLParserPass1 pass1(score.get(), &logger);
        const ScoreFileError res = pass1.parse(&buffer);
        if (res != ScoreFileError::NoError) {
            return res;
        }
        errors.clear();
        QByteArray data2(second.isEmpty() ? doc : second);
        QBuffer buffer2(&data2);
        buffer2.open(QIODevice::ReadOnly);
        MusicXMLParserPass2 pass2(score.get(), pass1, &logger);
        return pass2.parse(&buffer2);
    }

    QByteArray saved(Score* s) const
    {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(s->saveFile(&buffer, false, false));
        return out;
    }

    static std::unique_ptr<MasterScore> reopen(const QByteArray& doc)
    {
        QByteArray copy(doc);
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        auto back = std::make_unique<MasterScore>();
        EXPECT_EQ(back->loadCvc("back.cvcx", &in, true), ScoreFileError::NoError);
        back->doLayout();
        return back;
    }

    // Lays the score out, saves it and reads it back: the reread score's
    // listing; saved again, the same bytes as the imported score's.
    QStringList reread()
    {
        score->doLayout();
        const QByteArray first = saved(score.get());
        auto back = reopen(first);
        const QByteArray second = saved(back.get());
        EXPECT_TRUE(second == first) << "the imported score changed on reopening";
        EXPECT_TRUE(saved(reopen(second).get()) == second);
        return listing(back.get());
    }

    QStringList errors;
};

// The chord of the track at the offset in the first measure.
inline const Chord* chordAt(Score* score, const Fraction& offset, int track = 0)
{
    const Measure* m = score->firstMeasure();
    const Segment* s = m->findSegment(SegmentType::ChordRest, m->tick() + offset);
    const Element* e = s ? s->element(track) : nullptr;
    return e && e->type() == ElementType::CHORD ? static_cast<const Chord*>(e) : nullptr;
}

}  // namespace tst_mxmlpass2

#endif
