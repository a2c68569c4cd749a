#include "musedata.h"

#include <algorithm>

#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QTextStream>

#include "marks/articulation.h"
#include "marks/barline.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "notes/durationtype.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "marks/dynamic.h"
#include "file/importlimits.h"
#include "signatures/keysigevent.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/pitchspelling.h"
#include "edit/transpose.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/textbase.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Columns a to b (counted from 1) of a line; shorter lines give less.
QString columns(const QString& s, int a, int b)
{
    return s.mid(a - 1, b - a + 1);
}

QChar column(const QString& s, int a)
{
    return a <= s.size() ? s.at(a - 1) : QChar();
}

int pitchClass(QChar c)
{
    static const int classes[7] = { 9, 11, 0, 2, 4, 5, 7 };
    return c >= QChar('A') && c <= QChar('G') ? classes[c.unicode() - 'A'] : -1;
}

// The pitch of a letter followed by accidentals and an octave digit in the
// columns from first to first + 1, and in tpc its spelling: the letter with
// those accidentals.
int pitch(QChar letter, const QString& s, int first, int* tpc)
{
    int p = pitchClass(letter);
    int alter = 0;
    int octave = 12;
    for (int c = first; c <= first + 1; ++c) {
        const QChar ch = column(s, c);
        if (ch == '#') {
            ++alter;
        } else if (ch == 'f') {
            --alter;
        } else if (ch.isDigit()) {
            octave = 12 * (ch.digitValue() + 1);
            break;
        }
    }
    const int written = p + alter + octave;
    static const int steps[7] = { 5, 6, 0, 1, 2, 3, 4 };   // A to G as steps from C
    *tpc = written >= 0 && written <= 127 ? step2tpc(steps[letter.unicode() - 'A'], AccidentalVal(alter)) : Tpc::TPC_INVALID;
    return qBound(0, written, 127);
}

// The clef of a MuseData clef code: the sign (0 G, 1 C, 2 F) and the staff
// line it stands on, counted from the top line; INVALID for another code.
ClefType clefOfCode(int code)
{
    const int sign = code / 10;
    const int line = 6 - code % 10;   // from the bottom line
    switch (sign) {
    case 0:
        return line == 2 ? ClefType::G : line == 1 ? ClefType::G_1 : ClefType::INVALID;
    case 1: {
        static const ClefType c[5] = { ClefType::C1, ClefType::C2, ClefType::C3, ClefType::C4, ClefType::C5 };
        return line >= 1 && line <= 5 ? c[line - 1] : ClefType::INVALID;
    }
    case 2:
        return line == 4 ? ClefType::F : line == 3 ? ClefType::F3 : line == 5 ? ClefType::F5 : ClefType::INVALID;
    default:
        return ClefType::INVALID;
    }
}

// The end bar line a bar-line record's kind (columns 1 to 7) draws.
BarLineType barLineKind(const QString& s)
{
    const QString kind = columns(s, 1, 7).trimmed();
    if (kind == "mdotted") {
        return BarLineType::DOTTED;
    }
    if (kind == "mdouble") {
        return BarLineType::DOUBLE;
    }
    if (kind == "mheavy1") {
        return BarLineType::HEAVY;
    }
    if (kind == "mheavy2") {
        return BarLineType::END;
    }
    if (kind == "mheavy3") {
        return BarLineType::REVERSE_END;
    }
    if (kind == "mheavy4") {
        return BarLineType::DOUBLE_HEAVY;
    }
    return BarLineType::NORMAL;
}

// The staff number of column 24 counted from 0; 0 when there is none.
int staffColumn(const QString& s)
{
    const QChar c = column(s, 24);
    return s.size() > 23 && c.isDigit() ? c.digitValue() - 1 : 0;
}

// The segment of a chord-rest at tick, when one of the four tracks of
// staff is free; the free track in track.
Segment* freeSegment(Measure* m, const Fraction& tick, int staff, int* track)
{
    Segment* seg = m->getSegment(SegmentType::ChordRest, tick);
    for (int v = 0; v < VOICES; ++v) {
        if (!seg->element(staff * VOICES + v)) {
            *track = staff * VOICES + v;
            return seg;
        }
    }
    return nullptr;
}

