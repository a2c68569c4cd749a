// Pass 2 of the MusicXML reader: attributes (keys, clefs, time signatures,
// measure styles).

#include "musicxmlparserpass2.h"

#include <memory>

#include "signatures/clef.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "musicxmlsupport.h"
#include "mxmllogger.h"
#include "mxmltimesig.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "style/style.h"
#include "signatures/timesig.h"

namespace Cv {

namespace {

ClefType clefTypeOf(const QString& sign, int line, int octaveChange)
{
    if (isName(sign, QLatin1String("G")) && line == 2) {
        switch (octaveChange) {
        case 0: return ClefType::G;
        case 1: return ClefType::G8_VA;
        case 2: return ClefType::G15_MA;
        case -1: return ClefType::G8_VB;
        default: return ClefType::G;
        }
    }
    if (isName(sign, QLatin1String("G")) && line == 1 && octaveChange == 0) {
        return ClefType::G_1;
    }
    if (isName(sign, QLatin1String("F")) && line == 3 && octaveChange == 0) {
        return ClefType::F3;
    }
    if (isName(sign, QLatin1String("F")) && line == 4) {
        switch (octaveChange) {
        case 0: return ClefType::F;
        case 1: return ClefType::F8_VA;
        case 2: return ClefType::F15_MA;
        case -1: return ClefType::F8_VB;
        case -2: return ClefType::F15_MB;
        default: return ClefType::G;
        }
    }
    if (isName(sign, QLatin1String("F")) && line == 5 && octaveChange == 0) {
        return ClefType::F5;
    }
    if (isName(sign, QLatin1String("C"))) {
        static const ClefType cClefs[5] = { ClefType::C1, ClefType::C2, ClefType::C3, ClefType::C4, ClefType::C5 };
        return (line >= 1 && line <= 5) ? cClefs[line - 1] : ClefType::G;
    }
    if (isName(sign, QLatin1String("percussion"))) {
        return ClefType::PERC;
    }
    if (isName(sign, QLatin1String("TAB"))) {
        return ClefType::TAB;
    }
    return ClefType::G;
}

// Looks the mode text up exactly as written in lower case. The flag separates an unlisted text
// from a known one, so that the caller can log it and leave the event's mode alone. The text
// "none" is not in the table; the key reader handles it before it calls here.
KeyMode keyModeOf(const QString& text, bool& ok)
{
    static const QMap<QString, KeyMode> modes {
        { "major", KeyMode::MAJOR }, { "minor", KeyMode::MINOR }, { "dorian", KeyMode::DORIAN },
        { "phrygian", KeyMode::PHRYGIAN }, { "lydian", KeyMode::LYDIAN }, { "mixolydian", KeyMode::MIXOLYDIAN },
        { "aeolian", KeyMode::AEOLIAN }, { "ionian", KeyMode::IONIAN }, { "locrian", KeyMode::LOCRIAN },
    };
    ok = modes.contains(text);
    return modes.value(text, KeyMode::UNKNOWN);
}

// Turns one pending key step into a symbol of the event and empties the texts.
void appendCustomKeySymbol(KeySigEvent& event, QString& step, QString& alter, QString& accidental)
{
    // The key reader also calls this before the first step is read, when nothing is pending;
    // returning here makes that call harmless.
    if (step.isEmpty() && alter.isEmpty() && accidental.isEmpty()) {
        return;
    }
    // A step needs an alteration or an accidental to become a symbol. An incomplete set is dropped
    // without a message, and its texts are still emptied below so that they cannot mix with the
    // next step.
    if (!step.isEmpty() && (!alter.isEmpty() || !accidental.isEmpty())) {
        SymId sym = mxmlString2accSymId(accidental);
        // The named accidental wins. Only when it gives no symbol is the number in the alteration
        // tried, by way of the nearest accidental type and that type's MusicXML name. Text that is
        // not a number counts as type NONE.
        if (sym == SymId::noSym) {
            bool ok = false;
            const double a = alter.toDouble(&ok);
            const AccidentalType type = ok ? microtonalGuess(a) : AccidentalType::NONE;
            sym = mxmlString2accSymId(accidentalType2MxmlString(type));
        }
        // The index is the place counted in half staff spaces down from the top line: F is 0 and
        // gets y 0, B is 4 and gets y 2.0, the middle line.
        const int line = QString("FEDCBAG").indexOf(step);
        // The size test is needed because indexOf also finds longer runs: "FE" would be found at 0
        // and pass for F.
        if (step.size() == 1 && sym != SymId::noSym && line >= 0) {
            KeySym ks;
            ks.sym = sym;
            // Symbols stand side by side, each 1.4 further right than the one before: the first at
            // x 0, the third at 2.8. The count is taken before the append, so the order of the
            // elements in the file is the order on the staff.
            ks.spos = QPointF(1.4 * event.keySymbols().size(), 0.5 * line);
            event.keySymbols().append(ks);
            // One symbol is enough to make the whole event custom, with C as its nominal key,
            // which replaces a key set from "fifths" earlier in the element.
            event.setKey(Key::C);
            event.setCustom(true);
        }
    }
    step.clear();
    alter.clear();
    accidental.clear();
}

// Adds the key signature to one staff unless the staff has that key already.
void placeKeySignature(const KeySigEvent& event, bool printObject, Score* score, Measure* measure, int staffIdx,
                       const Fraction& tick)
{
    const KeySigEvent current = score->staff(staffIdx)->keySigEvent(tick);
    // Keys are compared without their modes, so going from major to minor with the same number of
    // accidentals adds no signature. Custom events and mode NONE are not held back by this test.
    if (current.key() == event.key() && !event.custom() && event.mode() != KeyMode::NONE) {
        return;
    }
    KeySig* keysig = new KeySig(score);
    // Signatures belong to a staff, not a voice, so they go on the track of the staff's first
    // voice.
    keysig->setTrack(staffIdx * VOICES);
    keysig->setKeySigEvent(event);
    keysig->setVisible(printObject);
    measure->getSegment(SegmentType::KeySig, tick)->add(keysig);
}

// The staff offset an element's number attribute names: -1 without one,
// invalid when it names none (logged).
int numberedStaff(const MxmlReader& e, MxmlLogger* logger, const char* what, int invalid)
{
    const QString number = e.attributes().value(QLatin1String("number")).toString();
    if (number.isEmpty()) {
        return -1;
    }
    const int n = number.toInt();
    // toInt gives 0 for text that is not a number, so this test catches such text as well as zero
    // and negative numbers. There is no upper limit here, as the part's staff count is not known;
    // callers compare the offset with it.
    if (n <= 0) {
        logger->logError(QString("invalid %1 number '%2'").arg(QLatin1String(what), number), &e);
        return invalid;
    }
    return n - 1;
}

}  // namespace

// Hands each child element to its reader in file order. Each reader must consume its element to
// the end, or this loop would take the children left over for attributes. The order matters for
// tablature: the clef at tick zero sets the staff type, which staffDetails then asks for to decide
// whether it reads strings.
void MusicXMLParserPass2::attributes(const QString& partId, Measure* measure, const Fraction& tick)
{
    while (_e.readNextStartElement()) {
        const QStringRef tag = _e.name();
        if (isName(tag, QLatin1String("clef"))) {
            clef(partId, measure, tick);
        } else if (isName(tag, QLatin1String("divisions"))) {
            divisions();
        } else if (isName(tag, QLatin1String("key"))) {
            key(partId, measure, tick);
        } else if (isName(tag, QLatin1String("measure-style"))) {
            measureStyle(measure);
        } else if (isName(tag, QLatin1String("staff-details"))) {
            staffDetails(partId, measure, tick);
        } else if (isName(tag, QLatin1String("time"))) {
            time(partId, measure, tick);
        } else {
            // Other elements are passed over without a message, unlike unknown children inside the
            // single attributes, which go through skipLogCurrElem.
            _e.skipCurrentElement();
        }
    }
}

// Collects the whole element into one event before placing it, since its children can make the key
// plain, custom or absent. Without a staff number the event goes to every staff of the part; an
// invalid number means the first staff, and one beyond the part's staves places nothing.
void MusicXMLParserPass2::key(const QString& partId, Measure* measure, const Fraction& tick)
{
    const int staffOffset = numberedStaff(_e, _logger, "key", 0);
    const bool printObject = _e.attributes().value(QLatin1String("print-object")) != QLatin1String("no");
    KeySigEvent event;
    QString keyStep;
    QString keyAlter;
    QString keyAccidental;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("fifths"))) {
            event.setKey(Key(_e.readElementText().toInt()));
        } else if (isName(_e.name(), QLatin1String("mode"))) {
            const QString m = _e.readElementText();
            if (isName(m, QLatin1String("none"))) {
                // Mode "none" is kept as a custom event without symbols on key C. Its mode makes
                // placeKeySignature add it even where C is already in force.
                event.setKey(Key::C);
                event.setCustom(true);
                event.setMode(KeyMode::NONE);
            } else {
                bool ok = false;
                const KeyMode mode = keyModeOf(m, ok);
                if (ok) {
                    event.setMode(mode);
                } else {
                    _logger->logError(QString("Unsupported mode '%1'").arg(m), &_e);
                }
            }
        } else if (isName(_e.name(), QLatin1String("key-step"))) {
            // A new step ends the one before it, as its alteration and accidental come after it in
            // the file. For the steps F with alter 1 and B with alter -1, this call turns F into a
            // symbol when B is reached.
            appendCustomKeySymbol(event, keyStep, keyAlter, keyAccidental);
            keyStep = _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("key-alter"))) {
            keyAlter = _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("key-accidental"))) {
            keyAccidental = _e.readElementText();
        } else {
            skipLogCurrElem();
        }
    }
    // No further step follows the last one, so it is still pending here and would be lost without
    // this call.
    appendCustomKeySymbol(event, keyStep, keyAlter, keyAccidental);
    Part* part = _pass1.getPart(partId);
    const int first = _score->staffIdx(part);
    const int nstaves = part->nstaves();
    if (staffOffset < 0) {
        for (int i = 0; i < nstaves; ++i) {
            placeKeySignature(event, printObject, _score, measure, first + i, tick);
        }
    } else if (staffOffset < nstaves) {
        placeKeySignature(event, printObject, _score, measure, first + staffOffset, tick);
    }
}

