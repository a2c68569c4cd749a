// Draw objects attached to chords and rests: symbols, texts and chord
// symbols at their segment, and the lines that reach later chords and rests.

#include <QRegularExpression>

#include "marks/arpeggio.h"
#include "frames/vbox.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "convertcapella.h"
#include "marks/dynamic.h"
#include "marks/fermata.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "model/measure.h"
#include "rtf/formatting_options.h"
#include "rtf2html.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "text/stafftext.h"
#include "text/text.h"
#include "spanners/trill.h"
#include "spanners/volta.h"

namespace Cv {

namespace {

// Text in this face holds glyph codes instead of readable words, so convertTextObjects compares
// the family name exactly before it decides how to read a string.
const QString symbolFont = QStringLiteral("capella3");

void addDynamicAt(Score* score, Segment* s, int track, const char* name)
{
    Dynamic* d = new Dynamic(score);
    d->setDynamicType(QString::fromLatin1(name));
    d->setTrack(track);
    s->add(d);
}

// Fermatas are annotations of the chord's or rest's segment: a rest keeps no articulations.
void addFermataTo(Score* score, Segment* s, int track, SymId id)
{
    Fermata* f = new Fermata(id, score);
    f->setTrack(track);
    // The placement follows from the glyph: fermataBelow goes under the staff, and whatever else
    // is passed goes above it.
    f->setPlacement(id == SymId::fermataBelow ? Placement::BELOW : Placement::ABOVE);
    s->add(f);
}

// Rests are passed over, and a chord keeps the first arpeggio it gets. If codes 172 and 187 both
// hang on one chord, the one met first decides the type.
void addArpeggio(Score* score, ChordRest* cr, ArpeggioType type)
{
    if (cr->type() != ElementType::CHORD) {
        return;
    }
    Chord* chord = static_cast<Chord*>(cr);
    if (chord->arpeggio()) {
        return;
    }
    Arpeggio* a = new Arpeggio(score);
    a->setArpeggioType(type);
    a->setTrack(chord->track());
    chord->add(a);
}

// One character of the symbol font.
void convertSymbol(Score* score, ushort code, Segment* s, int track, ChordRest* cr)
{
    // This table is searched before the switch below and a hit returns at once, so a code added
    // here must not also have a case there. Code 103, for example, ends as the dynamic ff.
    static const struct {
        ushort code;
        const char* dynamic;
    } dynamics[] = {
        { 102, "f" },  { 103, "ff" }, { 104, "fff" }, { 105, "mp" }, { 106, "mf" }, { 112, "p" },
        { 113, "pp" }, { 114, "ppp" }, { 115, "sf" }, { 122, "sfz" }, { 123, "fz" }, { 124, "fp" },
        { 212, "m" },  { 213, "r" },  { 214, "s" },   { 215, "z" },
    };
    for (const auto& d : dynamics) {
        if (d.code == code) {
            addDynamicAt(score, s, track, d.dynamic);
            return;
        }
    }
    switch (code) {
    case 107:
        addFermataTo(score, s, track, SymId::fermataBelow);
        break;
    case 117:
        addFermataTo(score, s, track, SymId::fermataAbove);
        break;
    case 181: {
        Breath* b = new Breath(score);
        b->setSymId(SymId::caesura);
        b->setTrack(track);
        // The caesura belongs after the chord, so its tick is the end of cr: a quarter note
        // starting at 1/4 puts it at 1/2. The segment is requested from the measure of s, so it
        // stays in that measure even when cr ends at the barline.
        const Fraction tick = s->tick() + cr->actualTicks();
        s->measure()->getSegment(SegmentType::Breath, tick)->add(b);
        break;
    }
    case 172:
    case 173:
        addArpeggio(score, cr, ArpeggioType::NORMAL);
        break;
    case 187:
        addArpeggio(score, cr, ArpeggioType::UP);
        break;
    case 188:
        addArpeggio(score, cr, ArpeggioType::DOWN);
        break;
    // Codes with no entry are dropped silently. The caller moves on after this function, so they
    // do not turn up as staff text either.
    default:
        break;
    }
}

// The first element of track from tick on, and the grace chord counted by grace.
ChordRest* spanEnd(Score* score, const Fraction& tick, int track, int grace)
{
    Segment* s = score->tick2segment(tick);
    // The search runs on across barlines and passes segments where this track is empty, so the
    // element found can start later than tick. Null comes back when the score ends first.
    while (s && !(s->segmentType() == SegmentType::ChordRest && s->element(track))) {
        s = s->next1();
    }
    if (!s) {
        return nullptr;
    }
    ChordRest* e = static_cast<ChordRest*>(s->element(track));
    // Grace chords are counted from 1: grace 2 returns the second one of the chord found. With 0,
    // with a rest, or with fewer grace chords than asked for, the element itself is returned.
    if (grace != 0 && e->type() == ElementType::CHORD) {
        for (Chord* g : static_cast<Chord*>(e)->graceNotes()) {
            if (--grace == 0) {
                return g;
            }
        }
    }
    return e;
}

}  // namespace

// Only slant, weight and size are carried over; the caller sets the family itself. A font without
// a positive point size leaves the size of the text as it was, which covers fonts sized in pixels,
// for which Qt reports -1.
void setCapellaTextFont(TextBase* text, const QFont& font)
{
    FontStyle fs = FontStyle::Normal;
    if (font.style() != QFont::StyleNormal) {
        fs = fs | FontStyle::Italic;
    }
    if (font.weight() >= 58) {
        fs = fs | FontStyle::Bold;
    }
    text->setFontStyle(fs);
    if (font.pointSizeF() > 0) {
        text->setSize(font.pointSizeF());
    }
}

// Handles the two kinds that belong to a single chord or rest, transposable objects and simple
// texts, and passes over the rest; convertSpanObject deals with text boxes and lines. The static
// casts rest on the type tests just before them.
void convertTextObjects(Score* score, const DrawObjList& objects, Segment* s, int track, ChordRest* cr)
{
    for (const auto& o : objects) {
        if (o->type == DrawObjType::TRANSPOSABLE) {
            const TransposableObj* to = static_cast<const TransposableObj*>(o.get());
            QString text;
            for (const auto& v : to->variants) {
                if (v->type != DrawObjType::SIMPLE_TEXT) {
                    continue;
                }
                const SimpleTextObj* st = static_cast<const SimpleTextObj*>(v.get());
                if (st->font.family() != symbolFont) {
                    text += st->text;
                    continue;
                }
                // In the symbol font the letters Q, S and R stand for accidentals, which
                // setHarmony needs spelled out. The variants "B" in a text font, "Q" in the symbol
                // font and "7" in a text font join to "Bb7".
                for (const QChar c : st->text) {
                    text += c == 'Q' ? QString("b") : c == 'S' ? QString("#") : c == 'R' ? QString("natural")
                                                                                           : QString(c);
                }
            }
            if (text.isEmpty()) {
                continue;
            }
            Harmony* h = new Harmony(score);
            h->setHarmony(text);
            h->setTrack(track);
            s->add(h);
        } else if (o->type == DrawObjType::SIMPLE_TEXT) {
            const SimpleTextObj* st = static_cast<const SimpleTextObj*>(o.get());
            // Only a lone symbol character is converted to a notation element. A longer string in
            // the symbol font continues below and becomes staff text in that family.
            if (st->font.family() == symbolFont && st->text.size() == 1) {
                convertSymbol(score, st->text.at(0).unicode(), s, track, cr);
                continue;
            }
            if (st->text.isEmpty()) {
                continue;
            }
            StaffText* text = new StaffText(score, Tid::STAFF);
            text->setFamily(st->font.family());
            setCapellaTextFont(text, st->font);
            // setXmlText takes markup, so characters such as < and & in the plain text have to be
            // escaped first.
            text->setXmlText(st->text.toHtmlEscaped());
            const Align h = st->align == 1 ? Align::HCENTER : st->align == 2 ? Align::RIGHT : Align::LEFT;
            text->setAlign(h | Align::BASELINE);
            text->setOffset(QPointF(0.0, 2.0));
            text->setTrack(track);
            s->add(text);
        }
    }
}

// Finds the first and last element of a line that starts at owner, whose start is tick, and
// reaches noteRange durational objects further. The owner must be in objects, since counting
// starts only there. With noteRange 2 and quarter notes from tick 0, n starts at 3 and the walk
// stops at the third note with p at 1/2. A voice that ends early leaves p behind its last object.
bool findSpanEnds(int noteRange, Score* score, int track, const Fraction& tick, ChordRest*& cr1, ChordRest*& cr2,
                  const NoteObj* owner, const std::vector<std::unique_ptr<NoteObj>>& objects)
{
    cr1 = nullptr;
    cr2 = nullptr;
    int n = noteRange + 1;
    Fraction p = tick;
    int g = 0;
    int g1 = 0;
    bool found = false;
    for (const auto& obj : objects) {
        const BasicDurationalObj* d = durational(obj.get());
        if (!d) {
            continue;
        }
        if (obj->type == NoteObjType::REST) {
            g = 0;
        } else if (!d->invisible && d->ticks().isZero()) {
            // Visible chords of zero length are grace notes, numbered within their run: two graces
            // and a quarter give 1, 2 and 0. This is the number spanEnd expects, where 0 means the
            // main chord.
            ++g;
        } else {
            g = 0;
        }
        if (obj.get() == owner) {
            g1 = g;
            found = true;
        }
        // Objects before the owner still update g, because the owner may sit in the middle of a
        // grace run, but they must not move p, which already starts at the owner.
        if (!found) {
            continue;
        }
        if (--n == 0) {
            break;
        }
        p += capellaObjectLength(score, obj.get(), p);
        p.reduce();
    }
    cr1 = spanEnd(score, tick, track, g1);
    cr2 = spanEnd(score, p, track, g);
    return cr1 && cr2;
}

// The tick, track and owner matter only to the lines; a text box goes into the title frame
// wherever it was attached. Slur, wedge and trill need two different ends, so a noteRange of 0 on
// an ordinary chord creates none of them.
void convertSpanObject(const BasicDrawObj* o, Score* score, int track, const Fraction& tick, const NoteObj* owner,
                       const std::vector<std::unique_ptr<NoteObj>>& objects)
{
    ChordRest* cr1 = nullptr;
    ChordRest* cr2 = nullptr;
    switch (o->type) {
    case DrawObjType::TEXT: {
        QString html = rtf2html(static_cast<const TextObj*>(o)->text);
        // the classes of the converted spans, for the document that reads them
        html.replace("</STYLE>", QString::fromStdString(Rtf::formatting_options::get_styles()) + "</STYLE>");
        Text* text = new Text(score, Tid::TITLE);
        // bold, italic and underline are kept; size and face come from the text style
        QString xml = text->convertFromHtml(html);
        xml.remove(QRegularExpression("<font [^>]*/>"));
        text->setXmlText(xml);
        VBox* frame = capellaTitleFrame(score);
        text->setParent(frame);
        frame->add(text);
        break;
    }
    case DrawObjType::SLUR:
        if (findSpanEnds(o->noteRange, score, track, tick, cr1, cr2, owner, objects) && cr1 != cr2) {
            Slur* slur = new Slur(score);
            slur->setTick(cr1->tick());
            slur->setTick2(cr2->tick());
            // Ticks alone cannot tell a grace chord from its main chord, as both share one tick,
            // so the slur is also given its end elements.
            slur->setStartElement(cr1);
            slur->setEndElement(cr2);
            slur->setTrack(cr1->track());
            slur->setTrack2(cr2->track());
            score->addElement(slur);
        }
        break;
    case DrawObjType::WEDGE:
        if (findSpanEnds(o->noteRange, score, track, tick, cr1, cr2, owner, objects) && cr1 != cr2) {
            Hairpin* h = new Hairpin(score);
            h->setHairpinType(static_cast<const WedgeObj*>(o)->decrescendo ? HairpinType::DECRESC_HAIRPIN
                                                                            : HairpinType::CRESC_HAIRPIN);
            h->setTick(cr1->tick());
            h->setTick2(cr2->tick());
            h->setTrack(track);
            h->setTrack2(track);
            h->setAnchor(Spanner::Anchor::SEGMENT);
            score->addSpanner(h);
            score->updateHairpin(h);
        }
        break;
    case DrawObjType::VOLTA:
        if (findSpanEnds(o->noteRange, score, track, tick, cr1, cr2, owner, objects)) {
            const VoltaObj* vo = static_cast<const VoltaObj*>(o);
            Volta* v = new Volta(score);
            v->setTrack(track);
            v->setTrack2(track);
            v->setText(QString("%1.").arg(vo->lastNumber));
            v->setEndings({ vo->lastNumber });
            v->setVoltaType(vo->rightBent ? Volta::Type::CLOSED : Volta::Type::OPEN);
            // A volta covers whole measures, so its ends are widened to the measure bounds. That
            // is why cr1 and cr2 may be the same here: a single note gives a volta over its
            // measure.
            v->setTick(cr1->measure()->tick());
            v->setTick2(cr2->measure()->endTick());
            score->addElement(v);
        }
        break;
    case DrawObjType::TRILL:
        if (findSpanEnds(o->noteRange, score, track, tick, cr1, cr2, owner, objects) && cr1 != cr2) {
            Trill* t = new Trill(score);
            t->setTrack(track);
            t->setTrack2(track);
            t->setTick(cr1->tick());
            t->setTick2(cr2->tick());
            // The type is changed only when the sign is absent; otherwise the trill keeps its
            // default type.
            if (!static_cast<const TrillObj*>(o)->trillSign) {
                t->setTrillType(Trill::Type::PRALLPRALL);
            }
            score->addElement(t);
        }
        break;
    default:
        break;
    }
}

}  // namespace Cv