// The index of a part block's first record after its header: ten fixed
// lines, then the group memberships line and one line per group it names.
int firstRecord(const QStringList& lines)
{
    int i = 10;
    const QString memberships = "Group memberships:";
    if (i < lines.size() && lines[i].startsWith(memberships, Qt::CaseInsensitive)) {
        const QStringList groups = lines[i].mid(memberships.size()).split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts);
        const auto namesGroup = [&groups](const QString& s) {
            return std::any_of(groups.begin(), groups.end(), [&s](const QString& g) { return s.startsWith(g + ':'); });
        };
        for (++i; i < lines.size() && namesGroup(lines[i]); ++i) {
        }
    }
    return i;
}

// The instrument of a part named name: the sound of the instrument of that
// name, or of that name without a part number ("Flute 2"), else a piano's.
// The file's own records give its transposition.
Instrument partInstrument(const QString& name)
{
    QString plain = name;
    plain.remove(QRegularExpression("\\s+([0-9]+|[IVX]+)\\.?$"));
    Instrument instr;
    if (const InstrumentTemplate* t = searchTemplateForInstrNameList({ name, plain })) {
        instr = Instrument::fromTemplate(t);
        instr.setTranspose(Interval());
    } else {
        instr.takeListArticulations();
    }
    if (!instr.channel(0)) {
        instr.appendChannel(new Channel());
    }
    if (instr.channel(0)->program() < 0) {
        instr.channel(0)->setProgram(0);
    }
    return instr;
}

}  // namespace

// The code counts the steps of the interval from written to sounding pitch
// in forty to the octave, each note name with up to two sharps or flats
// having a step of its own: C is 3, C sharp 4, D flat 8, D 9 and so on, the
// steps 6, 12, 23, 29 and 35 naming none.
bool MuseData::transposition(int code, Interval* interval)
{
    static const int letterStart[7] = { 1, 7, 13, 18, 24, 30, 36 };   // C to B, double flat
    static const int semitones[7] = { 0, 2, 4, 5, 7, 9, 11 };
    // no instrument sounds further than eight octaves from its notes
    if (code < -40 * 8 || code > 40 * 8) {
        return false;
    }
    const int sign = code < 0 ? -1 : 1;
    const int steps = std::abs(code);
    int octaves = steps / 40;
    int target = 3 + steps % 40;
    if (target > 40) {
        target -= 40;
        ++octaves;
    }
    for (int letter = 6; letter >= 0; --letter) {
        if (target >= letterStart[letter]) {
            const int alter = target - letterStart[letter] - 2;
            if (alter > 2) {
                return false;
            }
            *interval = Interval(sign * (letter + 7 * octaves), sign * (semitones[letter] + alter + 12 * octaves));
            return true;
        }
    }
    return false;
}

bool MuseData::fail(const QString& reason)
{
    Canzo::lastError = QObject::tr("MuseData: %1 in line \"%2\"").arg(reason, line.left(80));
    return false;
}

QString MuseData::diacritical(QString s)
{
    static const char* const pairs[][2] = {
        { "\\\\", "\\" }, { "\\2s", "ß" }, { "\\3a", "ä" }, { "\\3o", "ö" }, { "\\3u", "ü" },
        { "\\s2", "ß" },  { "\\a3", "ä" }, { "\\o3", "ö" }, { "\\u3", "ü" },
    };
    for (const auto& p : pairs) {
        s.replace(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
    }
    return s;
}

int MuseData::countStaves(const QStringList& lines)
{
    int staves = 1;
    for (int i = 10; i < lines.size(); ++i) {
        const QString& s = lines[i];
        const QChar c = column(s, 1);
        if ((c >= QChar('A') && c <= QChar('G')) || c == 'r') {
            const int n = staffColumn(s) + 1;
            // a part has one or two staves; records naming others are dropped
            if (n <= 2) {
                staves = qMax(staves, n);
            }
        }
    }
    return staves;
}

bool MuseData::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Canzo::lastError = f.errorString();
        return false;
    }
    QTextStream in(&f);
    in.setCodec("UTF-8");
    QStringList block;
    bool comment = false;
    QString s;
    while (in.readLineInto(&s)) {
        const QChar c = s.isEmpty() ? QChar() : s.at(0);
        if (c == '&') {
            comment = !comment;
            continue;
        }
        if (comment || c == '@') {
            continue;
        }
        if (c == '/') {
            // an end with no records since the last is no part
            if (block.isEmpty()) {
                continue;
            }
            if (parts.size() >= maxParts) {
                Canzo::lastError = QObject::tr("more than %1 parts").arg(maxParts);
                return false;
            }
            parts.append(block);
            Part* part = new Part(score);
            part->setInstrument(partInstrument(block.size() > 8 ? block[8].trimmed() : QString()), Fraction(-1, 1));
            const int n = countStaves(block);
            for (int k = 0; k < n; ++k) {
                Staff* staff = new Staff(score);
                staff->setPart(part);
                part->insertStaff(staff, k);
                score->staves().push_back(staff);
            }
            if (n == 2) {
                part->staves().front()->setBracketType(0, BracketType::BRACE);
                part->staves().front()->setBracketSpan(0, 2);
            }
            score->appendPart(part);
            if (block.size() > 8) {
                const QString name = block[8].trimmed();
                part->setPartName(name);
                part->setPlainLongName(name);
            }
            block.clear();
        } else if (c == 'a') {
            if (!block.isEmpty()) {
                block.last() += s.mid(1);
            }
        } else {
            block.append(s);
        }
    }
    return true;
}