// Reads a clef, places it, and at the start of the score also gives the staff the type that fits
// it. An invalid staff number is logged and the clef goes to the part's first staff.
void MusicXMLParserPass2::clef(const QString& partId, Measure* measure, const Fraction& tick)
{
    Part* part = _pass1.getPart(partId);
    const QString number = _e.attributes().value(QLatin1String("number")).toString();
    int staffOffset = 0;
    if (!number.isEmpty()) {
        const int n = number.toInt();
        if (n < 1 || n > part->nstaves()) {
            _logger->logError(QString("invalid clef number '%1'").arg(number), &_e);
        } else {
            staffOffset = n - 1;
        }
    }
    const bool afterBarline = _e.attributes().value(QLatin1String("after-barline")) == QLatin1String("yes");
    QString sign;
    int line = -1;
    int octaveChange = 0;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("sign"))) {
            sign = _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("line"))) {
            line = _e.readElementText().toInt();
        } else if (isName(_e.name(), QLatin1String("clef-octave-change"))) {
            octaveChange = _e.readElementText().toInt();
        } else {
            skipLogCurrElem();
        }
    }
    // A file may leave the line out; each sign then gets its usual line: 2 for G, 4 for F, 3 for
    // C. Percussion and TAB keep -1, which clefTypeOf does not look at for them.
    if (line == -1) {
        line = isName(sign, QLatin1String("G")) ? 2 : isName(sign, QLatin1String("F")) ? 4 : isName(sign, QLatin1String("C")) ? 3 : line;
    }
    const ClefType type = clefTypeOf(sign, line, octaveChange);
    const int staffIdx = _score->staffIdx(part) + staffOffset;
    Clef* clef = new Clef(_score);
    clef->setClefType(type);
    clef->setTrack(staffIdx * VOICES);

    Measure* target = measure;
    // A clef change at the start of a measure is put at the end of the previous measure, so that
    // it stands before the bar line, unless the file asks for it after. The tick stays the same,
    // being both the end of one measure and the start of the next.
    if (!afterBarline && tick == measure->tick() && measure->prevMeasure()) {
        target = measure->prevMeasure();
    }
    // Only a clef at tick zero in its own measure is a header clef; later changes are ordinary
    // clef segments, including those moved to the previous measure.
    const SegmentType st = (tick.isZero() && target == measure) ? SegmentType::HeaderClef : SegmentType::Clef;
    target->getSegment(st, tick)->add(clef);

    // The staff type is chosen only from a clef at tick zero; later clef changes leave it as it
    // is. A percussion clef gets the percussion type only when the part has a drum set, otherwise
    // the standard one.
    if (tick.isZero()) {
        const StaffType* preset = nullptr;
        if (type == ClefType::TAB) {
            preset = StaffType::presetFromXmlName("tab6StrCommon");
        } else if (type == ClefType::PERC && _hasDrumset) {
            preset = StaffType::presetFromXmlName("perc5Line");
        } else {
            preset = StaffType::preset(0);
        }
        Staff* staff = _score->staff(staffIdx);
        if (staff && preset) {
            // Setting the preset brings its own number of lines, so the number the staff has is
            // read first and put back afterwards. A staff-lines element read later can still
            // change it.
            const int lines = staff->lines(Fraction(0, 1));
            staff->setStaffType(Fraction(0, 1), *preset);
            staff->setLines(Fraction(0, 1), lines);
            staff->setBarLineTo(0);
        }
    }
}

