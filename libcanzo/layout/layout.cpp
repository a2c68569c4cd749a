#include "chord.h"
#include "glissando.h"
#include "measure.h"
#include "note.h"
#include "score.h"
#include "segment.h"
#include "tie.h"
#include "utils.h"

namespace Cv {

void Score::connectTies(bool silent)
{
    Measure* m = firstMeasure();
    if (!m) {
        return;
    }
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < ntracks(); ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            for (Note* n : static_cast<Chord*>(e)->notes()) {
                Tie* tie = n->tieFor();
                if (tie && !tie->endNote()) {
                    Note* nnote = cvcVersion() <= 114 ? searchTieNote114(n) : searchTieNote(n);
                    if (nnote) {
                        tie->setEndNote(nnote);
                        nnote->setTieBack(tie);
                    } else if (!silent) {
                        n->setTieFor(nullptr);
                        delete tie;
                    }
                }
                // glissandi of the old format know only their end
                const std::vector<Spanner*> back = n->spannerBack();
                for (Spanner* sp : back) {
                    if (sp->type() != ElementType::GLISSANDO || sp->startElement()) {
                        continue;
                    }
                    n->removeSpannerBack(sp);
                    Note* start = Glissando::guessInitialNote(static_cast<Chord*>(e));
                    if (!start) {
                        delete sp;
                        continue;
                    }
                    sp->setStartElement(start);
                    sp->setEndElement(n);
                    sp->setTick(start->chord()->tick());
                    sp->setTick2(n->chord()->tick());
                    sp->setTrack(n->track());
                    sp->setTrack2(n->track());
                    sp->setParent(start);
                    start->add(sp);
                }
                const std::vector<Spanner*> fwd = n->spannerFor();
                for (Spanner* sp : fwd) {
                    if (!sp->endElement()) {
                        n->removeSpannerFor(sp);
                        delete sp;
                    }
                }
            }
        }
    }
}

}  // namespace Cv
