// The XML form: the member "score.xml" of a .capx container. Unknown
// elements are skipped with their content.

#include <cmath>

#include <QRegularExpression>

#include "capella.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// A missing attribute and one that is not a whole number, such as "2.5", both fail the conversion
// and give def, so a caller gets a usable value either way but cannot tell the two cases apart.
int intAttr(const XmlReader& e, const char* name, int def = 0)
{
    bool ok = false;
    const int v = e.attribute(name).toInt(&ok);
    return ok ? v : def;
}

// The decimal counterpart of intAttr, with the same fallback. Most callers leave def at 0.0; the
// wedge span passes 1.0, because a missing span there means one unit and not none.
double realAttr(const XmlReader& e, const char* name, double def = 0.0)
{
    bool ok = false;
    const double v = e.attribute(name).toDouble(&ok);
    return ok ? v : def;
}

// def counts only while the attribute is missing. Once it is present, nothing but the exact text
// "true" is true, so a flag with def true still turns false for a value such as "1".
bool boolAttr(const XmlReader& e, const char* name, bool def = false)
{
    if (!e.hasAttribute(name)) {
        return def;
    }
    return e.attribute(name) == QLatin1String("true");
}

// A value of the file in 1/32 of the spatium, halves away from zero.
int scaled(double v)
{
    // lround is needed because a plain cast would cut toward zero: 1.99 gives 63.68, which becomes
    // 64 here and would be 63 with the cast.
    return int(std::lround(v * 32.0));
}

}  // namespace

// Shared by a staff's defaultTime and a voice's timeSign. The denominator is returned as its power
// of two: "allaBreve" gives 2 and 1, that is 2/2, "longAllaBreve" gives 4/2, and "6/8" gives 6 and
// 3.
void parseCapxTime(const QString& s, unsigned char& numerator, int& log2Denom, bool& allaBreve)
{
    // 4/4 is set before any test, so that the early returns below leave all three results filled
    // in.
    numerator = 4;
    log2Denom = 2;
    allaBreve = false;
    if (s == QLatin1String("allaBreve")) {
        numerator = 2;
        log2Denom = 1;
        allaBreve = true;
    } else if (s == QLatin1String("longAllaBreve")) {
        numerator = 4;
        log2Denom = 1;
        allaBreve = true;
    } else if (s == QLatin1String("C") || s == QLatin1String("infinite")) {
        return;
    } else {
        const QStringList parts = s.split('/');
        if (parts.size() != 2) {
            return;
        }
        // A count that toInt cannot read becomes 0 and not 4. The converter relies on this:
        // meter() passes over a numerator of 0, and convertCapella does not enter it into the
        // sigmap.
        numerator = static_cast<unsigned char>(parts.at(0).toInt());
        static const char* const denominators[] = { "1", "2", "4", "8", "16", "32", "64", "128" };
        log2Denom = 2;
        for (int i = 0; i < 8; ++i) {
            // The index of the matching text is already its logarithm: "8" is found at 3, and the
            // converter gets 8 back as 1 << 3. A denominator outside the table leaves the 2 set
            // above, so "3/5" is read as 3/4.
            if (parts.at(1) == QLatin1String(denominators[i])) {
                log2Denom = i;
            }
        }
    }
}

// Each reader here is entered on a start element and must return on the matching end element. The
// readNextStartElement loops depend on it: a branch that neither reads its children nor calls
// skipCurrentElement or unknown would hand those children to the wrong loop.
void Capella::readCapx(XmlReader& e)
{
    pos = 0;
    // These values hold for a container without a layout or distances element; capxLayout
    // overwrites them when it meets one.
    topDist = 14;
    smallLineDist = 1.2;
    normalLineDist = 1.76;
    layoutFont = QFont();
    // Created even if no pageObjects element follows, because the converter goes through
    // backgroundChord->objects without testing the pointer.
    backgroundChord = std::make_unique<ChordObj>(this);
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "layout") {
            capxLayout(e);
        } else if (tag == "pageObjects") {
            backgroundChord->objects = readCapxDrawObjectArray(e);
        } else if (tag == "systems") {
            while (e.readNextStartElement()) {
                if (e.name() == "system") {
                    readCapxSystem(e);
                } else {
                    e.unknown();
                }
            }
        } else {
            e.unknown();
        }
    }
}