// Reads a time signature and puts it on the part's staves, or on one when a valid number is given.
// An invalid number counts as none, so the signature then goes to all staves of the part, where
// key falls back to the first.
void MusicXMLParserPass2::time(const QString& partId, Measure* measure, const Fraction& tick)
{
    const QString symbol = _e.attributes().value(QLatin1String("symbol")).toString();
    const bool printObject = _e.attributes().value(QLatin1String("print-object")) != QLatin1String("no");
    const int staffOffset = numberedStaff(_e, _logger, "time", -1);
    QStringList beats;
    QStringList beatTypes;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("beats"))) {
            beats << _e.readElementText();
        } else if (isName(_e.name(), QLatin1String("beat-type"))) {
            beatTypes << _e.readElementText();
        } else {
            skipLogCurrElem();
        }
    }
    // as the first pass reads it
    MxmlTimeSig t = MxmlTimeSig::fromXml(symbol, beats, beatTypes);
    if (t.status != MxmlTimeSig::Status::OK) {
        // no numbers at all: a time without a signature (senza misura)
        if (beats.isEmpty() && beatTypes.isEmpty()) {
            return;
        }
        // numbers no signature holds: the signature in force (at the start,
        // the first measure's length) stands, shown where the file shows one
        const Fraction inForce = _score->sigmap()->timesig(tick).nominal();
        _logger->warn(QString("time signature beats '%1' beat-type '%2' not recognized")
                      .arg(beats.join(',').left(40), beatTypes.join(',').left(40)), &_e,
                      QString("read as %1").arg(inForce.toString()));
        t = MxmlTimeSig();
        t.status = MxmlTimeSig::Status::OK;
        t.sig = inForce;
    }
    const Fraction sig = t.sig;
    // Kept for the whole reader, not per staff: a signature meant for one staff sets it too. The
    // early return for a time without numbers leaves the earlier value in place.
    _timeSigDura = sig;
    Part* part = _pass1.getPart(partId);
    const int first = _score->staffIdx(part);
    Segment* segment = measure->getSegment(SegmentType::TimeSig, tick);
    for (int i = 0; i < part->nstaves(); ++i) {
        if (staffOffset >= 0 && i != staffOffset) {
            continue;
        }
        const int track = (first + i) * VOICES;
        // a later signature for the staff replaces the one before it
        if (Element* old = segment->element(track)) {
            // The old signature is taken out of the segment before it is deleted, so that the
            // segment never holds a pointer to a deleted element.
            segment->remove(old);
            delete old;
        }
        TimeSig* ts = new TimeSig(_score);
        ts->setVisible(printObject);
        ts->setTrack(track);
        ts->setSig(sig, t.type);
        ts->setNumeratorString(t.numeratorText);
        ts->setDenominatorString(t.denominatorText);
        segment->add(ts);
    }
}

