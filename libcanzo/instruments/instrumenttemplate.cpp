// The instrument list: templates read from an XML file of our own format.
// Unknown tags are skipped.

#include "instrumenttemplate.h"

#include <QFile>

#include "signatures/clef.h"
#include "drumset.h"
#include "style/stafftype.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Reads instrument lists from XML into five lists kept for the whole program, writes single
// templates back, and looks templates up by id, name, MusicXML id or MIDI program. The loaders
// walk the root's children, fill a fresh template through read and hand it to addTemplate, which
// keeps ids unique. This flat list owns the templates, while groups merely point at them, so
// replacing or deleting one has to keep both in step. Loading again merges into what is already
// there until clearInstrumentTemplates empties everything.
QList<InstrumentTemplate*> templates;
QList<InstrumentGroup*> listGroups;
QList<InstrumentGenre*> listGenres;
QList<InstrumentFamily*> listFamilies;
QList<MidiArticulation> listArticulations;

// The lists own their entries; this frees them when the program ends.
struct TemplateListsOwner {
    // Objects of one source file are destroyed in reverse order of definition. Defined below the
    // five lists, this owner goes first and still finds them intact; moved above them, it would
    // work on destroyed lists.
    ~TemplateListsOwner();
} templateListsOwner;

}  // namespace

// These arrays have no initialisers in the class, so they would hold indeterminate values without
// these loops. The values match what write treats as default and leaves out: five lines, normal
// size, no spans, no brackets.
InstrumentTemplate::InstrumentTemplate()
{
    for (int i = 0; i < MAX_STAVES; ++i) {
        staffLines[i] = 5;
        smallStaff[i] = false;
        barlineSpan[i] = 0;
    }
    for (int i = 0; i < MAX_BRACKETS; ++i) {
        bracket[i] = BracketType::NO_BRACKET;
        bracketSpan[i] = 0;
    }
}

// The drum set is held by a unique_ptr, so it is cloned by hand and each copy owns its own;
// staffTypePreset is a borrowed pointer and is shared. A field added to the class must be added
// here too, otherwise copies silently get its default. The fixed-size arrays follow in the body.
InstrumentTemplate::InstrumentTemplate(const InstrumentTemplate& t)
    : id(t.id), trackName(t.trackName), longNames(t.longNames), shortNames(t.shortNames),
      musicXMLid(t.musicXMLid), family(t.family), genres(t.genres), staffCount(t.staffCount),
      staffTypePreset(t.staffTypePreset), minPitchA(t.minPitchA), maxPitchA(t.maxPitchA),
      minPitchP(t.minPitchP), maxPitchP(t.maxPitchP), transpose(t.transpose), useDrumset(t.useDrumset),
      drumset(t.drumset ? new Drumset(*t.drumset) : nullptr), stringData(t.stringData),
      singleNoteDynamics(t.singleNoteDynamics), channel(t.channel), midiActions(t.midiActions),
      articulation(t.articulation)
{
    for (int i = 0; i < MAX_STAVES; ++i) {
        clefTypes[i] = t.clefTypes[i];
        staffLines[i] = t.staffLines[i];
        smallStaff[i] = t.smallStaff[i];
        barlineSpan[i] = t.barlineSpan[i];
    }
    for (int i = 0; i < MAX_BRACKETS; ++i) {
        bracket[i] = t.bracket[i];
        bracketSpan[i] = t.bracketSpan[i];
    }
}

// Defined here because the header merely forward-declares Drumset, and unique_ptr needs the
// complete type to delete it.
InstrumentTemplate::~InstrumentTemplate() = default;

ClefTypeList InstrumentTemplate::clefType(int idx) const
{
    // With staffCount 2, indexes 0 and 1 give their own clefs, while -1, 2 or 7 give those of the
    // first staff. Clefs stored for a staff beyond staffCount are therefore not returned.
    return (idx >= 0 && idx < staffCount && idx < MAX_STAVES) ? clefTypes[idx] : clefTypes[0];
}

// A tag with an optional "staff" attribute (1-based) for the staff it sets.
void InstrumentTemplate::readStaffIndexed(XmlReader& e, int* values, int count)
{
    // staff="2" gives index 1 and a missing attribute gives index 0. The value is read before the
    // range check so that the reader moves past the element even when the staff is out of range
    // and the value is dropped.
    const int idx = e.intAttribute("staff", 1) - 1;
    const int v = e.readInt();
    if (idx >= 0 && idx < count) {
        values[idx] = v;
    }
}

