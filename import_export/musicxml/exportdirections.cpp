// MusicXML text directions.

#include "exportdirections.h"

#include <cmath>

#include <QRegularExpression>

#include "canzotexttomxml.h"
#include "marks/dynamic.h"
#include "exportmusicxml.h"
#include "exportsupport.h"
#include "text/jump.h"
#include "text/marker.h"
#include "prefs/preferences.h"
#include "text/rehearsalmark.h"
#include "model/score.h"
#include "spanners/spanner.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"
#include "text/tempotext.h"

namespace Cv {

namespace {

// The dynamics that MusicXML has as elements of their own.
bool isDirectionDynamicElement(const QString& name)
{
    // MusicXML allows no other names inside its dynamics element, so a name missing here has to be
    // written as other-dynamics text instead.
    static const QStringList names = { "f",      "ff", "fff", "ffff", "fffff", "ffffff", "fp",  "fz",
                                       "mf",     "mp", "p",   "pp",   "ppp",   "pppp",   "ppppp", "pppppp",
                                       "rf",     "rfz", "sf", "sffz", "sfp",   "sfpp",   "sfz" };
    return names.contains(name);
}

// The letter a SMuFL dynamic character stands for; null for any other.
QChar directionDynamicLetter(QChar c)
{
    // The index is the distance from U+E520, so the letters must stay in code point order: U+E522
    // gives index 2, "f". An ordinary typed "f" lies outside the range and gives null.
    static const char letters[] = "pmfrszn";
    const ushort u = c.unicode();
    return u >= 0xE520 && u <= 0xE526 ? QChar(QLatin1Char(letters[u - 0xE520])) : QChar();
}

void writeDirectionDynamicText(XmlWriter& xml, const QString& text, bool letters)
{
    // A run of dynamic letters need not be a known mark: "sf" becomes an element of that name,
    // while "pf" is not in the list and is written as other-dynamics text.
    if (letters && isDirectionDynamicElement(text)) {
        xml.tagE(text);
    } else {
        xml.tag("other-dynamics", text);
    }
}

// Dynamic letters become elements where MusicXML has them, everything else
// other-dynamics.
void writeDirectionDynamicRuns(XmlWriter& xml, const QString& text)
{
    // Collects characters until the kind changes, then writes the run. The glyphs for m and f
    // followed by " dolce" give the element mf and then other-dynamics " dolce". A plainly typed
    // "ff" holds no SMuFL glyphs, so it stays other-dynamics even though ff has an element.
    QString acc;
    bool letters = false;
    for (const QChar c : text) {
        const QChar letter = directionDynamicLetter(c);
        if (!letter.isNull()) {
            if (!letters && !acc.isEmpty()) {
                xml.tag("other-dynamics", acc);
                acc.clear();
            }
            acc += letter;
            letters = true;
        } else {
            if (letters && !acc.isEmpty()) {
                writeDirectionDynamicText(xml, acc, true);
                acc.clear();
            }
            acc += c;
            letters = false;
        }
    }
    // The loop writes a run only when the next one starts, so the last run is still pending here.
    if (!acc.isEmpty()) {
        writeDirectionDynamicText(xml, acc, letters);
    }
}

QString directionPlacement(const Element* el)
{
    return el->placeAbove() ? "above" : "below";
}

QString directionEnclosure(const TextBase* text)
{
    // The circle is tested before the general frame, which would turn it into a rectangle. Each
    // non-empty result starts with a space because callers join it directly to other attributes or
    // to the tag name.
    if (text->circle()) {
        return " enclosure=\"circle\"";
    }
    return text->hasFrame() ? " enclosure=\"rectangle\"" : QString();
}

void writeDirectionWords(XmlWriter& xml, const Score* score, const QString& tag, const QString& attr,
                         const QList<TextFragment>& list)
{
    CanzoTextToMXML conv(tag, attr, styleCharFormat(score), score->styleV(Sid::MusicalTextFont).toString());
    conv.writeTextFragments(list, xml);
}

// A metronome mark found in a tempo or words text.
struct DirectionMetronome {
    // Note value on the left of the equals sign, dots included.
    TDuration leftUnit;
    // Raw text on the right of the equals sign: note symbols or digits. writeMetronomeOrWords
    // parses it again to tell which.
    QString rightMetronome;
    // True when the mark itself was enclosed; the two parentheses are then cut out of the words
    // and survive only as an attribute.
    bool parentheses = false;
    // The words around the mark stay fragments, so they can go through the same converter as any
    // other text.
    QList<TextFragment> wordsBefore;
    QList<TextFragment> wordsAfter;
};

// A note symbol, "=" and a note symbol or a number, maybe in parentheses.
bool findDirectionMetronome(const QList<TextFragment>& list, DirectionMetronome& met)
{
    const QString text = CanzoTextToMXML::toPlainTextPlusSymbols(list);
    const int eq = text.indexOf(QLatin1Char('='));
    // Rejects both a text with no equals sign and one that starts with it, since neither has room
    // for a note on the left.
    if (eq <= 0) {
        return false;
    }
    int len1 = 0;
    const int pos1 = TempoText::findTempoDuration(text.left(eq), len1, met.leftUnit);
    if (pos1 == -1) {
        return false;
    }
    static const QRegularExpression equalsRx("\\s*=\\s*");
    // The match must begin exactly where the note ends, so only white space may stand between the
    // note and the equals sign. Something must also follow it, or there is no right side to write.
    const QRegularExpressionMatch eqMatch = equalsRx.match(text, pos1 + len1);
    if (!eqMatch.hasMatch() || eqMatch.capturedStart() != pos1 + len1 || eqMatch.capturedEnd() >= text.size()) {
        return false;
    }
    const QString leftWords = text.left(pos1);
    const QString rest = text.mid(eqMatch.capturedEnd());

    int len2 = 0;
    TDuration rightUnit;
    // A note is tried first and a number second, so a right side with neither is no metronome mark
    // and the whole text stays words.
    if (TempoText::findTempoDuration(rest, len2, rightUnit) == -1) {
        static const QRegularExpression numberRx("\\d+");
        const QRegularExpressionMatch numMatch = numberRx.match(rest);
        if (!numMatch.hasMatch()) {
            return false;
        }
        if (numMatch.capturedStart() == 0) {
            len2 = numMatch.capturedLength();
        }
    }
    met.rightMetronome = rest.left(len2);
    const QString rightWords = rest.mid(len2);

    // The parentheses count only when they touch the mark. In "Andante (N = 80)", with N a
    // one-unit note, leftWords is "Andante (" and "(" is its last character at index 8, while
    // rightWords is ")". So start moves from 9 to 8 and length is 1 + 3 + 2 + 2 = 8, which leaves
    // "Andante " as the words before.
    const int open = leftWords.indexOf(QLatin1Char('('));
    met.parentheses = open >= 0 && open == leftWords.size() - 1 && rightWords.indexOf(QLatin1Char(')')) == 0;
    int start = met.parentheses ? pos1 - 1 : pos1;
    const int length = len1 + eqMatch.capturedLength() + len2 + (met.parentheses ? 2 : 0);

    // split counts characters, not UTF-16 units
    const int units = start;
    // Each high surrogate before the mark opens a pair that is one character but two units, so
    // start drops by one for it. The bound is the copy in units because start shrinks inside the
    // loop.
    for (int i = 0; i < units; ++i) {
        if ((text.at(i).unicode() & 0xFC00) == 0xD800) {
            --start;
        }
    }
    QList<TextFragment> middle;
    // The middle part is dropped, as the mark is written from leftUnit and rightMetronome. A
    // failed split makes the caller write the whole text as words.
    return CanzoTextToMXML::split(list, start, length, met.wordsBefore, middle, met.wordsAfter);
}

QString directionSoundAttribute(const QString& name, const QString& label, const QString& unlabelled)
{
    // The label is escaped here because the result goes into a tag as it stands. Passing both
    // values to one arg call keeps a percent sign in the label from being taken for a place
    // marker.
    return QString("%1=\"%2\"").arg(name, label.isEmpty() ? unlabelled : XmlWriter::xmlString(label));
}

// The shape markers and jumps share: symbol and/or words, then the sound.
void writeRepeatMark(XmlWriter& xml, const Element* el, const QString& symbol, const QString& words,
                     const QString& sound)
{
    xml.stag(QString("direction placement=\"%1\"").arg(directionPlacement(el)));
    xml.stag("direction-type");
    // Callers fill either the symbol or the words, never both, so the direction-type holds one
    // kind of content.
    if (!symbol.isEmpty()) {
        xml.tagE(symbol + positioningAttributes(el));
    }
    if (!words.isEmpty()) {
        xml.tag("words" + positioningAttributes(el), words);
    }
    xml.etag();
    xml.tagE("sound " + sound);
    xml.etag();
}

}  // namespace

void openDirection(XmlWriter& xml, Attributes& attr, const Element* el)
{
    // A direction is a sibling of the attributes element, so an open one has to be closed before
    // the tag is written.
    attr.doAttr(xml, false);
    QString tag = "direction";
    const Element* system = nullptr;
    if (el) {
        switch (el->type()) {
        case ElementType::HAIRPIN:
        case ElementType::OTTAVA:
        case ElementType::PEDAL:
        case ElementType::TEXT_LINE:
        case ElementType::LET_RING:
        case ElementType::PALM_MUTE: {
            // A spanner is laid out in segments, so its first segment's parent is what shows the
            // system. Without segments there is no system and the direction gets no placement. The
            // cast needs each type listed above to be a Spanner.
            const SpannerSegment* seg = static_cast<const Spanner*>(el)->frontSegment();
            system = seg ? seg->parent() : nullptr;
            break;
        }
        case ElementType::DYNAMIC:
        case ElementType::INSTRUMENT_CHANGE:
        case ElementType::REHEARSAL_MARK:
        case ElementType::STAFF_TEXT:
        case ElementType::SYMBOL:
        case ElementType::TEXT:
            system = el->findAncestor(ElementType::SYSTEM);
            break;
        default:
            break;
        }
    }
    // Only a non-null el can have set system, so el may be used here. A null el, or a type not
    // listed above, yields a plain direction.
    if (system && system->type() == ElementType::SYSTEM) {
        tag += QString(" placement=\"%1\"").arg(directionPlacement(el));
    }
    xml.stag(tag);
}

void closeDirection(XmlWriter& xml, int staff)
{
    // The schema wants staff after the direction types and the offset, so these must be written
    // before this call. A sound element would have to follow staff, which is why dynamic and
    // tempoText close their directions themselves.
    if (staff) {
        xml.tag("staff", staff);
    }
    xml.etag();
}

int tickDeltaInDivisions(const Fraction& t1, const Fraction& t2, int divisions)
{
    // Ticks are fractions of a whole note and divisions count per quarter, hence the factor 4.
    // From 1/4 to 3/8 with 480 divisions the difference is 1/8, giving 1 * 4 * 480 / 8 = 240.
    // Multiplying first keeps the precision that dividing first would lose. Divisions of zero or
    // less give 0.
    const Fraction d = t1 - t2;
    return divisions > 0 && d.denominator64() != 0 ? int(d.numerator64() * 4 * divisions / d.denominator64()) : 0;
}

void writeBeatUnit(XmlWriter& xml, const TDuration& dur)
{
    xml.tag("beat-unit", dur.name());
    // Dots are separate empty elements that must directly follow their beat-unit, since a
    // metronome can hold two units.
    for (int i = 0; i < dur.dots(); ++i) {
        xml.tagE("beat-unit-dot");
    }
}

void writeMetronomeOrWords(XmlWriter& xml, const Score* score, const TextBase* text, int offset)
{
    const QList<TextFragment> list = text->fragmentList();
    DirectionMetronome met;
    // Words before, mark and words after each get a direction-type of their own, because one
    // direction-type cannot mix words and a metronome. The direction itself must already be open.
    if (findDirectionMetronome(list, met)) {
        const QString position = positioningAttributes(text);
        if (!met.wordsBefore.isEmpty()) {
            xml.stag("direction-type");
            writeDirectionWords(xml, score, "words", position, met.wordsBefore);
            xml.etag();
        }
        xml.stag("direction-type");
        xml.stag(QString("metronome parentheses=\"%1\"%2").arg(met.parentheses ? "yes" : "no", position));
        writeBeatUnit(xml, met.leftUnit);
        int len = 0;
        TDuration rightUnit;
        // A number such as "80" becomes per-minute; a note becomes a second beat unit, which says
        // that two note values are equal in length.
        if (TempoText::findTempoDuration(met.rightMetronome, len, rightUnit) == -1) {
            xml.tag("per-minute", met.rightMetronome);
        } else {
            writeBeatUnit(xml, rightUnit);
        }
        xml.etag();
        xml.etag();
        if (!met.wordsAfter.isEmpty()) {
            xml.stag("direction-type");
            writeDirectionWords(xml, score, "words", position, met.wordsAfter);
            xml.etag();
        }
    } else {
        xml.stag("direction-type");
        // Only this branch writes the enclosure; words beside a metronome mark get the position
        // alone.
        writeDirectionWords(xml, score, "words", directionEnclosure(text) + positioningAttributes(text), list);
        xml.etag();
    }
    // The schema puts the offset after the last direction-type, so it cannot be written before the
    // branches above.
    if (offset) {
        xml.tag("offset", offset);
    }
}

void writeMarker(XmlWriter& xml, const Marker* m)
{
    QString symbol;
    QString words;
    QString sound;
    switch (m->markerType()) {
    case Marker::Type::SEGNO:
        symbol = "segno";
        // The label is what a jump's dalsegno refers to. Both sides fall back to "1", so an
        // unlabelled segno and an unlabelled jump still match.
        sound = directionSoundAttribute("segno", m->label(), "1");
        break;
    case Marker::Type::CODA:
        symbol = "coda";
        sound = m->label().isEmpty() ? "coda=\"1\"" : "coda=\"coda\"";
        break;
    case Marker::Type::FINE:
        words = "Fine";
        sound = "fine=\"yes\"";
        break;
    case Marker::Type::TOCODA:
    case Marker::Type::TOCODASYM:
        // The marker's own text wins; the default is used only when it has none.
        words = m->xmlText().isEmpty() ? QString("To Coda") : m->xmlText();
        sound = directionSoundAttribute("tocoda", m->label(), "1");
        break;
    default:
        break;
    }
    // Marker types not handled above leave the sound empty, and nothing is opened for them.
    if (!sound.isEmpty()) {
        writeRepeatMark(xml, m, symbol, words, sound);
    }
}

void writeJump(XmlWriter& xml, const Jump* jp)
{
    QString words;
    QString sound;
    switch (jp->jumpType()) {
    case Jump::Type::DC:
        words = "D.C.";
        // The three da capo jumps differ only in their words. Where to stop or leave for the coda
        // is told by the fine and tocoda sounds of writeMarker.
        sound = "dacapo=\"yes\"";
        break;
    case Jump::Type::DC_AL_FINE:
        words = "D.C. al Fine";
        sound = "dacapo=\"yes\"";
        break;
    case Jump::Type::DC_AL_CODA:
        words = "D.C. al Coda";
        sound = "dacapo=\"yes\"";
        break;
    case Jump::Type::DS_AL_CODA:
        words = "D.S. al Coda";
        sound = directionSoundAttribute("dalsegno", jp->jumpTo(), "1");
        break;
    case Jump::Type::DS_AL_FINE:
        words = "D.S. al Fine";
        sound = directionSoundAttribute("dalsegno", jp->jumpTo(), "1");
        break;
    case Jump::Type::DS:
        sound = directionSoundAttribute("dalsegno", jp->jumpTo(), "1");
        break;
    default:
        return;
    }
    // The words from the switch are defaults that the jump's own text replaces, except for DS,
    // which is written with fixed words.
    if (jp->jumpType() == Jump::Type::DS) {
        words = "D.S.";
    } else if (!jp->xmlText().isEmpty()) {
        words = jp->xmlText();
    }
    writeRepeatMark(xml, jp, QString(), words, sound);
}

void ExportMusicXml::dynamic(const Dynamic* dyn, int staff)
{
    openDirection(_xml, _attr, dyn);
    _xml.stag("direction-type");
    _xml.stag("dynamics" + positioningAttributes(dyn));
    const QString name = Dynamic::dynamicTypeName(dyn->dynamicType());
    if (isDirectionDynamicElement(name)) {
        _xml.tagE(name);
    } else if (!name.isEmpty()) {
        // Type OTHER takes the text the user sees, which may mix glyphs and words; a named type
        // without an element of its own is written by its name.
        writeDirectionDynamicRuns(_xml, dyn->dynamicType() == Dynamic::Type::OTHER ? dyn->plainText() : name);
    }
    _xml.etag();
    _xml.etag();
    // The offset is measured from the writer's current position, so a dynamic at _tick gets none.
    const int offset = tickDeltaInDivisions(dyn->tick(), _tick, _divisions);
    if (offset) {
        _xml.tag("offset", offset);
    }
    if (staff) {
        _xml.tag("staff", staff);
    }
    if (dyn->velocity() > 0) {
        // MusicXML gives dynamics as a percentage of a forte velocity of 90, so velocity 80
        // becomes 88.89. Zero or less writes no sound.
        _xml.tagE(QString("sound dynamics=\"%1\"").arg(QString::number(dyn->velocity() * 100.0 / 90.0, 'f', 2)));
    }
    _xml.etag();
}

void ExportMusicXml::tempoText(const TempoText* text, int staff)
{
    const int offset = tickDeltaInDivisions(text->tick(), _tick, _divisions);
    _attr.doAttr(_xml, false);
    _xml.stag(QString("direction placement=\"%1\"").arg(directionPlacement(text)));
    writeMetronomeOrWords(_xml, _score, text, offset);
    if (staff) {
        _xml.tag("staff", staff);
    }
    // The tempo is in beats per second, so 2.0 becomes 120. Rounding to hundredths and six
    // significant digits write 100.0002 as "100" rather than with stray decimals.
    const double bpm = std::round(text->tempo() * 60.0 * 100.0) / 100.0;
    _xml.tagE(QString("sound tempo=\"%1\"").arg(QString::number(bpm, 'g', 6)));
    _xml.etag();
}

void ExportMusicXml::words(const TextBase* text, int staff)
{
    // Checked before anything is opened, so an empty text leaves no empty direction behind.
    if (text->plainText().isEmpty()) {
        return;
    }
    const int offset = tickDeltaInDivisions(text->tick(), _tick, _divisions);
    openDirection(_xml, _attr, text);
    writeMetronomeOrWords(_xml, _score, text, offset);
    closeDirection(_xml, staff);
}

void ExportMusicXml::rehearsal(const RehearsalMark* rmk, int staff)
{
    if (rmk->plainText().isEmpty()) {
        return;
    }
    const int offset = tickDeltaInDivisions(rmk->tick(), _tick, _divisions);
    openDirection(_xml, _attr, rmk);
    _xml.stag("direction-type");
    // Readers draw a rehearsal mark in a square by default, so a mark without a frame has to say
    // "none" explicitly, while a framed one needs no attribute.
    const QString attr = (rmk->hasFrame() ? QString() : QString(" enclosure=\"none\"")) + positioningAttributes(rmk);
    writeDirectionWords(_xml, _score, "rehearsal", attr, rmk->fragmentList());
    _xml.etag();
    if (offset) {
        _xml.tag("offset", offset);
    }
    closeDirection(_xml, staff);
}

void ExportMusicXml::tboxTextAsWords(const TextBase* text, int staff, QPointF position)
{
    if (text->plainText().isEmpty()) {
        return;
    }
    // Page coordinates grow downward, so a negative y lies above the staff. The position comes
    // from the caller, not from the text's own layout.
    _xml.stag(QString("direction placement=\"%1\"").arg(position.y() < 0 ? "above" : "below"));
    _xml.stag("direction-type");
    QString attr = directionEnclosure(text);
    if (preferences.getBool("export/musicXML/exportLayout")) {
        attr += addPositioningAttributes(position.x(), position.y(), 0.0, 0.0, text->spatium());
    }
    attr += " valign=\"top\"";
    writeDirectionWords(_xml, _score, "words", attr, text->fragmentList());
    _xml.etag();
    closeDirection(_xml, staff);
}

void ExportMusicXml::symbol(const Symbol* sym, int staff)
{
    const QString name = Sym::id2name(sym->sym());
    QString tag;
    // Only the two pedal glyphs have an element here; other symbols return before the direction is
    // opened and write nothing.
    if (name == QLatin1String("keyboardPedalPed")) {
        tag = "pedal type=\"start\"";
    } else if (name == QLatin1String("keyboardPedalUp")) {
        tag = "pedal type=\"stop\"";
    } else {
        return;
    }
    tag += positioningAttributes(sym);
    openDirection(_xml, _attr, sym);
    _xml.stag("direction-type");
    _xml.tagE(tag);
    _xml.etag();
    const int offset = tickDeltaInDivisions(sym->tick(), _tick, _divisions);
    if (offset) {
        _xml.tag("offset", offset);
    }
    closeDirection(_xml, staff);
}

}  // namespace Cv