// Reads styles that outlast this call: the count of measures in a multiple rest and the slash
// state are members, to be used as later measures are read.
void MusicXMLParserPass2::measureStyle(Measure* measure)
{
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("multiple-rest"))) {
            const int count = _e.readElementText().toInt();
            // A rest of one measure needs no multiple rest, and text that is not a number reads as
            // 0; both are logged and change nothing.
            if (count < 2) {
                _logger->logError(QString("multiple-rest %1 not supported").arg(count), &_e);
            } else {
                setMultiMeasureRestCount(count);
                // The style is set for the whole score, while the break makes a multiple rest
                // begin at this measure instead of joining empty measures before it.
                _score->style().set(Sid::createMultiMeasureRests, true);
                measure->setBreakMultiMeasureRest(true);
            }
        } else if (isName(_e.name(), QLatin1String("slash"))) {
            const QStringRef type = _e.attributes().value(QLatin1String("type"));
            const QStringRef stems = _e.attributes().value(QLatin1String("use-stems"));
            // 0 means no slashes, 1 slashes with stems, 2 slashes without. A start that does not
            // say "yes" to stems gives 2, and a type other than start ends the slashes.
            _measureSlash = isName(type, QLatin1String("start")) ? (isName(stems, QLatin1String("yes")) ? 1 : 2) : 0;
            _e.skipCurrentElement();
        } else {
            skipLogCurrElem();
        }
    }
}