// Expects a freshly constructed template: names, genres, strings, channels, actions and
// articulations are appended, so a second read into the same object would add to the first. Tags
// may come in nearly any order, with clefs as the exception.
void InstrumentTemplate::read(XmlReader& e)
{
    id = e.attribute("id");
    bool ownDrums = false;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "trackName") {
            trackName = e.readElementText();
        } else if (tag == "longName") {
            // The attribute has to be fetched first, because reading the text moves the reader to
            // the end of the element, where its attributes are gone. The other branches that use
            // attributes keep the same order.
            const int pos = e.intAttribute("pos", 0);
            longNames.append(StaffName(e.readElementText(), pos));
        } else if (tag == "shortName") {
            const int pos = e.intAttribute("pos", 0);
            shortNames.append(StaffName(e.readElementText(), pos));
        } else if (tag == "musicXMLid") {
            musicXMLid = e.readElementText();
        } else if (tag == "family") {
            family = e.readElementText();
        } else if (tag == "genre") {
            genres.append(e.readElementText());
        } else if (tag == "staves") {
            // Clamped to 1..MAX_STAVES, so a file asking for 6 staves gets 4 and one asking for 0
            // gets 1. Loops up to staffCount thus stay inside the per-staff arrays.
            staffCount = qBound(1, e.readInt(), int(MAX_STAVES));
        } else if (tag == "clef" || tag == "concertClef" || tag == "transposingClef") {
            const int idx = e.intAttribute("staff", 1) - 1;
            const ClefType ct = ClefInfo::tag2type(e.readElementText());
            if (idx >= 0 && idx < MAX_STAVES && ct != ClefType::INVALID) {
                if (tag == "clef") {
                    // Replaces the pair as a whole, so a "transposingClef" read earlier for the
                    // same staff is lost. The single-clef tags must follow "clef", which is the
                    // order write uses.
                    clefTypes[idx] = ClefTypeList(ct);
                } else if (tag == "concertClef") {
                    clefTypes[idx].concertClef = ct;
                } else {
                    clefTypes[idx].transposingClef = ct;
                }
            }
        } else if (tag == "stafflines") {
            readStaffIndexed(e, staffLines, MAX_STAVES);
        } else if (tag == "smallStaff") {
            // Repeats the steps of readStaffIndexed because that helper fills an int array and
            // smallStaff holds bool.
            const int idx = e.intAttribute("staff", 1) - 1;
            const bool v = e.readInt() != 0;
            if (idx >= 0 && idx < MAX_STAVES) {
                smallStaff[idx] = v;
            }
        } else if (tag == "bracket") {
            const int col = e.intAttribute("level", 0);
            const int v = e.readInt();
            if (col >= 0 && col < MAX_BRACKETS) {
                bracket[col] = BracketType(v);
            }
        } else if (tag == "bracketSpan") {
            const int col = e.intAttribute("level", 0);
            const int v = e.readInt();
            if (col >= 0 && col < MAX_BRACKETS) {
                bracketSpan[col] = v;
            }
        } else if (tag == "barlineSpan") {
            readStaffIndexed(e, barlineSpan, MAX_STAVES);
        } else if (tag == "staffType") {
            staffTypePreset = StaffType::presetFromXmlName(e.readElementText());
        } else if (tag == "aPitchRange" || tag == "pPitchRange") {
            const QStringList r = e.readElementText().split(QLatin1Char('-'));
            // "55-103" splits into two parts and sets both ends. Text with no dash, or with a
            // negative number such as "-1-60", yields another count and leaves the range as it
            // was.
            if (r.size() == 2) {
                (tag == "aPitchRange" ? minPitchA : minPitchP) = r[0].toInt();
                (tag == "aPitchRange" ? maxPitchA : maxPitchP) = r[1].toInt();
            }
        } else if (tag == "transposeDiatonic") {
            transpose.diatonic = static_cast<signed char>(e.readInt());
        } else if (tag == "transposeChromatic") {
            transpose.chromatic = static_cast<signed char>(e.readInt());
        } else if (tag == "drumset") {
            useDrumset = e.readInt() != 0;
        } else if (tag == "frets") {
            stringData.setFrets(e.readInt());
        } else if (tag == "string") {
            const bool open = e.intAttribute("open", 0) != 0;
            const int start = e.intAttribute("startFret", 0);
            stringData.stringList().append(instrString(e.readInt(), open, start));
        } else if (tag == "singleNoteDynamics") {
            singleNoteDynamics = e.readInt() != 0;
        } else if (tag == "Channel") {
            Channel c;
            c.read(e, nullptr);
            channel.push_back(c);
        } else if (tag == "MidiAction") {
            NamedEventList action;
            action.read(e);
            midiActions.push_back(action);
        } else if (tag == "Articulation") {
            MidiArticulation a;
            a.read(e);
            articulation.push_back(a);
        } else if (tag == "Drum") {
            // a template's own drums replace the standard set
            if (!ownDrums) {
                // Done at the first "Drum" alone; later ones load into the same set. Without the
                // ownDrums flag each drum would wipe out those read before it.
                drumset.reset(new Drumset);
                drumset->clear();
                ownDrums = true;
            }
            drumset->load(e);
        } else {
            e.unknown();
        }
    }
    // Waits until all children are read, since "drumset" and "Drum" can come in either order. A
    // template that uses drums but lists none gets its own copy of the standard set; if smDrumset
    // is null, drumset stays null.
    if (useDrumset && !drumset && smDrumset) {
        drumset.reset(new Drumset(*smDrumset));
    }
}

