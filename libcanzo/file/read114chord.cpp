// Notes of 1.14 files: numbered accidentals, heads and head types, play
// offsets in ticks, fingerings as HTML, and pitches stored as written.

#include <iterator>

#include <QTextDocumentFragment>

#include "notes/accidental.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "file/read114.h"
#include "file/read206.h"
#include "text/fingering.h"
#include "instruments/instrument.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/staff.h"
#include "edit/transpose.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// Accidentals by old number; brackets for the rows marked so.
const struct {
    // The name is turned into a type by Accidental::name2subtype; the row index is the old number,
    // so rows must not be moved or removed.
    const char* name;
    bool brackets;
} oldAccidentals114[] = {
    { "accidentalNone", false },                               // 0
    { "accidentalSharp", false },
    { "accidentalFlat", false },
    { "accidentalDoubleSharp", false },
    { "accidentalDoubleFlat", false },
    { "accidentalNatural", false },                            // 5
    { "accidentalSharp", true },
    { "accidentalFlat", true },
    { "accidentalDoubleSharp", true },
    { "accidentalDoubleFlat", true },
    { "accidentalNatural", true },                             // 10
    { "accidentalSharp", false },
    { "accidentalFlat", false },
    { "accidentalDoubleSharp", false },
    { "accidentalDoubleFlat", false },
    { "accidentalNatural", false },                            // 15
    { "accidentalBakiyeFlat", false },
    { "accidentalBuyukMucennebFlat", false },
    { "accidentalThreeQuarterTonesFlatZimmermann", false },
    { "accidentalQuarterToneFlatStein", false },
    { "accidentalNone", false },                               // 20
    { "accidentalNone", false },
    { "accidentalQuarterToneSharpStein", false },
    { "accidentalBuyukMucennebSharp", false },
    { "accidentalKucukMucennebSharp", false },
    { "accidentalThreeQuarterTonesSharpStein", false },        // 25
    { "accidentalThreeQuarterTonesSharpArrowUp", false },
    { "accidentalQuarterToneSharpArrowDown", false },
    { "accidentalNone", false },
    { "accidentalQuarterToneFlatArrowUp", false },
    { "accidentalThreeQuarterTonesFlatArrowDown", false },     // 30
    { "accidentalNone", false },
    { "accidentalQuarterToneSharpNaturalArrowUp", false },
    { "accidentalQuarterToneFlatNaturalArrowDown", false },
};

// User accidentals by old number, from 1.
const char* const userAccidentals114[] = {
    "accidentalSharp", "accidentalFlat", "accidentalDoubleSharp", "accidentalDoubleFlat", "accidentalNatural",
    "accidentalBakiyeFlat", "accidentalBuyukMucennebFlat", "accidentalThreeQuarterTonesFlatZimmermann",
    "accidentalQuarterToneFlatStein", "accidentalNone", "accidentalNone", "accidentalQuarterToneSharpStein",
    "accidentalBuyukMucennebSharp", "accidentalKucukMucennebSharp", "accidentalThreeQuarterTonesSharpStein",
    "accidentalThreeQuarterTonesSharpArrowUp", "accidentalQuarterToneSharpArrowDown", "accidentalNone",
    "accidentalQuarterToneFlatArrowUp", "accidentalThreeQuarterTonesFlatArrowDown", "accidentalNone",
    "accidentalQuarterToneSharpNaturalArrowUp", "accidentalQuarterToneFlatNaturalArrowDown", "accidentalNone",
    "accidentalSori", "accidentalKoron",
};

// Marks a bracketed accidental on top of its number: 0x8001 is row 1, a sharp, in parentheses.
constexpr int bracketBit114 = 0x8000;

// The type of a "subtype": a number (bit 0x8000 and some rows give brackets) or an old name.
AccidentalType oldAccidentalType114(const QString& s, bool* brackets)
{
    // Both number and name forms occur in the same element. For a name, *brackets is left as the
    // caller set it, so the caller must initialise it.
    bool isNumber = false;
    const int code = s.toInt(&isNumber);
    if (isNumber) {
        *brackets = (code & bracketBit114) != 0;
        // Clearing the bracket bit leaves the row. A negative code stays negative and is caught by
        // the range test below.
        const int row = code & ~bracketBit114;
        // A number outside the table gives NONE, but *brackets may already be true from the bit.
        if (row < 0 || row >= int(std::size(oldAccidentals114))) {
            return AccidentalType::NONE;
        }
        *brackets = *brackets || oldAccidentals114[row].brackets;
        // Row 6 without the bit and row 1 with it give the same result: a sharp with brackets.
        return Accidental::name2subtype(oldAccidentals114[row].name);
    }
    return oldAccidentalType206(s);
}