void Capella::capxLayout(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "distances") {
            while (e.readNextStartElement()) {
                if (e.name() == "staffLines") {
                    // An attribute missing here gives 0, not the preset from readCapx. The
                    // converter then finds the distance below its smallest accepted one and keeps
                    // its own default staff space.
                    smallLineDist = realAttr(e, "small");
                    normalLineDist = realAttr(e, "normal");
                    e.skipCurrentElement();
                } else if (e.name() == "systems") {
                    // A missing top also gives 0, and for 0 the converter does not set the height
                    // of a frame above the music.
                    topDist = intAttr(e, "top");
                    e.skipCurrentElement();
                } else {
                    e.unknown();
                }
            }
        } else if (tag == "staves") {
            while (e.readNextStartElement()) {
                if (e.name() == "staffLayout") {
                    // Tested before the next layout is made, so the list can reach maxStaffLayouts
                    // but not pass it.
                    if (staffLayouts.size() >= maxStaffLayouts) {
                        fail(BAD_DATA, QString("more than %1 staff layouts").arg(maxStaffLayouts));
                    }
                    auto sl = std::make_unique<CapStaffLayout>();
                    readCapxStaveLayout(e, sl.get());
                    staffLayouts.push_back(std::move(sl));
                } else {
                    e.unknown();
                }
            }
        } else if (tag == "brackets") {
            while (e.readNextStartElement()) {
                if (e.name() == "bracket") {
                    CapBracket b;
                    // Both ends are staff layout indexes counted from 0 and are stored unchecked.
                    // convertCapella drops a bracket that starts outside the staves and trims one
                    // that ends beyond them.
                    b.from = intAttr(e, "from");
                    b.to = intAttr(e, "to");
                    b.curly = e.attribute("curly") == QLatin1String("true");
                    brackets.append(b);
                    e.skipCurrentElement();
                } else {
                    e.unknown();
                }
            }
        } else {
            e.unknown();
        }
    }
}

void Capella::readCapxStaveLayout(XmlReader& e, CapStaffLayout* sl)
{
    sl->clefForm = Form::G;
    sl->clefLine = ClefLine::L5;
    sl->clefOct = Oct::Up;
    // The description is the key by which readCapxStaff finds this layout. It has to be read
    // before the loop, since attributes belong to the element the reader stands on.
    sl->description = e.attribute("description");
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "notation") {
            while (e.readNextStartElement()) {
                if (e.name() == "barlines") {
                    const QString mode = e.attribute("mode", "full");
                    // "full" or no mode gives 3, "none" 2, "external" 0, and whatever else is
                    // written gives 1. The converter tests for 1 alone.
                    sl->barlineMode = mode == "full" ? 3 : mode == "none" ? 2 : mode == "external" ? 0 : 1;
                    sl->barlineFrom = static_cast<unsigned char>(intAttr(e, "from"));
                    sl->barlineTo = static_cast<unsigned char>(intAttr(e, "to"));
                    e.skipCurrentElement();
                } else {
                    e.unknown();
                }
            }
        } else if (tag == "instrument") {
            // The attributes come first so that child elements of the same meaning, read next, can
            // override them.
            sl->name = e.attribute("name");
            sl->abbrev = e.attribute("abbrev");
            while (e.readNextStartElement()) {
                if (e.name() == "name") {
                    sl->name = e.readElementText();
                } else if (e.name() == "abbrev") {
                    sl->abbrev = e.readElementText();
                } else {
                    e.unknown();
                }
            }
        } else if (tag == "sound") {
            sl->sound = intAttr(e, "instr");
            sl->volume = intAttr(e, "volume");
            sl->transpose = intAttr(e, "transpose");
            e.skipCurrentElement();
        } else {
            e.unknown();
        }
    }
}