// Reads line count, tuning and capo of a staff. Strings are gathered in a separate StringData and
// reach the instrument only after the whole element is read, so that a partial tuning does not
// alter an instrument that already has strings.
void MusicXMLParserPass2::staffDetails(const QString& partId, Measure* measure, const Fraction& tick)
{
    Part* part = _pass1.getPart(partId);
    const QString number = _e.attributes().value(QLatin1String("number")).toString();
    int staffOffset = 0;
    if (!number.isEmpty()) {
        const int n = number.toInt();
        if (n < 1 || n > part->nstaves()) {
            _logger->logError(QString("invalid staff-details number %1").arg(number), &_e);
        } else {
            staffOffset = n - 1;
        }
    }
    const int staffIdx = _score->staffIdx(part) + staffOffset;
    Staff* staff = _score->staff(staffIdx);
    // String data exists only for a tablature staff. On other staves the pointer stays null, which
    // staffTuning reports, and a capo is read but not used.
    const bool tab = staff->isTabStaff(Fraction(0, 1));
    std::unique_ptr<StringData> stringData;
    if (tab) {
        stringData.reset(new StringData);
        stringData->setFrets(25);
    }
    int lines = -1;
    int tunings = 0;
    int capo = 0;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("staff-lines"))) {
            const QString text = _e.readElementText();
            const int n = text.toInt();
            // the engine's staff types draw at most this many lines
            if (n > StaffType::maxLines || (tab && n <= 0)) {
                _logger->logError(QString("illegal staff-lines %1").arg(text), &_e);
            } else {
                lines = n;
                if (tab) {
                    // Makes one string per line, to be tuned by the staff-tuning elements that
                    // follow. Tunings read before this find no strings and are refused, so
                    // staff-lines must come first.
                    stringData->stringList().clear();
                    for (int i = 0; i < n; ++i) {
                        stringData->stringList().append(instrString());
                    }
                }
            }
        } else if (isName(_e.name(), QLatin1String("staff-tuning"))) {
            if (staffTuning(stringData.get())) {
                ++tunings;
            }
        } else if (isName(_e.name(), QLatin1String("capo"))) {
            const QString text = _e.readElementText();
            bool ok = false;
            const int n = text.toInt(&ok);
            if (!ok || n < 0 || n > maxCapo) {
                _logger->logError(QString("illegal capo %1").arg(text), &_e);
            } else {
                capo = n;
            }
        } else {
            skipLogCurrElem();
        }
    }
    if (lines > 0) {
        staff->setLines(Fraction(0, 1), lines);
        staff->setBarLineTo(0);
    }
    if (stringData) {
        Instrument* instr = part->instrument();
        // the file's tuning sounds; the instrument's strings are written
        // pitches, as its notes are
        if (tunings > 0) {
            for (instrString& str : stringData->stringList()) {
                if (str.pitch > 0) {
                    // Subtracting the transposition turns sounding into written pitch: an
                    // instrument that sounds an octave lower has chromatic -12, so a string tuned
                    // to 40 becomes 52. The result is held within 0 to 127, and strings at pitch 0
                    // are left alone.
                    str.pitch = qBound(0, str.pitch - instr->transpose().chromatic, 127);
                }
            }
        }
        // An instrument without strings takes those of the file even when none was tuned, with the
        // 25 frets set above. One that has strings gives them up only if the number of tunings
        // read equals the number of strings.
        if (instr->stringData()->strings() == 0) {
            if (stringData->strings() > 0) {
                instr->setStringData(*stringData);
            } else {
                _logger->logError("trying to change string data (not supported)", &_e);
            }
        } else if (tunings > 0 && tunings == stringData->strings()) {
            // the fingering of the file's notes is on the file's strings;
            // the instrument keeps its frets, more when the notes use them
            stringData->setFrets(instr->stringData()->frets());
            instr->setStringData(*stringData);
        }
        if (capo > 0) {
            // Kept by staff index, as staves of one part can have different capos. A capo of 0 is
            // the same as none: no entry and no text.
            _capos[staffIdx] = capo;
            addCapoText(measure, tick, staffIdx * VOICES, capo);
        }
    }
}