namespace {

void writeTemplateNames(XmlWriter& xml, const char* tag, const StaffNameList& names)
{
    for (const StaffName& n : names) {
        // Position 0 is left out because read assumes it when the attribute is missing. A name at
        // position 1 gives the tag: longName pos="1".
        xml.tag(n.pos ? QString("%1 pos=\"%2\"").arg(tag).arg(n.pos) : QString(tag), n.name);
    }
}

// The attribute of a staff-indexed tag; none for the first staff.
QString staffAttribute(int idx)
{
    // Index 1 becomes staff="2", the 1-based number from which read subtracts one again. The
    // leading space lets callers append the result straight to a tag name.
    return idx ? QString(" staff=\"%1\"").arg(idx + 1) : QString();
}

}  // namespace

// Values equal to the defaults of a new template are mostly left out, since read starts from those
// same defaults. Changing a default in the class or constructor therefore means changing the
// matching test here, or files will read back differently.
void InstrumentTemplate::write(XmlWriter& xml) const
{
    // The id is escaped here because it becomes part of the tag text as an attribute value.
    xml.stag(QString("Instrument id=\"%1\"").arg(XmlWriter::xmlString(id)));
    writeTemplateNames(xml, "longName", longNames);
    writeTemplateNames(xml, "shortName", shortNames);
    if (!trackName.isEmpty()) {
        xml.tag("trackName", trackName);
    }
    if (!musicXMLid.isEmpty()) {
        xml.tag("musicXMLid", musicXMLid);
    }
    if (!family.isEmpty()) {
        xml.tag("family", family);
    }
    for (const QString& g : genres) {
        xml.tag("genre", g);
    }
    if (staffCount != 1) {
        xml.tag("staves", staffCount);
    }
    for (int i = 0; i < MAX_STAVES; ++i) {
        const QString attr = staffAttribute(i);
        const ClefTypeList& ct = clefTypes[i];
        // Staves in use get a clef even when it is the default one; a staff beyond staffCount gets
        // one if its clefs differ from the default, so that they survive a round trip.
        if (i < staffCount || !(ct == ClefTypeList())) {
            xml.tag("clef" + attr, QString(ClefInfo::tag(ct.concertClef)));
            // Skipped when both clefs agree, because reading "clef" sets the pair. When written it
            // must come after "clef", which would otherwise overwrite it.
            if (ct.transposingClef != ct.concertClef) {
                xml.tag("transposingClef" + attr, QString(ClefInfo::tag(ct.transposingClef)));
            }
        }
        if (staffLines[i] != 5) {
            xml.tag("stafflines" + attr, staffLines[i]);
        }
        if (smallStaff[i]) {
            xml.tag("smallStaff" + attr, 1);
        }
        if (barlineSpan[i]) {
            xml.tag("barlineSpan" + attr, barlineSpan[i]);
        }
    }
    for (int i = 0; i < MAX_BRACKETS; ++i) {
        if (bracket[i] != BracketType::NO_BRACKET) {
            xml.tag(QString("bracket level=\"%1\"").arg(i), int(bracket[i]));
        }
        if (bracketSpan[i]) {
            xml.tag(QString("bracketSpan level=\"%1\"").arg(i), bracketSpan[i]);
        }
    }
    if (staffTypePreset) {
        xml.tag("staffType", staffTypePreset->xmlName());
    }
    if (minPitchA != 0 || maxPitchA != 127) {
        xml.tag("aPitchRange", QString("%1-%2").arg(minPitchA).arg(maxPitchA));
    }
    if (minPitchP != 0 || maxPitchP != 127) {
        xml.tag("pPitchRange", QString("%1-%2").arg(minPitchP).arg(maxPitchP));
    }
    if (transpose.diatonic) {
        xml.tag("transposeDiatonic", int(transpose.diatonic));
    }
    if (transpose.chromatic) {
        xml.tag("transposeChromatic", int(transpose.chromatic));
    }
    if (useDrumset) {
        xml.tag("drumset", 1);
        // the standard set is what a reader assumes when no drum is given
        if (drumset && (!smDrumset || *drumset != *smDrumset)) {
            // The complete set is saved, not just the drums that differ from the standard one: on
            // reading, the first "Drum" starts an empty set, so an omitted drum would be missing.
            drumset->save(xml);
        }
    }
    if (stringData.frets()) {
        xml.tag("frets", stringData.frets());
    }
    for (const instrString& s : stringData.stringList()) {
        QString t("string");
        if (s.open) {
            t += " open=\"1\"";
        }
        if (s.startFret) {
            t += QString(" startFret=\"%1\"").arg(s.startFret);
        }
        xml.tag(t, s.pitch);
    }
    if (!singleNoteDynamics) {
        xml.tag("singleNoteDynamics", 0);
    }
    for (const Channel& c : channel) {
        c.write(xml, nullptr);
    }
    for (const NamedEventList& a : midiActions) {
        a.write(xml);
    }
    for (const MidiArticulation& a : articulation) {
        a.write(xml);
    }
    xml.etag();
}