bool MuseData::convert()
{
    for (int j = 0; j < parts.size(); ++j) {
        if (!readPart(parts[j], score->parts().at(j))) {
            return false;
        }
    }
    // the bar lines to the measures they end and start, the measures in tick order
    for (const auto& [tick, bar] : _barLines) {
        const auto next = std::lower_bound(_measures.begin(), _measures.end(), tick,
                                           [](const Measure* m, const Fraction& t) { return m->tick() < t; });
        if (next != _measures.begin() && (*std::prev(next))->endTick() == tick) {
            Measure* m = *std::prev(next);
            if (bar.endRepeat) {
                m->setRepeatEnd(true);
            } else if (bar.type != BarLineType::NORMAL) {
                m->setEndBarLineType(bar.type, 0);
            }
        }
        if (next != _measures.end() && (*next)->tick() == tick && bar.startRepeat) {
            (*next)->setRepeatStart(true);
        }
    }
    // a first measure shorter than its time signature is a pickup, not counted
    if (_measures.size() > 1 && _measures.front()->ticks() < _measures.front()->timesig()) {
        _measures.front()->setIrregular(true);
    }
    return true;
}

bool MuseData::readPart(const QStringList& lines, Part* part)
{
    int i = firstRecord(lines);
    for (; i < lines.size(); ++i) {
        if (lines[i].startsWith('$')) {
            break;
        }
        // a note or rest before the attributes has no division to time it
        const QChar c = column(lines[i], 1);
        if ((c >= QChar('A') && c <= QChar('G')) || c == 'r') {
            line = lines[i];
            return fail(QObject::tr("a note or rest before the part's first attributes record ($)"));
        }
    }
    if (i == lines.size()) {
        return true;
    }
    curTick = Fraction(0, 1);
    transpose = Interval();
    for (Slur*& s : slur) {
        s = nullptr;
    }
    if (!measureAt(curTick)) {
        return false;
    }
    for (; i < lines.size(); ++i) {
        line = lines[i];
        const QChar c = column(line, 1);
        bool ok = true;
        if (c >= QChar('A') && c <= QChar('G')) {
            ok = readNote(part, line);
        } else if (c == ' ') {
            readChord(part, line);
        } else if (c == 'r') {
            ok = readRest(part, line);
        } else if (c == '$') {
            ok = musicalAttribute(line, part);
        } else if (c == 'b' || c == 'i') {
            ok = readBackup(line);
        } else if (c == 'm') {
            barLine(line);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// A bar line at the current tick. One inside the last measure shortens it
// (a pickup, or a last bar that completes it); one inside an earlier measure
// (a later part's bar lines that the first part does not have) keeps that
// measure. The kind of bar line and its repeat signs (columns 17 on) go to
// the measures it ends and starts once every part is read.
void MuseData::barLine(const QString& s)
{
    auto it = std::lower_bound(_measures.begin(), _measures.end(), curTick,
                               [](const Measure* m, const Fraction& t) { return m->tick() < t; });
    if (it != _measures.begin()) {
        Measure* m = *std::prev(it);
        if (curTick < m->endTick() && m == _measures.back()) {
            m->setTicks(curTick - m->tick());
        }
    }
    const QString flags = s.mid(16);
    BarLine bar;
    bar.type = barLineKind(s);
    bar.endRepeat = flags.contains(":|");
    bar.startRepeat = flags.contains("|:");
    BarLine& at = _barLines[curTick];
    at.type = at.type == BarLineType::NORMAL ? bar.type : at.type;
    at.endRepeat = at.endRepeat || bar.endRepeat;
    at.startRepeat = at.startRepeat || bar.startRepeat;
}

// The measure containing tick, made with the ones before it when the score
// ends earlier; null, with the reason, when that is more than a score holds.
Measure* MuseData::measureAt(const Fraction& tick)
{
    Measure* last = _measures.empty() ? nullptr : _measures.back();
    if (last && tick < last->endTick()) {
        auto it = std::upper_bound(_measures.begin(), _measures.end(), tick,
                                   [](const Fraction& t, const Measure* m) { return t < m->tick(); });
        return it == _measures.begin() ? _measures.front() : *std::prev(it);
    }
    Fraction t = last ? last->endTick() : Fraction(0, 1);
    // new measures last a time signature each
    const Fraction span = (tick - t) / timeSig;
    const int64_t added = span.numerator64() / span.denominator64() + 1;
    const QString reason = ImportLimits::measures(int64_t(_measures.size()) + added);
    if (!reason.isEmpty()) {
        fail(reason);
        return nullptr;
    }
    Measure* m = nullptr;
    while (t <= tick) {
        m = new Measure(score);
        m->setTick(t);
        m->setTimesig(timeSig);
        m->setTicks(timeSig);
        score->measures()->add(m);
        _measures.push_back(m);
        t += m->ticks();
    }
    return m;
}

bool MuseData::duration(const QString& s, Fraction* f, bool positive)
{
    bool ok = false;
    const int d = columns(s, 6, 8).trimmed().toInt(&ok);
    if (division < 1) {
        return fail(QObject::tr("no division (Q:) before the first duration"));
    }
    if (!ok || d < 0 || (positive && d == 0)) {
        return fail(QObject::tr("bad duration"));
    }
    *f = Fraction(d, 4 * division).reduced();
    // a chord or rest shorter than a 1024th has no duration type to be written with
    if (positive && *f < TDuration(TDuration::DurationType::V_1024TH).fraction()) {
        return fail(QObject::tr("duration %1 at %2 divisions a quarter is shorter than a 1024th note")
                    .arg(d).arg(division));
    }
    return true;
}

bool MuseData::readNote(Part* part, const QString& s)
{
    int tpc = Tpc::TPC_INVALID;
    const int p = pitch(s.at(0), s, 2, &tpc);
    Direction dir = Direction::AUTO;
    int staffIdx = 0;
    if (s.size() >= 23) {
        const QChar c = column(s, 23);
        dir = c == 'u' ? Direction::UP : c == 'd' ? Direction::DOWN : Direction::AUTO;
        staffIdx = staffColumn(s);
    }
    Fraction f;
    if (!duration(s, &f, true)) {
        return false;
    }
    if (staffIdx < 0 || staffIdx >= part->nstaves()) {
        return true;
    }
    const int staff = part->staves().at(staffIdx)->idx();
    const Fraction tick = curTick;
    curTick += f;

    Tuplet* tuplet = nullptr;
    if (s.size() >= 22 && column(s, 20) == '3' && !(column(s, 21) == ':' && column(s, 22) != '2')) {
        if (!chordRest || !chordRest->tuplet() || ntuplet == 0) {
            tuplet = new Tuplet(score);
            tuplet->setTrack(staff * VOICES);
            tuplet->setTick(tick);
            tuplet->setRatio(Fraction(3, 2));
            ntuplet = 3;
        } else {
            tuplet = chordRest->tuplet();
        }
    }
    Measure* m = measureAt(tick);
    if (!m) {
        if (tuplet && !tuplet->parent()) {
            delete tuplet;
        }
        return false;
    }
    int track = 0;
    Segment* seg = freeSegment(m, tick, staff, &track);
    if (!seg) {
        if (tuplet && ntuplet == 3 && !tuplet->parent()) {
            delete tuplet;
            ntuplet = 0;
        }
        return true;
    }
    // a tuplet member's written value is its sounding length times 3/2
    const TDuration d(tuplet ? f * Fraction(3, 2) : f);
    if (tuplet && !tuplet->parent()) {
        tuplet->setBaseLen(d);
        tuplet->setTicks(d.fraction() * 2);
        tuplet->setParent(m);
    }
    Chord* chord = new Chord(score);
    chord->setTrack(track);
    chord->setStemDirection(dir);
    chord->setDurationType(d);
    chord->setTicks(d.fraction());
    seg->add(chord);
    if (tuplet) {
        chord->setTuplet(tuplet);
        tuplet->add(chord);
        --ntuplet;
    }
    chordRest = chord;
    voice = track % VOICES;

    addNote(chord, p, tpc, track, s);

    QString dynamics;
    const QString notations = columns(s, 32, 42);
    for (int i = 0; i < notations.size(); ++i) {
        const QChar c = notations.at(i);
        const int open = QString("([{z").indexOf(c);
        const int close = QString(")]}x").indexOf(c);
        SymId sym = SymId::noSym;
        if (open >= 0) {
            openSlur(open, tick, staff, voice);
        } else if (close >= 0) {
            closeSlur(close, tick, staff, voice);
        } else if (c == '.') {
            sym = SymId::articStaccatoAbove;
        } else if (c == '_') {
            sym = SymId::articTenutoAbove;
        } else if (c == 'v') {
            sym = SymId::stringsUpBow;
        } else if (c == 'n') {
            sym = SymId::stringsDownBow;
        } else if (c == 't') {
            sym = SymId::ornamentTrill;
        } else if (c == 'F') {
            sym = SymId::fermataAbove;
        } else if (c == 'E') {
            sym = SymId::fermataBelow;
        } else if (c == 'p' || c == 'm' || c == 'f') {
            dynamics += c;
        } else if (c == '&' && i + 1 < notations.size() && notations.at(i + 1).isDigit()) {
            ++i;
        }
        if (sym != SymId::noSym) {
            Articulation* a = new Articulation(sym, score);
            if (c == 'F') {
                a->setUp(true);
            } else if (c == 'E') {
                a->setUp(false);
            }
            chord->add(a);
        }
    }
    if (!dynamics.isEmpty()) {
        Dynamic* dyn = new Dynamic(score);
        dyn->setDynamicType(dynamics);
        dyn->setTrack(staff * VOICES);
        seg->add(dyn);
    }
    const QString text = columns(s, 44, 79);
    if (!text.trimmed().isEmpty()) {
        const QStringList verses = text.split('|');
        for (int no = 0; no < verses.size(); ++no) {
            // an empty verse keeps its number for the ones after it
            const QString verse = diacritical(verses[no]).trimmed();
            if (verse.isEmpty()) {
                continue;
            }
            Lyrics* l = new Lyrics(score);
            l->setPlainText(verse);
            l->setNo(no);
            l->setTrack(track);
            chord->add(l);
        }
    }
    return true;
}

void MuseData::readChord(Part* part, const QString& s)
{
    const QChar letter = column(s, 2);
    if (pitchClass(letter) < 0 || !chordRest || chordRest->type() != ElementType::CHORD) {
        return;
    }
    const int staffIdx = staffColumn(s);
    if (staffIdx < 0 || staffIdx >= part->nstaves()) {
        return;
    }
    const int track = part->staves().at(staffIdx)->idx() * VOICES + voice;
    int tpc = Tpc::TPC_INVALID;
    const int p = pitch(letter, s, 3, &tpc);
    addNote(static_cast<Chord*>(chordRest), p, tpc, track, s);
}

// A note of the written pitch, spelt tpc (as the pitch gives when invalid),
// on track; a "-" in column 9 ties it to the next note of its pitch.
void MuseData::addNote(Chord* chord, int written, int tpc, int track, const QString& s)
{
    Note* note = new Note(score);
    if (!tpcIsValid(tpc)) {
        tpc = pitch2tpc(written, Key::C, Prefer::NEAREST);
    }
    if (transpose.isZero()) {
        note->setPitch(written, tpc, tpc);
    } else {
        note->setPitch(qBound(0, written + transpose.chromatic, 127), transposeTpc(tpc, transpose, true), tpc);
    }
    note->setTrack(track);
    if (column(s, 9) == '-') {
        Tie* tie = new Tie(score);
        tie->setTrack(track);
        note->add(tie);
    }
    chord->add(note);
}

bool MuseData::readRest(Part* part, const QString& s)
{
    Fraction f;
    if (!duration(s, &f, true)) {
        return false;
    }
    const int staffIdx = staffColumn(s);
    if (staffIdx < 0 || staffIdx >= part->nstaves()) {
        return true;
    }
    const int staff = part->staves().at(staffIdx)->idx();
    const Fraction tick = curTick;
    curTick += f;
    Measure* m = measureAt(tick);
    if (!m) {
        return false;
    }
    int track = 0;
    Segment* seg = freeSegment(m, tick, staff, &track);
    if (!seg) {
        return true;
    }
    const TDuration d(f);
    Rest* rest = new Rest(score, d);
    rest->setTicks(d.fraction());
    rest->setTrack(track);
    seg->add(rest);
    chordRest = rest;
    voice = track % VOICES;
    return true;
}

bool MuseData::readBackup(const QString& s)
{
    Fraction f;
    if (!duration(s, &f, false)) {
        return false;
    }
    if (s.startsWith('b')) {
        if (f > curTick) {
            return fail(QObject::tr("backup before the start of the part"));
        }
        curTick -= f;
    } else {
        curTick += f;
    }
    return true;
}

bool MuseData::musicalAttribute(const QString& s, Part* part)
{
    const QStringList pieces = s.mid(3).split(' ', Qt::SkipEmptyParts);
    for (const QString& p : pieces) {
        if (p.startsWith("K:")) {
            bool ok = false;
            const int k = p.mid(2).toInt(&ok);
            if (ok && k >= int(Key::MIN) && k <= int(Key::MAX)) {
                KeySigEvent ke;
                ke.setKey(Key(k));
                for (Staff* st : part->staves()) {
                    st->setKey(curTick, ke);
                }
            }
        } else if (p.startsWith("Q:")) {
            bool ok = false;
            const int q = p.mid(2).toInt(&ok);
            // finer than any score needs, and beyond it the durations overflow
            if (!ok || q < 1 || q > (1 << 20)) {
                return fail(QObject::tr("bad division"));
            }
            division = q;
        } else if (p.startsWith("C:") || p.startsWith("C1:") || p.startsWith("C2:")) {
            // a clef, on the staff numbered or on the first
            const int colon = p.indexOf(':');
            const int staffIdx = colon == 2 ? p.at(1).digitValue() - 1 : 0;
            bool ok = false;
            const ClefType ct = clefOfCode(p.mid(colon + 1).toInt(&ok));
            if (ok && ct != ClefType::INVALID && staffIdx < part->nstaves()) {
                Measure* m = measureAt(curTick);
                if (!m) {
                    return false;
                }
                const int track = part->staves().at(staffIdx)->idx() * VOICES;
                Segment* seg = m->getSegment(curTick.isZero() ? SegmentType::HeaderClef : SegmentType::Clef, curTick);
                if (Element* old = seg->element(track)) {
                    seg->remove(old);
                    delete old;
                }
                Clef* clef = new Clef(score);
                clef->setClefType(ct);
                clef->setTrack(track);
                seg->add(clef);
            }
        } else if (p.startsWith("X:")) {
            // the transposition of the part, from its start
            bool ok = false;
            const int code = p.mid(2).toInt(&ok);
            Interval interval;
            if (ok && curTick.isZero() && transposition(code, &interval)) {
                transpose = interval;
                part->instrument()->setTranspose(interval);
            }
        } else if (p.startsWith("T:")) {
            const QStringList zn = p.mid(2).split('/');
            bool okz = false;
            bool okn = false;
            const int z = zn.size() == 2 ? zn[0].toInt(&okz) : 0;
            const int n = zn.size() == 2 ? zn[1].toInt(&okn) : 0;
            if (okz && okn && z > 0 && n > 0 && z <= 64 && n <= 64) {
                Measure* m = measureAt(curTick);
                if (!m) {
                    return false;
                }
                Segment* seg = m->getSegment(SegmentType::TimeSig, curTick);
                const int track = part->staves().front()->idx() * VOICES;
                // a later signature at the same place replaces the earlier one
                if (Element* old = seg->element(track)) {
                    seg->remove(old);
                    delete old;
                }
                TimeSig* ts = new TimeSig(score);
                ts->setSig(Fraction(z, n));
                ts->setTrack(track);
                seg->add(ts);
                // the measures from here on have it, a measure just begun its length
                timeSig = Fraction(z, n);
                if (m->tick() == curTick) {
                    m->setTimesig(timeSig);
                    if (m == _measures.back()) {
                        m->setTicks(timeSig);
                    }
                }
            }
        }
    }
    return true;
}

void MuseData::openSlur(int idx, const Fraction& tick, int staff, int v)
{
    if (slur[idx]) {
        return;
    }
    Slur* s = new Slur(score);
    s->setTick(tick);
    s->setTick2(tick);
    s->setTrack(staff * VOICES + v);
    s->setTrack2(staff * VOICES + v);
    score->addElement(s);
    slur[idx] = s;
}

void MuseData::closeSlur(int idx, const Fraction& tick, int staff, int v)
{
    if (Slur* s = slur[idx]) {
        s->setTick2(tick);
        s->setTrack2(staff * VOICES + v);
        slur[idx] = nullptr;
    }
}

}  // namespace Cv