// A capo sounds the staff's notes higher; its fret numbers count from the capo.
void MusicXMLParserPass2::addCapoText(Measure* measure, const Fraction& tick, int track, int capo)
{
    StaffText* text = new StaffText(_score);
    text->setTrack(track);
    text->setPlainText(QString("Capo %1").arg(capo));
    // a capo value c sounds c - 1 semitones higher
    text->setCapo(capo + 1);
    text->setVisible(false);
    measure->getSegment(SegmentType::ChordRest, tick)->add(text);
}

// Tunes one string of the data and tells whether it did; the caller counts the successes to learn
// whether the tuning is complete. The string must already exist, made from staff-lines.
bool MusicXMLParserPass2::staffTuning(StringData* t)
{
    if (!t) {
        _logger->logError("<staff-tuning> on non-TAB staff", &_e);
        // The element still has to be consumed, or the caller's loop would go on with its
        // children.
        skipLogCurrElem();
        return false;
    }
    const int line = _e.attributes().value(QLatin1String("line")).toInt();
    static const QString steps("CDEFGAB");
    static const int semitones[7] = { 0, 2, 4, 5, 7, 9, 11 };
    int step = 0;
    int alter = 0;
    int octave = 0;
    while (_e.readNextStartElement()) {
        if (isName(_e.name(), QLatin1String("tuning-step"))) {
            const QString s = _e.readElementText();
            // Only a single letter is looked up, since indexOf would also find a run such as "CD".
            // The index also selects the semitones above C in the table: E is 2 and gives 4.
            const int idx = s.size() == 1 ? steps.indexOf(s) : -1;
            if (idx < 0) {
                _logger->logError(QString("invalid step '%1'").arg(s), &_e);
            } else {
                step = idx;
            }
        } else if (isName(_e.name(), QLatin1String("tuning-alter"))) {
            alter = _e.readElementText().toInt();
        } else if (isName(_e.name(), QLatin1String("tuning-octave"))) {
            octave = _e.readElementText().toInt();
        } else {
            skipLogCurrElem();
        }
    }
    // Checked after the children are read, so that the reader stands at the end of the element
    // even when the line has no string.
    if (line <= 0 || line > t->strings()) {
        return false;
    }
    // Octave numbers start at C and C of octave 0 is MIDI 12, hence the final 12: E in octave 2 is
    // 4 + 0 + 24 + 12 = 40. The sum is made in 64 bits because a huge octave from the file would
    // overflow an int before the range check.
    const int64_t pitch = int64_t(semitones[step]) + alter + 12 * int64_t(octave) + 12;
    if (pitch < 0 || pitch > 127) {
        _logger->logError(QString("invalid string %1 tuning step/alter/oct %2/%3/%4").arg(line).arg(step).arg(alter).arg(octave),
                          &_e);
        return false;
    }
    t->stringList()[line - 1].pitch = int(pitch);
    return true;
}

}  // namespace Cv