void Capella::readCapxSystem(XmlReader& e)
{
    auto system = std::make_unique<CapSystem>();
    system->color = QColor(Qt::black);
    // One slot for each staff layout known by now. The layout element therefore has to come before
    // the systems; otherwise there are no slots, and the lookup in readCapxStaff finds no layout.
    std::vector<std::unique_ptr<CapStaff>> staffSlots(staffLayouts.size());
    const CapStaff* first = nullptr;
    while (e.readNextStartElement()) {
        if (e.name() == "staves") {
            while (e.readNextStartElement()) {
                if (e.name() == "staff") {
                    readCapxStaff(e, system.get(), staffSlots, &first);
                } else {
                    e.unknown();
                }
            }
        } else {
            e.unknown();
        }
    }
    // Layouts the system does not mention get an empty staff, so that position in the list and
    // layout index stay the same number. With three layouts and a system naming only the second,
    // slots 0 and 2 are filled here.
    for (size_t i = 0; i < staffSlots.size(); ++i) {
        if (staffSlots[i]) {
            continue;
        }
        // a system without staves fills its staffSlots in 4/4
        auto filler = std::make_unique<CapStaff>();
        if (first) {
            filler->numerator = first->numerator;
            filler->log2Denom = first->log2Denom;
            filler->allaBreve = first->allaBreve;
        }
        // The converter takes layoutIndex as the staff number in the score and refuses a system
        // with an index outside the layouts, so a filler needs a real one too.
        filler->layoutIndex = static_cast<unsigned char>(i);
        staffSlots[i] = std::move(filler);
    }
    system->staves = std::move(staffSlots);
    systems.push_back(std::move(system));
}

// Reads one staff into the slot of its layout, not in order of appearance, so the staves of a
// system may be written in any order.
void Capella::readCapxStaff(XmlReader& e, CapSystem*, std::vector<std::unique_ptr<CapStaff>>& staffSlots,
                            const CapStaff** first)
{
    const QString layout = e.attribute("layout");
    int index = -1;
    for (size_t i = 0; i < staffLayouts.size(); ++i) {
        // The first layout with an equal description wins; a later one of the same description is
        // not reached by this search.
        if (staffLayouts[i]->description == layout) {
            index = int(i);
            break;
        }
    }
    // The upper limit is there because layoutIndex is an unsigned char: 256 would wrap to 0 and
    // point at another layout. fail must not return here, as index is used as a subscript below.
    if (index < 0 || index > 255) {
        fail(BAD_DATA, QString("staff layout '%1' not found").arg(layout));
    }
    auto staff = std::make_unique<CapStaff>();
    parseCapxTime(e.attribute("defaultTime"), staff->numerator, staff->log2Denom, staff->allaBreve);
    staff->layoutIndex = static_cast<unsigned char>(index);
    staff->color = QColor(Qt::black);
    while (e.readNextStartElement()) {
        if (e.name() == "voices") {
            while (e.readNextStartElement()) {
                if (e.name() == "voice") {
                    auto voice = std::make_unique<CapVoice>();
                    // The size before the push_back numbers the voices 0, 1, 2 in file order. The
                    // converter adds this number to the staff's first track and leaves out voices
                    // from VOICES upward.
                    voice->voiceNo = int(staff->voices.size());
                    readCapxVoice(e, voice.get());
                    staff->voices.push_back(std::move(voice));
                } else {
                    e.unknown();
                }
            }
        } else {
            e.unknown();
        }
    }
    if (!*first) {
        *first = staff.get();
    }
    staffSlots[size_t(index)] = std::move(staff);
}

// Appends the objects in file order, which is their order in time: nothing here stores a position,
// and the converter finds each one by adding up the lengths before it. Several noteObjects
// elements simply continue the same list.
void Capella::readCapxVoice(XmlReader& e, CapVoice* voice)
{
    while (e.readNextStartElement()) {
        if (e.name() != "noteObjects") {
            e.unknown();
            continue;
        }
        while (e.readNextStartElement()) {
            const QStringRef tag(e.name());
            if (tag == "clefSign") {
                auto clef = std::make_unique<CapClef>(this);
                const QString c = e.attribute("clef");
                if (c == "bass") {
                    clef->form = Form::F;
                    clef->line = ClefLine::L4;
                } else if (c == "G2-") {
                    clef->oct = Oct::Down;
                }
                voice->objects.push_back(std::move(clef));
                e.skipCurrentElement();
            } else if (tag == "keySign") {
                auto key = std::make_unique<CapKey>(this);
                key->signature = intAttr(e, "fifths");
                voice->objects.push_back(std::move(key));
                e.skipCurrentElement();
            } else if (tag == "timeSign") {
                auto meter = std::make_unique<CapMeter>(this);
                parseCapxTime(e.attribute("time"), meter->numerator, meter->log2Denom, meter->allaBreve);
                voice->objects.push_back(std::move(meter));
                e.skipCurrentElement();
            } else if (tag == "barline") {
                auto barline = std::make_unique<CapExplicitBarline>(this);
                const QString t = e.attribute("type", "single");
                // The converter reads 4 as a repeat start, 8 as a repeat end and 64 as both. The
                // other codes matter to it only as a place where a measure ends.
                barline->type = t == "double"        ? 2
                                : t == "end"         ? 32
                                : t == "repEnd"      ? 8
                                : t == "repBegin"    ? 4
                                : t == "repEndBegin" ? 64
                                : t == "dashed"      ? 16
                                                     : 1;
                voice->objects.push_back(std::move(barline));
                e.skipCurrentElement();
            } else if (tag == "chord") {
                auto chord = std::make_unique<ChordObj>(this);
                // No skipCurrentElement follows, unlike in the branches above: readCapxChord stops
                // on the end of the chord element, and skipping from there would swallow the
                // objects after it.
                readCapxChord(e, chord.get());
                voice->objects.push_back(std::move(chord));
            } else if (tag == "rest") {
                auto rest = std::make_unique<RestObj>(this);
                readCapxRest(e, rest.get());
                voice->objects.push_back(std::move(rest));
            } else {
                e.unknown();
            }
        }
    }
}