// Reads into an accidental that may already hold values: readNote114 passes the same object again
// for a second "Accidental" tag, so later values overwrite earlier ones.
void readAccidental114(Accidental* a, XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            bool brackets = false;
            a->setAccidentalType(oldAccidentalType114(e.readElementText(), &brackets));
            a->setBracket(brackets ? AccidentalBracket::PARENTHESIS : AccidentalBracket::NONE);
        } else if (tag == "offset") {
            // Caught here so that a stored offset does not reach readAccidentalProperties206.
            e.skipCurrentElement();
        } else if (!readAccidentalProperties206(a, e)) {
            e.unknown();
        }
    }
}

// Children take effect in file order: "frame" looks at a "subtype" already read, and the last of
// "frame" and "circle" decides the frame type.
void readFingering114(Fingering* f, XmlReader& e)
{
    bool stringNumber = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "html-data") {
            // The HTML is reduced to its plain text and loses its spaces, so "1 - 2" becomes
            // "1-2". It is escaped because setXmlText takes markup, not plain text.
            QString s = QTextDocumentFragment::fromHtml(e.readXml()).toPlainText();
            s.remove(QLatin1Char(' '));
            f->setXmlText(TextBase::escape(s));
        } else if (tag == "subtype") {
            // Other subtypes are consumed by the read and change nothing.
            if (e.readElementText() == "StringNumber") {
                f->setProperty(Pid::TEXT_STYLE, QVariant::fromValue(Tid::STRING_NUMBER));
                f->setPropertyFlags(Pid::TEXT_STYLE, PropertyFlags::UNSTYLED);
                stringNumber = true;
            }
        } else if (tag == "frame") {
            // Frame type 2 for a string number, 1 for another fingering, 0 for no frame. A "frame"
            // standing before the subtype is treated as that of a plain fingering.
            f->setFrameType(e.readInt() != 0 ? (stringNumber ? 2 : 1) : 0);
        } else if (tag == "circle") {
            // A zero here still gives frame type 1, not 0.
            f->setFrameType(e.readInt() != 0 ? 2 : 1);
        } else {
            e.skipCurrentElement();
        }
    }
}

// An old play offset in ticks of the chord (type 1) or in hundredths of per mille.
int oldPlayOffset114(int value, int type, const Chord* ch)
{
    // Without a chord the length counts as 0, which makes a tick offset 0 rather than a division
    // by zero.
    const int ticks = ch ? ch->actualTicks().ticks() : 0;
    if (type == 1) {
        // The result is per mille of the chord's length: 120 ticks in a chord of 480 give 120 *
        // 1000 / 480 = 250. The division drops the remainder.
        return ticks > 0 ? value * 1000 / ticks : 0;
    }
    // Type 2, and also type 0 when no type tag came first: a value of 25 gives 250.
    return value * 10;
}

}  // namespace

NoteHead::Type oldHeadType114(int n)
{
    // Old numbers count from 1, so the cast relies on the first four values of NoteHead::Type
    // standing in the old order: 1 gives value 0, 4 gives value 3.
    return n >= 1 && n <= 4 ? NoteHead::Type(n - 1) : NoteHead::Type::HEAD_AUTO;
}

TremoloType oldTremoloType114(int n)
{
    // The old number 0 falls to the default together with unknown numbers.
    switch (n) {
    case 1: return TremoloType::R16;
    case 2: return TremoloType::R32;
    case 3: return TremoloType::C8;
    case 4: return TremoloType::C16;
    case 5: return TremoloType::C32;
    default: return TremoloType::R8;
    }
}

