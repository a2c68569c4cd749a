// Pass 2 of the MusicXML reader: linked tablature. The format has no link
// between staves; a tablature staff that holds the same music as a standard
// staff of its part is read as that staff's linked copy, as the writer's
// linked pair was. Its own content is replaced by the linked copy, its
// strings and frets, lyrics and the annotations that stay on their own staff
// kept.

#include "musicxmlparserpass2.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "notes/chord.h"
#include "signatures/clef.h"
#include "model/excerpt.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// Calls f for the chords and rests of a staff: by measure, voice and tick.
void forTabLinkChordRests(Score* score, const Staff* staff, const std::function<void(ChordRest*, int)>& f)
{
    const int first = staff->idx() * VOICES;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (int v = 0; v < VOICES; ++v) {
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                Element* e = s->element(first + v);
                if (e && e->isChordRest()) {
                    f(static_cast<ChordRest*>(e), v);
                }
            }
        }
    }
}

// The notes of a chord and its grace chords, grace chords first.
std::vector<Note*> tabLinkNotes(ChordRest* cr)
{
    std::vector<Note*> notes;
    if (cr->type() != ElementType::CHORD) {
        return notes;
    }
    Chord* c = static_cast<Chord*>(cr);
    for (Chord* g : c->graceNotes()) {
        notes.insert(notes.end(), g->notes().begin(), g->notes().end());
    }
    notes.insert(notes.end(), c->notes().begin(), c->notes().end());
    return notes;
}

// The music of a staff as text: per chord or rest its voice, time, written
// and played length, tuplets, and the pitches and forward ties of its notes.
QStringList tabLinkMusic(Score* score, const Staff* staff)
{
    QStringList l;
    forTabLinkChordRests(score, staff, [&l](ChordRest* cr, int voice) {
        QString key = QString("%1 %2 %3 %4 %5").arg(voice).arg(int(cr->type()))
                      .arg(cr->tick().print(), cr->ticks().print(), cr->actualTicks().print());
        for (const Tuplet* t = cr->tuplet(); t; t = t->tuplet()) {
            key += " " + t->ratio().print();
        }
        if (cr->type() == ElementType::CHORD) {
            const Chord* c = static_cast<const Chord*>(cr);
            std::vector<const Chord*> chords(c->graceNotes().begin(), c->graceNotes().end());
            chords.push_back(c);
            for (const Chord* g : chords) {
                QStringList notes;
                for (const Note* n : g->notes()) {
                    notes << QString("%1%2").arg(n->pitch()).arg(n->tieFor() ? "~" : "");
                }
                notes.sort();
                key += " [" + notes.join(' ') + "]";
            }
        }
        l << key;
    });
    return l;
}

bool isStandardStaff(const Staff* staff)
{
    return staff->constStaffType(Fraction(0, 1))->group() == StaffGroup::STANDARD;
}

}  // namespace

void MusicXMLParserPass2::linkTablatureStaves()
{
    bool tiesConnected = false;
    for (Part* part : _score->parts()) {
        std::vector<Staff*> standard;
        for (Staff* st : part->staves()) {
            if (isStandardStaff(st)) {
                standard.push_back(st);
            }
        }
        for (Staff* tab : part->staves()) {
            if (!tab->isTabStaff(Fraction(0, 1)) || tab->links()) {
                continue;
            }
            const QStringList music = tabLinkMusic(_score, tab);
            for (Staff* st : standard) {
                if (tabLinkMusic(_score, st) != music) {
                    continue;
                }
                if (!tiesConnected) {
                    // the linked copy takes the ties as they are connected
                    _score->connectTies(true);
                    tiesConnected = true;
                }
                linkTablature(st, tab);
                break;
            }
        }
    }
}

void MusicXMLParserPass2::linkTablature(Staff* standard, Staff* tab)
{
    const int first = tab->idx() * VOICES;
    const int end = first + VOICES;
    auto onTab = [first, end](const Element* e) { return e->track() >= first && e->track() < end; };

    // what the tablature keeps: the fingering of its notes and its lyrics
    std::vector<std::pair<int, int>> fingering;
    std::vector<std::pair<ChordRest*, Lyrics*>> lyrics;
    forTabLinkChordRests(_score, tab, [&](ChordRest* cr, int) {
        for (const Note* n : tabLinkNotes(cr)) {
            fingering.emplace_back(n->string(), n->fret());
        }
        for (Lyrics* l : std::vector<Lyrics*>(cr->lyrics())) {
            cr->remove(l);
            lyrics.emplace_back(cr, l);
        }
    });
    std::vector<std::pair<Fraction, int>> lyricPlaces;
    for (const auto& l : lyrics) {
        lyricPlaces.emplace_back(l.first->tick(), l.first->track());
    }

    // its own content goes; the clefs of its kind and the time signatures stay
    std::vector<Element*> gone;
    for (Measure* m = _score->firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(); s; s = s->next()) {
            for (int track = first; track < end; ++track) {
                Element* e = s->element(track);
                if (!e || e->type() == ElementType::TIME_SIG
                    || (e->type() == ElementType::CLEF
                        && ClefInfo::staffGroup(static_cast<Clef*>(e)->clefType()) == StaffGroup::TAB)) {
                    continue;
                }
                gone.push_back(e);
            }
            for (Element* e : s->annotations()) {
                if (onTab(e) && !e->systemFlag() && !Excerpt::staysOnOwnStaff(e->type())) {
                    gone.push_back(e);
                }
            }
        }
    }
    for (Element* e : gone) {
        _score->undoRemoveElement(e);
    }
    std::vector<Spanner*> spanners;
    for (const auto& i : _score->spannerMap().map()) {
        if (onTab(i.second) && !Excerpt::isSystemLine(i.second)) {
            spanners.push_back(i.second);
        }
    }
    for (Spanner* sp : spanners) {
        _score->undoRemoveElement(sp);
    }

    Excerpt::cloneStaff(standard, tab);

    // the fingering on both staves, in the order the notes were read
    size_t i = 0;
    std::vector<Note*> standardNotes;
    forTabLinkChordRests(_score, standard, [&standardNotes](ChordRest* cr, int) {
        const std::vector<Note*> notes = tabLinkNotes(cr);
        standardNotes.insert(standardNotes.end(), notes.begin(), notes.end());
    });
    forTabLinkChordRests(_score, tab, [&](ChordRest* cr, int) {
        for (Note* n : tabLinkNotes(cr)) {
            if (i < fingering.size() && fingering[i].first >= 0 && fingering[i].second >= 0) {
                for (Note* both : { n, i < standardNotes.size() ? standardNotes[i] : nullptr }) {
                    if (both) {
                        both->setString(fingering[i].first);
                        both->setFret(fingering[i].second);
                    }
                }
            }
            ++i;
        }
    });
    for (size_t k = 0; k < lyrics.size(); ++k) {
        Measure* m = _score->tick2measure(lyricPlaces[k].first);
        Element* cr = m ? m->findChordRest(lyricPlaces[k].first, lyricPlaces[k].second) : nullptr;
        if (cr && cr->isChordRest()) {
            cr->add(lyrics[k].second);
        } else {
            delete lyrics[k].second;
        }
    }
}

}  // namespace Cv