// Fills in what chords and rests share. It resets invisible as well, so a display element has
// effect only when it follows the duration.
void Capella::readCapxDurational(XmlReader& e, BasicDurationalObj* o, unsigned& fullMeasures)
{
    o->dots = 0;
    o->noDuration = false;
    o->durationFlags[0] = o->durationFlags[1] = false;
    o->hasColor = false;
    o->invisible = false;
    o->base = 0;
    o->shiftValue = 0;
    o->tupletCount = 0;
    o->tripartite = false;
    o->prolong = false;
    o->color = QColor(Qt::black);
    fullMeasures = 0;

    static const char* const bases[] = { "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128" };
    const QString base = e.attribute("base");
    bool known = false;
    for (int i = 0; i < 8; ++i) {
        // The index is the code: "1/1" is 0, "1/4" is 2, "1/128" is 7. The double whole note
        // breaks the sequence and gets 9 below, the code that graceKind maps to a breve.
        if (base == QLatin1String(bases[i])) {
            o->base = static_cast<unsigned char>(i);
            known = true;
        }
    }
    if (base == QLatin1String("2/1")) {
        o->base = 9;
        known = true;
    }
    // A bare number counts whole measures: base "3" gives fullMeasures 3 and leaves the base code
    // at 0. Text that is neither a known fraction nor a positive number leaves both at 0, a plain
    // whole note.
    if (!known) {
        bool ok = false;
        const int n = base.toInt(&ok);
        if (ok && n > 0) {
            fullMeasures = unsigned(n);
        }
    }
    o->dots = qBound(0, intAttr(e, "dots"), 3);
    o->noDuration = boolAttr(e, "noDuration");
    while (e.readNextStartElement()) {
        if (e.name() == "tuplet") {
            o->tupletCount = intAttr(e, "count");
            o->tripartite = boolAttr(e, "tripartite");
            o->prolong = boolAttr(e, "prolong");
            e.skipCurrentElement();
        } else {
            e.unknown();
        }
    }
}

