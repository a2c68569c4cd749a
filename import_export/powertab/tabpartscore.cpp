// Part scores of string parts, shared by the tablature importers.

#include "tabpartscore.h"

#include <QList>
#include <QMultiMap>

#include "marks/bracketitem.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measurebase.h"
#include "model/part.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "text/text.h"
#include "frames/vbox.h"

namespace Cv {

// A second call returns the frame the first one made, since that is by then the first measure.
MeasureBase* titleFrame(Score* s)
{
    MeasureBase* first = s->measures()->first();
    if (first && first->type() == ElementType::VBOX) {
        return first;
    }
    VBox* box = new VBox(s);
    box->setTick(Fraction(0, 1));
    if (first) {
        s->measures()->push_front(box);
    } else {
        // An empty list has no front to insert before, so the box is appended as the first entry.
        s->addMeasure(box, nullptr);
    }
    return box;
}

// The part needs at least one staff, because the first staff is taken after the loop. The new
// staves must stand in pscore before the music is cloned into them.
Score* createTabPartScore(MasterScore* score, Part* part)
{
    // the part style decides on multimeasure rests
    Score* pscore = new Score(score);
    pscore->style().set(Sid::ArpeggioHiddenInStdIfTab, true);

    Part* p = new Part(pscore);
    p->setInstrument(*part->instrument());
    p->setPartName(part->partName());
    // every staff of the part, as the score has it
    QList<int> stavesMap;
    QMultiMap<int, int> tracks;
    for (Staff* masterStaff : part->staves()) {
        Staff* s = new Staff(pscore);
        s->setPart(p);
        s->setStaffType(Fraction(0, 1), *masterStaff->staffType(Fraction(0, 1)));
        s->setDefaultClefType(masterStaff->defaultClefType());
        s->linkTo(masterStaff);
        const int idx = masterStaff->idx();
        // Taken before the append below, so it is the index the new staff will get. pscore holds
        // this part alone, so the index is the same in both lists.
        const int dst = p->staves().size();
        for (int v = 0; v < VOICES; ++v) {
            // With four voices, voice 1 of score staff 3 is track 13; if that is the part's first
            // staff, it goes to track 1.
            tracks.insert(idx * VOICES + v, dst * VOICES + v);
        }
        stavesMap.append(idx);
        p->staves().append(s);
        pscore->staves().append(s);
    }
    pscore->appendPart(p);

    Excerpt* excerpt = new Excerpt(score);
    excerpt->setTracks(tracks);
    excerpt->setPartScore(pscore);
    // Named before the excerpt joins the list, so the new name is compared with the other excerpts
    // only.
    excerpt->setTitle(Excerpt::createName(Excerpt::partScoreName(part), score->excerpts()));
    excerpt->parts().append(part);
    score->excerpts().append(excerpt);
    Excerpt::cloneStaves(score, pscore, stavesMap, tracks);

    Staff* s = p->staves().front();
    const int strings = part->instrument()->stringData()->strings();
    // A part with several staves, or whose one staff is not a standard staff, keeps its staves as
    // they are.
    if (p->nstaves() == 1 && strings > 0 && s->staffType(Fraction(0, 1))->group() == StaffGroup::STANDARD) {
        p->setStaves(2);
        Staff* tab = p->staff(1);
        StaffType st = *StaffType::presetFromXmlName(strings == 4 ? "tab4StrCommon" : "tab6StrCommon");
        // The preset is copied and then given the real string count: seven strings take the
        // six-string preset with 7 lines.
        st.setLines(strings);
        tab->setStaffType(Fraction(0, 1), st);
        // the standard staff's clefs are not copied to it
        tab->setDefaultClefType(ClefTypeList(ClefType::TAB));
        Excerpt::cloneStaff(s, tab);
        // it sounds under the ottavas of the staff above, which it does not print
        tab->updateOttava();
        s->addBracket(new BracketItem(pscore, BracketType::NORMAL, 2));
    }

    MeasureBase* frame = titleFrame(pscore);
    Text* txt = new Text(pscore, Tid::INSTRUMENT_EXCERPT);
    if (part->longName().isEmpty()) {
        // The numbered title shows here only when the part has no long name.
        txt->setPlainText(excerpt->title());
    } else {
        txt->setXmlText(part->longName());
    }
    frame->add(txt);

    pscore->setPlaylistDirty();
    score->setLayoutAll();
    score->addLayoutFlags(1);
    return pscore;
}

}  // namespace Cv
