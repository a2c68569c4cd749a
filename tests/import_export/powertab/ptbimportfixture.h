#ifndef CV_TEST_PTBIMPORTFIXTURE_H
#define CV_TEST_PTBIMPORTFIXTURE_H

// Writes PowerTab files, imports them through the Guitar Pro entry and looks
// at the measures, elements and spanners of the score.

#include <QBuffer>

#include "../guitarpro/gpimportfixture.h"
#include "ptbbytes.h"

#include "model/measure.h"
#include "model/segment.h"

namespace CvTest {

class PtbImportFixture : public GpImportFixture
{
protected:
    Cv::MasterScore* importSong(const PtbSong& song, const QString& name = "song.ptb")
    {
        return importBytes(song.encode(), name);
    }

    static QByteArray saved(Cv::MasterScore* s)
    {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(s->saveFile(&out, false));
        return bytes;
    }

    static Cv::Measure* measure(Cv::Score* s, int n)
    {
        Cv::Measure* m = s->firstMeasure();
        for (int i = 0; m && i < n; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }

    static int measureCount(Cv::Score* s)
    {
        int n = 0;
        for (Cv::Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            ++n;
        }
        return n;
    }

    // Elements of a type in the segments of a measure on a track (-1: any).
    static std::vector<Cv::Element*> elementsIn(Cv::Measure* m, Cv::ElementType t, int track = -1)
    {
        std::vector<Cv::Element*> l;
        for (Cv::Segment* s = m->first(); s; s = s->next()) {
            for (Cv::Element* e : s->elist()) {
                if (e && e->type() == t && (track < 0 || e->track() == track)) {
                    l.push_back(e);
                }
            }
            for (Cv::Element* e : s->annotations()) {
                if (e->type() == t && (track < 0 || e->track() == track)) {
                    l.push_back(e);
                }
            }
        }
        return l;
    }

    // The chords and rests of a track in one measure.
    static std::vector<Cv::ChordRest*> chordRestsIn(Cv::Measure* m, int track)
    {
        std::vector<Cv::ChordRest*> l;
        for (Cv::Segment* s = m->first(Cv::SegmentType::ChordRest); s; s = s->next(Cv::SegmentType::ChordRest)) {
            if (Cv::Element* e = s->element(track)) {
                l.push_back(static_cast<Cv::ChordRest*>(e));
            }
        }
        return l;
    }
};

// A 6-string guitar block of one section with one staff holding the beats.
inline PtbBlock guitarBlock(const std::vector<PtbPosition>& beats)
{
    PtbBlock b;
    b.infos.push_back(PtbTrackInfo());
    PtbSection s;
    PtbStaff st;
    st.voice0 = beats;
    s.staves.push_back(st);
    b.sections.push_back(s);
    return b;
}

}  // namespace CvTest

#endif