namespace {

// A template of a known id replaces it where it stands, in its group too.
void addTemplate(InstrumentTemplate* t, InstrumentGroup* group)
{
    // Takes ownership of t. If its id is known, t takes over the old one's index and group
    // entries, and the group argument is ignored: a template first listed in one group stays there
    // even when read again inside another.
    for (int i = 0; i < templates.size(); ++i) {
        if (templates[i]->id == t->id) {
            InstrumentTemplate* old = templates[i];
            templates[i] = t;
            for (InstrumentGroup* g : listGroups) {
                const int idx = g->instrumentTemplates.indexOf(old);
                if (idx >= 0) {
                    g->instrumentTemplates[idx] = t;
                }
            }
            // Comes after the groups have been redirected, so none keeps a pointer to freed
            // memory. Pointers to the old template obtained earlier, for instance from
            // searchTemplate, are invalid from here on.
            delete old;
            return;
        }
    }
    templates.append(t);
    if (group) {
        group->instrumentTemplates.append(t);
    }
}

// The entry of the list with this id; a new one at the end when none has it.
template<class T>
T* entryById(QList<T*>& list, const QString& id)
{
    for (T* x : list) {
        if (x->id == id) {
            return x;
        }
    }
    // The list stores pointers, so the returned entry stays valid when the list grows later. The
    // caller fills in the remaining fields; until then they hold their defaults.
    T* entry = new T;
    entry->id = id;
    list.append(entry);
    return entry;
}

void readGroup(XmlReader& e)
{
    // A group id seen before, in this list or an earlier one, continues that group: its templates
    // stay and new ones are added behind them. Name and extended flag change just when given, and
    // a child element overrides the attribute because it is read later.
    InstrumentGroup* group = entryById(listGroups, e.attribute("id"));
    if (e.hasAttribute("name")) {
        group->name = e.attribute("name");
    }
    if (e.hasAttribute("extended")) {
        group->extended = e.intAttribute("extended") != 0;
    }
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Instrument") {
            InstrumentTemplate* t = new InstrumentTemplate;
            t->read(e);
            addTemplate(t, group);
        } else if (tag == "name") {
            group->name = e.readElementText();
        } else if (tag == "extended") {
            group->extended = e.readInt() != 0;
        } else {
            e.unknown();
        }
    }
}

// A "Genre" or "Family": id attribute, name child; a known id is renamed.
template<class T>
void readNamed(XmlReader& e, QList<T*>& list)
{
    T* entry = entryById(list, e.attribute("id"));
    while (e.readNextStartElement()) {
        if (e.name() == "name") {
            entry->name = e.readElementText();
        } else {
            e.unknown();
        }
    }
}