void Capella::readCapxChord(XmlReader& e, ChordObj* o)
{
    o->color = QColor(Qt::black);
    while (e.readNextStartElement()) {
        // The shared children are tried first. True means the element has been read to its end, so
        // the loop has to go on at once; false means the reader has not moved and the tag can
        // still be tested.
        if (readCapxDurationalChild(e, o, nullptr)) {
            continue;
        }
        const QStringRef tag(e.name());
        if (tag == "stem") {
            const QString dir = e.attribute("dir");
            if (dir == "up") {
                o->stemDir = 1;
            } else if (dir == "down") {
                o->stemDir = -1;
            } else if (dir == "none") {
                // The codes 1, -1 and 3 are what the converter's chord() compares with. Another
                // dir leaves stemDir as it was constructed, without an error.
                o->stemDir = 3;
            }
            e.skipCurrentElement();
        } else if (tag == "articulation") {
            static const char* const types[] = { "staccato", "tenuto", "staccato tenuto", "staccatissimo",
                                                 "normalAccent", "strongAccent", "weakBeat", "strongBeat" };
            const QString t = e.attribute("type");
            o->articulation = 0;
            for (int i = 0; i < 8; ++i) {
                if (t == QLatin1String(types[i])) {
                    // Codes run from 1, since 0 stands for no known articulation: "staccatissimo",
                    // at index 3, becomes 4.
                    o->articulation = i + 1;
                }
            }
            e.skipCurrentElement();
        } else if (tag == "lyric") {
            while (e.readNextStartElement()) {
                if (e.name() == "verse") {
                    Verse v;
                    v.verseFlags[0] = true;
                    v.hyphen = e.attribute("hyphen") == QLatin1String("true");
                    v.index = intAttr(e, "i");
                    v.verseNumber = e.attribute("verseNumber");
                    // Comes last because reading the text moves the reader past the verse, and its
                    // attributes are gone after that. Text inside nested elements is left out.
                    v.text = e.readElementText(QXmlStreamReader::SkipChildElements);
                    o->verses.append(v);
                } else {
                    e.unknown();
                }
            }
        } else if (tag == "heads") {
            static const QRegularExpression pitchPattern("^[A-G][0-9]$");
            while (e.readNextStartElement()) {
                if (e.name() != "head") {
                    e.unknown();
                    continue;
                }
                CNote n;
                const QString pitch = e.attribute("pitch");
                if (pitchPattern.match(pitch).hasMatch()) {
                    // The dots stand for the black keys, so the position of a letter is its
                    // semitone above C: E is 4, F is 5, B is 11. "A4" gives 12 * 4 + 9 = 57. The
                    // highest match, "B9", gives 119 and still fits a signed char. Text that does
                    // not match the pattern keeps the pitch CNote starts with.
                    const int step = QString("C.D.EF.G.A.B").indexOf(pitch.at(0));
                    n.pitch = static_cast<signed char>(12 * pitch.at(1).digitValue() + step);
                }
                while (e.readNextStartElement()) {
                    if (e.name() == "alter") {
                        // Kept apart from the pitch; the converter adds the two together with the
                        // transposition.
                        n.alteration = intAttr(e, "step");
                        e.skipCurrentElement();
                    } else if (e.name() == "tie") {
                        // The flag belongs to the chord and not to the head. When it is set, the
                        // converter starts a tie from each note of the chord.
                        o->tieBegin = e.attribute("begin") == QLatin1String("true");
                        e.skipCurrentElement();
                    } else {
                        e.unknown();
                    }
                }
                o->notes.append(n);
            }
        } else {
            e.unknown();
        }
    }
}

void Capella::readCapxRest(XmlReader& e, RestObj* o)
{
    o->color = QColor(Qt::black);
    while (e.readNextStartElement()) {
        if (!readCapxDurationalChild(e, o, &o->fullMeasures)) {
            e.unknown();
        }
    }
}

// Reads the children that chords and rests have in common. It moves the reader only when it
// returns true. A chord passes null for fullMeasures, because a measure count has no meaning
// there, and the count is dropped.
bool Capella::readCapxDurationalChild(XmlReader& e, BasicDurationalObj* o, int* fullMeasures)
{
    const QStringRef tag(e.name());
    if (tag == "duration") {
        unsigned full = 0;
        readCapxDurational(e, o, full);
        // The cap keeps the count small enough to be multiplied by a measure's length later;
        // checkPosition in the converter then decides whether the music becomes too long.
        if (fullMeasures) {
            *fullMeasures = int(qMin(full, 100000u));
        }
    } else if (tag == "display") {
        o->invisible = e.attribute("invisible") == QLatin1String("true");
        e.skipCurrentElement();
    } else if (tag == "drawObjects") {
        o->objects = readCapxDrawObjectArray(e);
    } else {
        return false;
    }
    return true;
}

DrawObjList Capella::readCapxDrawObjectArray(XmlReader& e)
{
    // Draw objects nest through transposables: this method calls readCapxDrawObj, which calls
    // readCapxTransposable, which comes back here for each group. The counter bounds that
    // recursion, so a deeply nested file is refused before it uses up the stack.
    if (++_depth > maxNesting) {
        fail(BAD_DATA, QString("draw objects nested deeper than %1").arg(maxNesting));
    }
    DrawObjList list;
    while (e.readNextStartElement()) {
        if (e.name() == "drawObj") {
            readCapxDrawObj(e, list);
        } else {
            e.unknown();
        }
    }
    --_depth;
    return list;
}

