/*
 * Holds the table of shipped templates and turns an entry into a score. all() hands out the table,
 * path() names the output file and build() does the work inside one score command: parts with
 * their staves first, then the instrument order, measures and time signature, linked tablature,
 * title frame and, where asked for, part scores. That sequence matters, because the order check
 * needs the parts in place and the later steps work on what the earlier ones put into the score.
 * Instruments are looked up by id in the loaded list and orders in scoreOrders, so both must be
 * loaded before build() is called.
 */
#include "scoretemplate.h"

#include <memory>

#include <QMap>

#include "core/canzo.h"
#include "model/excerpt.h"
#include "instruments/instrumenttemplate.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/scoreorder.h"
#include "model/staff.h"
#include "style/style.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "undo/partcommands.h"

namespace Cv {

namespace {

using P = ScoreTemplate::PartSpec;

// Gives n equal specs with the default staves and no tablature. build() tells them apart later by
// counting the repeated id, so times("violin", 2) becomes two numbered violin parts.
QList<P> times(const QString& id, int n)
{
    QList<P> l;
    for (int i = 0; i < n; ++i) {
        l.append(P { id, {}, false });
    }
    return l;
}

// An entry with an order id must list its parts as that order wants them, or build() returns null
// for it. A last number such as 1.2 is the staff space in millimetres; entries without it keep the
// style's own.
QList<ScoreTemplate> makeTemplates()
{
    QList<ScoreTemplate> l;
    // With no parts, build() returns the bare score: no measures, time signature or title frame.
    l.append({ "01-General", "00-Blank", QString(), {}, QString(), false });
    l.append({ "01-General", "01-Grand_Staff", "Grand Staff", { { "piano", {}, false } }, QString(), false });
    // Takes just staff 0 of the two-staff piano; the bass clef entry below takes staff 1 in the
    // same way.
    l.append({ "01-General", "02-Treble_Clef", "Treble Clef", { { "piano", { 0 }, false } }, QString(), false });
    l.append({ "01-General", "03-Bass_Clef", "Bass Clef", { { "piano", { 1 }, false } }, QString(), false });
    l.append({ "02-Choral", "01-SATB", "SATB",
               { { "soprano", {}, false }, { "alto", {}, false }, { "tenor", {}, false }, { "bass", {}, false } },
               "choral", false });
    l.append({ "03-Chamber_Music", "01-String_Quartet", "String Quartet",
               times("violin", 2) + QList<P> { { "viola", {}, false }, { "violoncello", {}, false } },
               "orchestral", true });
    // the customary quintet score puts the horn above the bassoon
    l.append({ "03-Chamber_Music", "02-Woodwind_Quintet", "Woodwind Quintet",
               { { "flute", {}, false }, { "oboe", {}, false }, { "bb-clarinet", {}, false }, { "horn", {}, false },
                 { "bassoon", {}, false } },
               QString(), false });
    l.append({ "04-Solo", "01-Guitar_and_Tablature", "Guitar and Tablature", { { "guitar-nylon", {}, true } },
               QString(), false });
    l.append({ "05-Band_and_Jazz", "01-Rock_Band", "Rock Band",
               { { "electric-guitar", {}, false }, { "electric-bass", {}, false }, { "drumset", {}, false } },
               QString(), false });
    l.append({ "05-Band_and_Jazz", "02-Big_Band", "Big Band",
               times("alto-saxophone", 2) + times("tenor-saxophone", 2) + times("baritone-saxophone", 1)
                   + times("bb-trumpet", 4) + times("trombone", 3) + times("bass-trombone", 1)
                   + times("jazz-guitar", 1) + times("piano", 1) + times("acoustic-bass", 1) + times("drumset", 1),
               "big-band", false, 1.2 });
    l.append({ "06-Orchestral", "01-Classical_Orchestra", "Classical Orchestra",
               times("flute", 2) + times("oboe", 2) + times("bb-clarinet", 2) + times("bassoon", 2) + times("horn", 2)
                   + times("c-trumpet", 2) + times("timpani", 1) + times("violin", 2) + times("viola", 1)
                   + times("violoncello", 1) + times("contrabass", 1),
               "orchestral", false, 1.2 });
    return l;
}

// "Violin 1", "Vln. 1": the number of an instrument that several parts play.
void numberPart(Part* part, int n)
{
    const QString suffix = QString(" %1").arg(n);
    part->setPartName(part->partName() + suffix);
    part->setLongName(part->longName() + suffix);
    part->setShortName(part->shortName() + suffix);
}

// Creates one part with its staves and inserts it after the staves already in the score. Returns
// null for an unknown instrument id, before anything has been created. A number of 0 leaves the
// names as the instrument template gives them.
Part* addPart(MasterScore* score, const P& spec, int number)
{
    const InstrumentTemplate* t = searchTemplate(spec.instrumentId);
    if (!t) {
        return nullptr;
    }
    Part* part = new Part(score);
    part->initFromInstrTemplate(t);
    if (number > 0) {
        numberPart(part, number);
    }
    // These are staff indexes within the instrument template, not the score. An empty list is
    // filled with 0 to staffCount - 1, so a two-staff template gives 0 and 1.
    QList<int> staves = spec.staves;
    if (staves.isEmpty()) {
        for (int i = 0; i < t->staffCount; ++i) {
            staves.append(i);
        }
    }
    // Read before the loop inserts staves, because it is the score index where this part begins.
    // After a single two-staff part it is 2.
    const int first = score->nstaves();
    int r = 0;
    // i picks the staff description in the template while r counts the position in the new part.
    // With staves { 1 }, template staff 1 becomes staff 0 of the part.
    for (int i : staves) {
        Staff* s = new Staff(score);
        s->setPart(part);
        s->init(t, nullptr, i);
        score->undoInsertStaff(s, r++, false);
    }
    score->undoInsertPart(part, first);
    return part;
}

// A tablature staff below the part's last staff, linked to it.
bool addLinkedTablature(MasterScore* score, Part* part, const QString& instrumentId)
{
    // The tablature comes from a second template found by its id: "guitar-nylon" needs
    // "guitar-nylon-tablature" in the instrument list. Without it the function reports false and
    // build() gives up.
    const InstrumentTemplate* tab = searchTemplate(instrumentId + "-tablature");
    if (!tab) {
        return false;
    }
    // Fetched before the new staff is inserted, so that back() is still the staff to be cloned.
    Staff* above = part->staves().back();
    Staff* s = new Staff(score);
    s->setPart(part);
    s->init(tab, nullptr, 0);
    score->undoInsertStaff(s, part->nstaves(), false);
    Excerpt::cloneStaff(above, s);
    return true;
}

}  // namespace

// The table is made on the first call and kept until the program ends, so references to its
// entries stay valid.
const QList<ScoreTemplate>& ScoreTemplate::all()
{
    static const QList<ScoreTemplate> templates = makeTemplates();
    return templates;
}

QString ScoreTemplate::path() const
{
    return folder + "/" + name + ".cvcx";
}

// The caller owns the returned score. Each failure after startCmd() closes the command with
// endCmd(true) before returning null, and the unique_ptr then deletes the half-built score.
MasterScore* ScoreTemplate::build() const
{
    auto score = std::make_unique<MasterScore>();
    if (parts.isEmpty()) {
        return score.release();
    }
    // large scores take smaller staves, so that a system fits on a page
    if (staffSpace > 0.0) {
        score->style().set(Sid::spatium, staffSpace * DPMM);
    }
    // Ids are counted before any part is made, since the first of several players already needs
    // its number. In the string quartet violin counts 2, so the parts get 1 and 2, while viola
    // counts 1 and stays unnumbered.
    QMap<QString, int> count;
    for (const P& p : parts) {
        ++count[p.instrumentId];
    }
    QMap<QString, int> seen;
    QList<Part*> made;
    score->startCmd();
    for (const P& p : parts) {
        const int number = count[p.instrumentId] > 1 ? ++seen[p.instrumentId] : 0;
        Part* part = addPart(score.get(), p, number);
        if (!part) {
            score->endCmd(true);
            return nullptr;
        }
        made.append(part);
    }
    // Checked once the whole set of parts is in the score. Brackets and barlines are set only
    // after the order has been accepted.
    if (!orderId.isEmpty()) {
        ScoreOrder* order = scoreOrders.findById(orderId);
        if (!order || !order->isScoreOrder(score.get())) {
            score->endCmd(true);
            return nullptr;
        }
        score->setScoreOrder(order);
        order->setBracketsAndBarlines(score.get());
    }
    score->appendMeasures(4);
    TimeSig* ts = new TimeSig(score.get());
    ts->setSig(Fraction(4, 4));
    score->cmdAddTimeSig(score->firstMeasure(), 0, ts, false);
    // made[i] belongs to parts[i], because the loop above appended one part for each spec or
    // returned. The measures and the time signature already exist when the staff is cloned.
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].linkedTablature && !addLinkedTablature(score.get(), made[i], parts[i].instrumentId)) {
            score->endCmd(true);
            return nullptr;
        }
    }

    // The frame goes in front of the first measure and carries the title as text; the same title
    // is also stored as metadata.
    MeasureBase* frame = score->insertMeasure(ElementType::VBOX, score->first());
    Text* text = new Text(score.get(), Tid::TITLE);
    text->setPlainText(title);
    text->setParent(frame);
    score->undoAddElement(text);
    score->setMetaTag("workTitle", title);

    // Comes last, so that the part scores are created from the finished score, and stays inside
    // the same command.
    if (partScores) {
        for (Excerpt* e : Excerpt::createAllExcerpt(score.get())) {
            e->setPartScore(new Score(score.get()));
            score->undo(new AddExcerpt(e));
            Excerpt::createExcerpt(e);
        }
    }
    score->endCmd();
    return score.release();
}

}  // namespace Cv