// A list's own "Articulation" replaces the one of its name.
void addListArticulation(const MidiArticulation& a)
{
    for (MidiArticulation& known : listArticulations) {
        if (known.name == a.name) {
            known = a;
            return;
        }
    }
    listArticulations.append(a);
}

}  // namespace

bool loadInstrumentTemplates(XmlReader& e)
{
    // Steps into the root element, whose name is not checked. Input without any element ends here
    // with false.
    if (!e.readNextStartElement()) {
        return false;
    }
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "InstrumentGroup" || tag == "instrument-group") {
            readGroup(e);
        } else if (tag == "Instrument") {
            InstrumentTemplate* t = new InstrumentTemplate;
            t->read(e);
            addTemplate(t, nullptr);
        } else if (tag == "Genre") {
            readNamed(e, listGenres);
        } else if (tag == "Family") {
            readNamed(e, listFamilies);
        } else if (tag == "Articulation") {
            MidiArticulation a;
            a.read(e);
            addListArticulation(a);
        } else {
            e.unknown();
        }
    }
    // An XML error ends the loop early and gives false, but nothing is rolled back: entries added
    // before the error remain in the lists.
    return !e.hasError();
}

bool loadInstrumentTemplates(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    XmlReader e(&f, path);
    return loadInstrumentTemplates(e);
}

void clearInstrumentTemplates()
{
    // qDeleteAll frees the objects but leaves the pointers in the list, hence the clear after each
    // call. Deleting the groups does not touch the templates they point at, so no template is
    // freed twice. Pointers handed out by the search functions are invalid afterwards.
    qDeleteAll(templates);
    templates.clear();
    qDeleteAll(listGroups);
    listGroups.clear();
    qDeleteAll(listGenres);
    listGenres.clear();
    qDeleteAll(listFamilies);
    listFamilies.clear();
    listArticulations.clear();
}

TemplateListsOwner::~TemplateListsOwner()
{
    clearInstrumentTemplates();
}

const QList<InstrumentTemplate*>& instrumentTemplates()
{
    // Hands out the live list, not a snapshot: a later load or clear shows through the reference,
    // so avoid loading while iterating over it.
    return templates;
}

const QList<InstrumentGroup*>& instrumentGroups()
{
    return listGroups;
}

const QList<InstrumentGenre*>& instrumentGenres()
{
    return listGenres;
}

const QList<InstrumentFamily*>& instrumentFamilies()
{
    return listFamilies;
}

const QList<MidiArticulation>& instrumentArticulations()
{
    return listArticulations;
}

InstrumentTemplate* searchTemplate(const QString& id)
{
    // Scans in reading order; addTemplate keeps ids unique, so there is at most one match.
    for (InstrumentTemplate* t : templates) {
        if (t->id == id) {
            return t;
        }
    }
    return nullptr;
}


InstrumentTemplate* searchTemplateForMusicXmlId(const QString& mxmlId)
{
    // Templates without a MusicXML id hold an empty one, so an empty search would otherwise match
    // the first of them.
    if (mxmlId.isEmpty()) {
        return nullptr;
    }
    for (InstrumentTemplate* t : templates) {
        if (t->musicXMLid == mxmlId) {
            return t;
        }
    }
    return nullptr;
}

InstrumentTemplate* searchTemplateForInstrNameList(const QList<QString>& names)
{
    // Templates form the outer loop, so their order decides, not that of names: searching for
    // "Violin" and "Flute" returns the flute if it was read first. The comparison is exact and
    // case-sensitive, and short names are not consulted.
    for (InstrumentTemplate* t : templates) {
        for (const QString& name : names) {
            if (name.isEmpty()) {
                continue;
            }
            if (t->trackName == name) {
                return t;
            }
            for (const StaffName& sn : t->longNames) {
                if (sn.name == name) {
                    return t;
                }
            }
        }
    }
    return nullptr;
}

InstrumentTemplate* searchTemplateForMidiProgram(int program, bool useDrumKit)
{
    for (InstrumentTemplate* t : templates) {
        if (t->useDrumset != useDrumKit) {
            continue;
        }
        // A match on any channel counts, not just the first one, so a template can be found
        // through a secondary sound. A template without channels is never found here.
        for (const Channel& c : t->channel) {
            if (c.program() == program) {
                return t;
            }
        }
    }
    return nullptr;
}

}  // namespace Cv