void Capella::readCapxDrawObj(XmlReader& e, DrawObjList& list)
{
    BasicDrawObj* last = nullptr;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        std::unique_ptr<BasicDrawObj> obj;
        if (tag == "basic") {
            // A basic element describes the object read before it in the same drawObj. One that
            // comes before any object has nothing to apply to and is skipped.
            if (last) {
                last->noteRange = intAttr(e, "noteRange");
            }
            e.skipCurrentElement();
        } else if (tag == "text") {
            auto o = std::make_unique<SimpleTextObj>(this);
            // The same 1/32 units as scaled(), but without rounding, because the point holds
            // decimals.
            o->relPos = QPointF(32.0 * realAttr(e, "x"), 32.0 * realAttr(e, "y"));
            const QString align = e.attribute("align");
            o->align = align == "center" ? 1 : align == "right" ? 2 : 0;
            while (e.readNextStartElement()) {
                if (e.name() == "font") {
                    QFont font;
                    const QString face = e.attribute("face");
                    if (!face.isEmpty()) {
                        font.setFamily(face);
                    }
                    const double height = realAttr(e, "height");
                    // Guards the font size: a missing height reads as 0, which is no valid point
                    // size, so the default size stays.
                    if (height > 0.5) {
                        font.setPointSizeF(height);
                    }
                    const int weight = intAttr(e, "weight");
                    // Maps the file's number to three steps: below 200 is light, 200 to 549 is
                    // normal, 550 and above is bold.
                    font.setWeight(weight < 200 ? QFont::Light : weight >= 550 ? QFont::Bold : QFont::Normal);
                    font.setItalic(boolAttr(e, "italic"));
                    o->font = font;
                    e.skipCurrentElement();
                } else if (e.name() == "content") {
                    o->text = e.readElementText(QXmlStreamReader::SkipChildElements);
                } else {
                    e.unknown();
                }
            }
            obj = std::move(o);
        } else if (tag == "slur") {
            auto o = std::make_unique<SlurObj>(this);
            o->color = QColor(Qt::black);
            e.skipCurrentElement();
            obj = std::move(o);
        } else if (tag == "wedge") {
            auto o = std::make_unique<WedgeObj>(this);
            o->decrescendo = boolAttr(e, "decrescendo");
            o->span = scaled(realAttr(e, "span", 1.0));
            e.skipCurrentElement();
            obj = std::move(o);
        } else if (tag == "volta") {
            auto o = std::make_unique<VoltaObj>(this);
            o->leftBent = boolAttr(e, "leftBent", true);
            o->rightBent = boolAttr(e, "rightBent", true);
            o->dotted = boolAttr(e, "dotted");
            o->allNumbers = boolAttr(e, "allNumbers");
            const int firstNumber = intAttr(e, "firstNumber");
            const int lastNumber = intAttr(e, "lastNumber");
            // Without a last number the range is the single first one: 2 alone gives 2 to 2.
            // Without a first number the pair becomes 1 and 0, a last below the first, whatever
            // lastNumber says.
            if (firstNumber != 0) {
                o->firstNumber = firstNumber;
                o->lastNumber = lastNumber != 0 ? lastNumber : firstNumber;
            } else {
                o->firstNumber = 1;
                o->lastNumber = 0;
            }
            e.skipCurrentElement();
            obj = std::move(o);
        } else if (tag == "trill") {
            auto o = std::make_unique<TrillObj>(this);
            o->x1 = scaled(realAttr(e, "x1"));
            o->x2 = scaled(realAttr(e, "x2"));
            o->y = scaled(realAttr(e, "y"));
            o->trillSign = boolAttr(e, "tr", true);
            e.skipCurrentElement();
            obj = std::move(o);
        } else if (tag == "transposable") {
            auto o = std::make_unique<TransposableObj>(this);
            readCapxTransposable(e, o.get());
            obj = std::move(o);
        } else {
            e.unknown();
        }
        // Empty after a basic or unknown element. last stays usable when the list grows, because
        // the list moves its owning pointers and not the objects themselves.
        if (obj) {
            last = obj.get();
            list.push_back(std::move(obj));
        }
    }
}

void Capella::readCapxTransposable(XmlReader& e, TransposableObj* o)
{
    const QString base = e.attribute("base");
    while (e.readNextStartElement()) {
        // Only the drawObj whose base equals that of the transposable is read; the others are
        // passed over with their content.
        if (e.name() != "drawObj" || e.attribute("base") != base) {
            e.unknown();
            continue;
        }
        while (e.readNextStartElement()) {
            if (e.name() != "group") {
                e.unknown();
                continue;
            }
            DrawObjList group = readCapxDrawObjectArray(e);
            for (auto& d : group) {
                // Ownership goes over to variants one by one, so several groups end up in a single
                // list in file order.
                o->variants.push_back(std::move(d));
            }
        }
    }
}

}  // namespace Cv
