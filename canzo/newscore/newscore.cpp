// A new score built from the answers of the new-score wizard.

#include <QFileInfo>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "notes/durationlist.h"
#include "model/excerpt.h"
#include "file/fileerror.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "signatures/key.h"
#include "signatures/keysig.h"
#include "mastersynthesizer.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "newwizard.h"
#include "newwizardinstrumentspage.h"
#include "newwizardkeysigpage.h"
#include "newwizardtemplatepage.h"
#include "newwizardtimesigpage.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/scoreload.h"
#include "model/scoreorder.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "timesigwizard.h"
#include "startup/tourhandler.h"
#include "frames/vbox.h"

namespace Cv {

namespace {

// The metronome mark of the beat unit and the number shown for a tempo in
// quarter notes per minute.
struct BeatUnitMark {
    // Markup in which getNewFile replaces %1 with the number to show.
    const char* text;
    // Multiplies the tempo in quarter notes to give the number shown: with 0.5 for a half note,
    // 120 quarters a minute read as 60.
    double factor;
};

// The denominator picks the note, and the numerator decides between a plain and a dotted one. The
// result shapes the displayed text alone; getNewFile stores the playback tempo from the unscaled
// quarter-note value.
BeatUnitMark beatUnitMark(const Fraction& sig)
{
    // A numerator of 3 counts as compound too, so 3/8 gets the same dotted quarter as 6/8. The
    // flag matters from eighths on down; 3/4 and 6/4 fall to the default and stay in quarters.
    const bool compound = sig.numerator() % 3 == 0;
    switch (sig.denominator()) {
    case 1:
        return { "<sym>metNoteWhole</sym> = %1", 0.25 };
    case 2:
        return { "<sym>metNoteHalfUp</sym> = %1", 0.5 };
    case 8:
        // A dotted quarter lasts 1.5 quarters, so a tempo of 120 reads as 80 in 6/8, while a plain
        // 4/8 counts eighths and reads as 240.
        return compound ? BeatUnitMark { "<sym>metNoteQuarterUp</sym><sym>space</sym><sym>metAugmentationDot</sym> = %1",
                                         1 / 1.5 }
                        : BeatUnitMark { "<sym>metNote8thUp</sym> = %1", 2.0 };
    case 16:
        return compound ? BeatUnitMark { "<sym>metNote8thUp</sym><sym>space</sym><sym>metAugmentationDot</sym> = %1",
                                         1.5 }
                        : BeatUnitMark { "<sym>metNote16thUp</sym> = %1", 4.0 };
    case 32:
        return compound ? BeatUnitMark { "<sym>metNote16thUp</sym><sym>space</sym><sym>metAugmentationDot</sym> = %1",
                                         3.0 }
                        : BeatUnitMark { "<sym>metNote32ndUp</sym> = %1", 8.0 };
    case 64:
        return compound ? BeatUnitMark { "<sym>metNote32ndUp</sym><sym>space</sym><sym>metAugmentationDot</sym> = %1",
                                         6.0 }
                        : BeatUnitMark { "<sym>metNote64thUp</sym> = %1", 16.0 };
    default:
        // Quarter-based signatures end here, as does a denominator without a case of its own, so
        // the caller gets a usable mark for whatever signature it passes.
        return { "<sym>metNoteQuarterUp</sym> = %1", 1.0 };
    }
}

// Parts, staves, part definitions and the title frame's size of a template
// score, rebuilt in the new score; the part definitions are collected.
void takeTemplate(MasterScore* score, MasterScore* tscore, QList<Excerpt*>& excerpts, VBox*& frame)
{
    // The style is taken as it stands now, so changes meant for the new score, such as the
    // harmonyPlay ones in getNewFile, must be made on the template before this call.
    score->setStyle(tscore->style());
    score->setScoreOrder(tscore->scoreOrder());
    for (Part* tpart : tscore->parts()) {
        auto* part = new Part(score);
        // parts own their instruments: the template's goes with it
        part->setInstrument(*tpart->instrument());
        part->setPartName(tpart->partName());
        const QList<Staff*>& tstaves = tpart->staves();
        for (int i = 0; i < tstaves.size(); ++i) {
            auto* staff = new Staff(score);
            staff->setPart(part);
            staff->init(tstaves[i]);
            // links between staves of the part come along
            for (int k = 0; k < i && k < part->nstaves(); ++k) {
                // One link to the first earlier linked staff of the part is enough, hence the
                // break. Staff i is inserted into the part after this search, so index k means the
                // same staff in both parts.
                if (tstaves[i]->isLinked(tstaves[k])) {
                    staff->linkTo(part->staves().at(k));
                    break;
                }
            }
            part->insertStaff(staff, -1);
            // The staff is entered in the part and in the score's own list. Appending part by part
            // keeps the template's staff order, which createMeasures relies on when it compares a
            // staff with the one above.
            score->staves().append(staff);
        }
        score->appendPart(part);
    }
    for (Excerpt* tex : tscore->excerpts()) {
        auto* ex = new Excerpt(score);
        ex->setTitle(tex->title());
        for (Part* tp : tex->parts()) {
            // Parts are matched by position: the loop above appended one new part per template
            // part in the same order to a score that had none, so index 2 there is index 2 here. A
            // part not found in the template's list is left out.
            const int idx = tscore->parts().indexOf(tp);
            if (idx >= 0) {
                ex->parts().append(score->parts().at(idx));
            }
        }
        excerpts.append(ex);
    }
    // The template's own measures are not carried over; createMeasures writes fresh ones. If the
    // template does not begin with a frame, the caller's pointer stays null and addTitleFrame
    // makes a frame when there is text for it.
    MeasureBase* first = tscore->measures()->first();
    if (first && first->type() == ElementType::VBOX) {
        frame = new VBox(score);
        frame->copyValues(static_cast<VBox*>(first));
    }
}

// The first staff's key, transposed for the staff's instrument unless the
// score is in concert pitch; whether the staff shows it.
bool staffKey(const Staff* staff, const Score* score, KeySigEvent& ke)
{
    // Changes ke in place, so the caller must pass a copy for each staff, or one instrument's
    // transposition would carry over to the next.
    const Instrument* instr = staff->part()->instrument();
    const int chromatic = instr->transpose().chromatic;
    if (!ke.custom() && !ke.isAtonal() && chromatic && !score->styleB(Sid::concertPitch)) {
        Interval v(chromatic);
        // The instrument's interval leads from written to sounding pitch, while the key has to go
        // the other way. With a chromatic value of -2 the flipped interval is +2, and a concert C
        // major is written as D major.
        v.flip();
        ke.setKey(transposeKey(ke.key(), v, staff->part()->preferSharpFlat()));
    }
    // This tests the key after transposition: a concert C can need a signature on a transposing
    // staff, and a key that ends up as plain C needs none.
    return ke.custom() || ke.isAtonal() || ke.key() != Key::C;
}

// Measures of rests after an optional pickup, with the time signature and
// key on every staff of the first.
void createMeasures(MasterScore* score, int count, const Fraction& timesig, TimeSigType type, bool pickup,
                    const Fraction& pickupLength, const KeySigEvent& keysig)
{
    // The count includes the pickup, which takes the place of measure 0 and may differ in length
    // from the others.
    const Fraction firstLength = pickup ? pickupLength : timesig;
    for (Score* s : score->scoreList()) {
        Fraction tick(0, 1);
        for (int k = 0; k < count; ++k) {
            // With a 1/4 pickup in 4/4, measures 0, 1 and 2 start at 0, 1/4 and 5/4. Without a
            // pickup firstLength equals timesig, and the formula gives plain multiples of it.
            tick = k == 0 ? Fraction(0, 1) : firstLength + timesig * (k - 1);
            auto* m = new Measure(s);
            m->setTick(tick);
            m->setTimesig(timesig);
            m->setTicks(timesig);
            if (k == 0 && pickup) {
                // The nominal signature stays at timesig while the actual length shrinks to the
                // pickup's; the irregular flag marks the measure as an exception.
                m->setTicks(firstLength);
                m->setIrregular(true);
            }
            s->measures()->add(m);
            const Fraction len = m->ticks();
            // Both memories start empty for each measure, so a linked staff can clone rests of the
            // same measure only.
            Rest* aboveMeasureRest = nullptr;
            std::vector<Rest*> aboveRests;
            for (int staffIdx = 0; staffIdx < s->nstaves(); ++staffIdx) {
                Staff* staff = s->staff(staffIdx);
                const int track = staffIdx * VOICES;
                if (k == 0) {
                    auto* ts = new TimeSig(s);
                    ts->setSig(timesig, type);
                    ts->setTrack(track);
                    m->getSegment(SegmentType::TimeSig, tick)->add(ts);
                    // Staves of drum instruments get the time signature but no key.
                    if (!staff->part()->instrument()->useDrumset()) {
                        KeySigEvent ke = keysig;
                        if (staffKey(staff, s, ke)) {
                            staff->setKey(Fraction(0, 1), ke);
                            auto* ks = new KeySig(s);
                            ks->setKeySigEvent(ke);
                            ks->setTrack(track);
                            m->getSegment(SegmentType::KeySig, tick)->add(ks);
                        }
                    }
                }
                // Just the staff directly above is checked, so linked staves have to be neighbours
                // for their rests to be linked too.
                const bool linked = staffIdx > 0 && staff->isLinked(s->staff(staffIdx - 1));
                // Compares lengths rather than asking for the pickup, so a pickup as long as a
                // full measure also gets a single measure rest.
                if (len == timesig) {
                    Rest* rest = linked && aboveMeasureRest ? static_cast<Rest*>(aboveMeasureRest->linkedClone())
                                                            : new Rest(s, TDuration(TDuration::DurationType::V_MEASURE));
                    rest->setDurationType(TDuration::DurationType::V_MEASURE);
                    rest->setTicks(len);
                    rest->setTrack(track);
                    m->getSegment(SegmentType::ChordRest, tick)->add(rest);
                    aboveMeasureRest = rest;
                } else {
                    // A staff that is not linked starts its own list. Linked staves below it add
                    // nothing and clone from that same list, so a run of three linked staves
                    // shares the first one's rests.
                    if (!linked) {
                        aboveRests.clear();
                    }
                    Fraction rtick = tick;
                    size_t idx = 0;
                    // A shorter measure is filled with a row of rests, each starting where the
                    // last one ended. If 3/8 is split into a quarter and an eighth, they sit at
                    // offsets 0 and 1/4.
                    for (const TDuration& d : toDurationList(len, false)) {
                        Rest* rest = nullptr;
                        if (linked && idx < aboveRests.size()) {
                            rest = static_cast<Rest*>(aboveRests[idx]->linkedClone());
                        } else {
                            rest = new Rest(s, d);
                            aboveRests.push_back(rest);
                        }
                        rest->setDurationType(d);
                        rest->setTicks(d.fraction());
                        rest->setTrack(track);
                        m->getSegment(SegmentType::ChordRest, rtick)->add(rest);
                        rtick += rest->actualTicks();
                        ++idx;
                    }
                }
            }
        }
    }
}

// Takes over the frame, which may be null: it is either put into the score or deleted here, so the
// caller must not use the pointer afterwards.
void addTitleFrame(MasterScore* score, VBox* frame, const QString& title, const QString& subtitle,
                   const QString& composer, const QString& poet)
{
    // With no text at all the score gets no title frame, and the meta tags below stay untouched.
    if (title.isEmpty() && subtitle.isEmpty() && composer.isEmpty() && poet.isEmpty()) {
        delete frame;
        return;
    }
    MeasureBase* first = score->first();
    // A frame already at the head of the score is reused, so that two title frames never stand one
    // above the other.
    if (first && first->type() == ElementType::VBOX) {
        delete frame;
        frame = static_cast<VBox*>(first);
    } else {
        if (!frame) {
            frame = new VBox(score);
        }
        frame->setTick(Fraction(0, 1));
        frame->setNext(first);
        score->measures()->add(frame);
    }
    const struct {
        const QString& text;
        Tid tid;
    } texts[] = { { title, Tid::TITLE }, { subtitle, Tid::SUBTITLE }, { composer, Tid::COMPOSER },
                  { poet, Tid::POET } };
    for (const auto& t : texts) {
        if (!t.text.isEmpty()) {
            auto* text = new Text(score, t.tid);
            // The text is set as markup, so typed characters such as an ampersand or an angle
            // bracket must be escaped to appear literally.
            text->setXmlText(t.text.toHtmlEscaped());
            frame->add(text);
        }
    }
    score->setMetaTag("workTitle", title);
    score->setMetaTag("composer", composer);
    score->setMetaTag("lyricist", poet);
}

}  // namespace

// Returns a score that the caller then owns, or null if the dialog is cancelled or the template
// cannot be read. The steps build on each other: staves come before measures, measures before the
// selection, title frame and tempo, and the part scores last.
MasterScore* Cantovia::getNewFile()
{
    if (!_newWizard) {
        _newWizard = new NewWizard(this);
    } else {
        // The wizard is kept between uses. A new one lists the templates while its page is
        // constructed, so just the reused one needs the refresh, and it comes before the restart.
        _newWizard->updateValues();
        _newWizard->restart();
    }
    if (_newWizard->exec() != QDialog::Accepted) {
        return nullptr;
    }
    TimesigWizard* tsw = _newWizard->timesigPage()->timesigWizard();
    int measures = tsw->measures();
    const Fraction timesig = tsw->timesig();
    const TimeSigType timesigType = tsw->type();
    const KeySigEvent keysig = _newWizard->keysigPage()->keysig();
    int pickupZ = 1;
    int pickupN = 4;
    const bool pickup = tsw->pickup(&pickupZ, &pickupN);
    if (pickup) {
        // The number entered does not include the pickup: 32 measures with a pickup make 33.
        ++measures;
    }

    auto score = std::make_unique<MasterScore>(Canzo::_defaultStyle);
    const QString tp = _newWizard->templatePage()->templatePath();
    QList<Excerpt*> excerpts;
    VBox* frame = nullptr;
    if (!_newWizard->emptyScore()) {
        // The template score lives only until the end of this block, which is why takeTemplate
        // builds new parts, staves and excerpts instead of moving the old ones.
        auto tscore = std::make_unique<MasterScore>(Canzo::_defaultStyle);
        tscore->setCreated(true);
        const ScoreFileError rv = Cv::readScore(tscore.get(), tp, false);
        if (rv != ScoreFileError::NoError) {
            reportReadError(tp, rv, false);
            return nullptr;
        }
        if (Canzo::harmonyPlayDisableNew) {
            tscore->style().set(Sid::harmonyPlay, false);
        } else if (Canzo::harmonyPlayDisableCompatibility && !tscore->programVersion().isEmpty()
                   && tscore->programVersion() < QLatin1String("3.5")) {
            tscore->style().set(Sid::harmonyPlay, Canzo::_defaultStyle.value(Sid::harmonyPlay));
        }
        takeTemplate(score.get(), tscore.get(), excerpts, frame);
    } else {
        if (Canzo::harmonyPlayDisableNew) {
            score->style().set(Sid::harmonyPlay, false);
        }
        _newWizard->instrumentsPage()->createInstruments(score.get());
    }
    score->setCreated(true);
    score->setName(createDefaultName());
    score->style().checkChordList();
    const QString title = _newWizard->title();
    if (!title.isEmpty()) {
        score->setName(title);
    }

    // The map holds the full signature from tick 0 even with a pickup, whose shorter length is
    // kept in the measure itself.
    score->sigmap()->add(0, timesig);
    Fraction pickupLength(pickupZ, pickupN);
    createMeasures(score.get(), measures, timesig, timesigType, pickup, pickupLength, keysig);

    Measure* first = score->firstMeasure();
    // Selects the first element found on track 0, so the new score opens with its first rest
    // selected.
    for (Segment* s = first ? first->first(SegmentType::ChordRest) : nullptr; s; s = s->next(SegmentType::ChordRest)) {
        if (Element* e = s->element(0)) {
            score->select(e, SelectType::SINGLE, 0);
            break;
        }
    }

    addTitleFrame(score.get(), frame, title, _newWizard->subtitle(), _newWizard->composer(), _newWizard->poet());

    double bpm = 120.0;
    if (tsw->tempo(&bpm) && first) {
        const BeatUnitMark mark = beatUnitMark(timesig);
        auto* tt = new TempoText(score.get());
        tt->setXmlText(QString::fromLatin1(mark.text).arg(bpm * mark.factor));
        // The stored tempo is in quarter notes per second: 120 gives 2.0, whatever beat unit the
        // text shows.
        const double bps = bpm / 60.0;
        tt->setTempo(bps);
        tt->setFollowText(true);
        tt->setTrack(0);
        Segment* seg = first->first(SegmentType::ChordRest);
        seg->add(tt);
        score->setTempo(seg, bps);
    }
    const QString copyright = _newWizard->copyright();
    if (!copyright.isEmpty()) {
        score->setMetaTag("copyright", copyright);
    }

    if (synti) {
        score->setSynthesizerState(synti->state());
    }
    score->rebuildAndUpdateExpressive(synthesizer("Fluid"));
    {
        // The braces limit the life of this object to the layout and the staff-size fit.
        ScoreLoad sl;
        score->doLayout();
        // the template's staff size gives way to one at which a system of
        // the chosen instruments fits the page
        score->style().setSpatiumFromFile(false);
        score->fitSpatiumToPages();
    }
    // The definitions become part scores only now, when the master score has its measures, title
    // frame and tempo. The style and the link to the excerpt are set before createExcerpt runs.
    for (Excerpt* ex : excerpts) {
        auto* partScore = new Score(score.get(), true);
        partScore->style().set(Sid::createMultiMeasureRests, true);
        ex->setPartScore(partScore);
        score->excerpts().append(ex);
        Excerpt::createExcerpt(ex);
    }
    score->setExcerptsChanged(true);
    return score.release();
}

void Cantovia::newFile()
{
    // Null means that no score came about, and the current view then stays. The tour call below
    // runs in either case.
    if (MasterScore* score = getNewFile()) {
        setCurrentScoreView(appendScore(score));
    }
    _tourHandler->showDelayedWelcomeTour();
}

}  // namespace Cv