// Reads attributes, then children, then settles pitch and spelling. The last part needs the note
// to be in its chord and staff already, since it asks for the transposition and the staff's
// instrument.
void readNote114(Note* n, XmlReader& e)
{
    Chord* ch = n->chord();
    bool hasAccidental = false;
    int onTimeType = 0;
    int offTimeType = 0;
    // Both spellings start invalid, so that after reading just the one the file gave is set when
    // completeSpelling runs.
    n->setTpc1(Tpc::TPC_INVALID);
    n->setTpc2(Tpc::TPC_INVALID);
    if (e.hasAttribute("pitch")) {
        n->setPitch(int(e.clamped("Note pitch", e.intAttribute("pitch"), 0, 127)));
    }
    if (e.hasAttribute("tpc")) {
        n->setTpc1(e.intAttribute("tpc"));
    }
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Accidental") {
            // A note has one accidental: a second tag, or one after "userAccidental", is read into
            // the existing object. hasAccidental keeps it from being added twice.
            Accidental* a = hasAccidental ? n->accidental() : new Accidental(n->score());
            a->setTrack(n->track());
            readAccidental114(a, e);
            if (!hasAccidental) {
                n->add(a);
                hasAccidental = true;
            }
        } else if (tag == "Text") {
            Fingering* f = new Fingering(n->score());
            f->setTrack(n->track());
            readFingering114(f, e);
            n->add(f);
        } else if (tag == "onTimeType" || tag == "offTimeType") {
            (tag == "onTimeType" ? onTimeType : offTimeType) = e.readElementText() == "offset" ? 2 : 1;
        } else if (tag == "onTimeOffset") {
            // Uses the type tag read so far and the chord's length as it stands now, so both must
            // come earlier in the file than the offset.
            n->setOnTimeOffset(oldPlayOffset114(e.readInt(), onTimeType, ch));
        } else if (tag == "offTimeOffset") {
            // The end is stored counting from the note's start, with 1000 as the full length: an
            // old value of -25 gives -250 + 1000 = 750.
            n->setOffTimeOffset(oldPlayOffset114(e.readInt(), offTimeType, ch) + 1000);
        } else if (tag == "userAccidental") {
            bool isNumber = false;
            const int code = e.readElementText().toInt(&isNumber);
            // The element's text is already consumed, so going on to the next child is enough.
            if (!isNumber) {
                continue;
            }
            if (!hasAccidental) {
                Accidental* a = new Accidental(n->score());
                a->setTrack(n->track());
                n->add(a);
                hasAccidental = true;
            }
            // User numbers start at 1: code 1 is row 0, a sharp, and code 0 gives row -1 and so no
            // accidental. 0x8002 gives row 1, a flat, in parentheses.
            const int row = (code & 0xfff) - 1;
            const char* name = row >= 0 && row < int(std::size(userAccidentals114)) ? userAccidentals114[row]
                                                                                   : "accidentalNone";
            Accidental* a = n->accidental();
            a->setAccidentalType(Accidental::name2subtype(name));
            a->setBracket((code & bracketBit114) ? AccidentalBracket::PARENTHESIS : AccidentalBracket::NONE);
            // The user's choice overwrites type and bracket of an accidental read before.
            a->setRole(AccidentalRole::USER);
        } else if (tag == "offset") {
            e.skipCurrentElement();
        } else if (tag == "move") {
            if (ch) {
                ch->setStaffMove(e.readInt());
            } else {
                // Read and dropped, because the loop needs the element consumed even without a
                // chord.
                e.readInt();
            }
        } else if (tag == "head") {
            n->setHeadGroup(convertHeadGroup206(e.readInt()));
        } else if (tag == "headType") {
            n->setHeadType(oldHeadType114(e.readInt()));
        } else if (!readNoteProperties206(n, e)) {
            e.unknown();
        }
    }
    // The children were read after the attribute was clamped, so the range is enforced again
    // before transposing.
    n->setPitch(qBound(0, n->pitch(), 127));
    // the file holds the written pitch and spelling
    if (!n->concertPitch()) {
        // With a transposition of -2 a written 62 becomes a sounding 60. The spelling read into
        // tpc1 is the written one, so it moves to tpc2, and completeSpelling must run after this.
        n->setPitch(n->pitch() + n->transposition());
        n->setTpc2(n->tpc1());
        n->setTpc1(Tpc::TPC_INVALID);
    } else {
        n->setTpc2(Tpc::TPC_INVALID);
    }
    n->completeSpelling();
    // Pasted notes and test runs keep pitch and spelling as they are now, without the matching
    // below.
    if (e.pasteMode() || Canzo::testMode) {
        return;
    }
    // the spelling wins over a pitch that does not match it
    const int p = (tpc2pitch(n->tpc1()) + 12) % 12;
    if (p != n->pitch() % 12) {
        // Changes the pitch within its octave from C to B: pitch 60 with p = 1 becomes 61.
        n->setPitch(n->pitch() + p - n->pitch() % 12);
    }
    const Staff* st = n->staff();
    const Instrument* instrument = st && st->part() ? st->part()->instrument(e.tick()) : nullptr;
    Interval v = instrument ? instrument->transpose() : Interval();
    // The written pitch class is the sounding pitch less the transposition: 60 with chromatic -2
    // gives 62, class 2. The second "+ 12) % 12" is needed since C++ remainders of negative
    // numbers are negative.
    if ((tpc2pitch(n->tpc2()) + 12) % 12 != ((n->pitch() - v.chromatic) % 12 + 12) % 12) {
        // The interval leads from written to sounding pitch; flipped, it leads from the sounding
        // tpc1 back to the written tpc2.
        v.flip();
        n->setTpc2(Cv::transposeTpc(n->tpc1(), v, true));
    }
}

}  // namespace Cv
