// Score orders: rankings of instrument families, read from a list file and
// kept in score files, in an XML form of our own:
//   <Order id="..."><name>..</name><customized/><multiplier>..</multiplier>
//     <instrument id="template-id"><family>..</family></instrument>
//     <soloists/>
//     <section id=".." bracket="1" barLineSpan="1"><family>..</family><unsorted/></section>
//     <family>..</family>
//   </Order>
// Every family (and <soloists/>, <unsorted/>) is one group, ranked in file
// order. A section's parts get one bracket and joined bar lines when its
// attributes say so.

#include "scoreorder.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFile>

#include "instruments/instrumenttemplate.h"
#include "part.h"
#include "score.h"
#include "staff.h"
#include "undo/partcommands.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// Ranks the parts of a score by instrument family and turns a ranking into brackets and joined bar
// lines. read fills a flat list of groups, and a section is only a range of indices into that
// list, so group order, section ranges and the written XML must stay in step. An instrument id
// passes through instrumentGroup to a group index, from which instrumentIndex makes a sortable
// number and sectionOf finds the section. The global list owns the known orders, and loading a
// file adds to them or overwrites them in place.
const char* ScoreOrder::CUSTOM_ID = "<custom>";
const char* ScoreOrder::SOLOISTS_ID = "<soloists>";
const char* ScoreOrder::UNSORTED_ID = "<unsorted>";

// Constructed before main runs, so the list's constructor stores only plain text and leaves the
// translation of the custom name to getName.
ScoreOrderList scoreOrders;

ScoreOrder::ScoreOrder(const QString& id, const QString& name) : _id(id), _name(name) {}

// On false nothing has been consumed, so the caller can still hand the same element to unknown().
// On true the element is read to its end and exactly one group has been added.
bool ScoreOrder::readGroupTag(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "family") {
        _groups.append(e.readElementText());
    } else if (tag == "soloists") {
        _groups.append(SOLOISTS_ID);
        // The element has no content to read but must still be consumed; otherwise the caller's
        // next readNextStartElement would meet this end tag and stop its loop early.
        e.skipCurrentElement();
    } else if (tag == "unsorted") {
        _groups.append(UNSORTED_ID);
        e.skipCurrentElement();
    } else {
        return false;
    }
    return true;
}

void ScoreOrder::read(XmlReader& e)
{
    _groups.clear();
    _sections.clear();
    _instrumentMap.clear();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "name") {
            _name = e.readElementText();
        } else if (tag == "customized") {
            _customized = true;
            e.skipCurrentElement();
        } else if (tag == "multiplier") {
            const int m = e.readInt();
            // Zero or a negative number is ignored, because instrumentIndex needs a positive
            // factor to keep the groups apart.
            if (m > 0) {
                _multiplier = m;
            }
        } else if (tag == "instrument") {
            const QString id = e.attribute("id");
            while (e.readNextStartElement()) {
                if (e.name() == "family") {
                    // An instrument with several family children ends up with the last one, since
                    // insert replaces the value of an existing key.
                    _instrumentMap.insert(id, e.readElementText());
                } else {
                    e.unknown();
                }
            }
        } else if (tag == "section") {
            Section section;
            section.id = e.attribute("id");
            section.bracket = e.intAttribute("bracket", 0);
            section.barLineSpan = e.intAttribute("barLineSpan", 0);
            // Groups of a section go into the same list as those outside it. With two groups read
            // before and three inside, first is 2, the list grows to 5 and count becomes 3.
            section.first = _groups.size();
            while (e.readNextStartElement()) {
                if (!readGroupTag(e)) {
                    e.unknown();
                }
            }
            section.count = _groups.size() - section.first;
            // An empty section must not be kept: write looks sections up by their first index and
            // advances by their count, so a count of 0 would hold it at the same group forever.
            if (section.count > 0) {
                _sections.append(section);
            }
        } else if (!readGroupTag(e)) {
            e.unknown();
        }
    }
}

void ScoreOrder::writeGroup(XmlWriter& xml, const QString& family) const
{
    // The inverse of readGroupTag: the two reserved ids go out as empty elements, not as family
    // text, so that they come back as the same ids.
    if (family == SOLOISTS_ID) {
        xml.tagE("soloists");
    } else if (family == UNSORTED_ID) {
        xml.tagE("unsorted");
    } else {
        xml.tag("family", family);
    }
}

void ScoreOrder::write(XmlWriter& xml) const
{
    // Ids pass through xmlString because they may hold characters that an attribute cannot contain
    // as they are, such as the angle bracket in "<custom>".
    xml.stag(QString("Order id=\"%1\"").arg(XmlWriter::xmlString(_id)));
    xml.tag("name", _name);
    if (_customized) {
        xml.tagE("customized");
    }
    // Left out at the default, which a newly constructed order already has when it reads the file
    // back.
    if (_multiplier != DEFAULT_MULTIPLIER) {
        xml.tag("multiplier", _multiplier);
    }
    for (auto it = _instrumentMap.cbegin(); it != _instrumentMap.cend(); ++it) {
        xml.stag(QString("instrument id=\"%1\"").arg(XmlWriter::xmlString(it.key())));
        xml.tag("family", it.value());
        xml.etag();
    }
    int i = 0;
    while (i < _groups.size()) {
        // Each pass writes either one loose group or one whole section. For groups a, b, c, d and
        // a section with first 1 and count 2, it writes a, then the section around b and c, then
        // d.
        const auto section = std::find_if(_sections.cbegin(), _sections.cend(),
                                          [i](const Section& sc) { return sc.first == i; });
        if (section == _sections.cend()) {
            writeGroup(xml, _groups[i++]);
            continue;
        }
        QString attributes = QString("section id=\"%1\"").arg(XmlWriter::xmlString(section->id));
        if (section->bracket) {
            attributes += " bracket=\"1\"";
        }
        if (section->barLineSpan) {
            attributes += " barLineSpan=\"1\"";
        }
        xml.stag(attributes);
        for (int k = 0; k < section->count; ++k) {
            writeGroup(xml, _groups[i++]);
        }
        xml.etag();
    }
    xml.etag();
}

ScoreOrder* ScoreOrder::clone() const
{
    ScoreOrder* o = new ScoreOrder(*this);
    // The copy keeps the id of its source, so this flag is what tells the two apart when a file
    // with that id is loaded again.
    o->_customized = true;
    return o;
}

QString ScoreOrder::getName() const
{
    // Translated on each call, so the name follows the current language; findByName therefore
    // compares the custom order by its translated name.
    return isCustom() ? QCoreApplication::translate("OrderXML", "Custom") : _name;
}

QString ScoreOrder::getFullName() const
{
    return _customized ? QCoreApplication::translate("OrderXML", "%1 (Customized)").arg(getName()) : getName();
}

int ScoreOrder::groupIndex(const QString& family) const
{
    return _groups.indexOf(family);
}

// The group of an instrument: for a soloist that of "<soloists>"; else
// that of the family the order gives it, or its template's family, or
// "<unsorted>"; -1 when the order has none of these.
int ScoreOrder::instrumentGroup(const QString& id, bool soloist) const
{
    int group = -1;
    if (soloist) {
        group = groupIndex(SOLOISTS_ID);
    } else {
        // The order's own map is asked first, so it can place an instrument in another family than
        // its template does.
        QString family = _instrumentMap.value(id);
        if (family.isEmpty()) {
            if (const InstrumentTemplate* t = searchTemplate(id)) {
                family = t->family;
            }
        }
        if (!family.isEmpty()) {
            group = groupIndex(family);
        }
    }
    // A soloist in an order without a soloists group lands here too: it goes to the unsorted group
    // and its own family is not tried.
    return group < 0 ? groupIndex(UNSORTED_ID) : group;
}

int ScoreOrder::instrumentIndex(const QString& id, bool soloist) const
{
    const int group = instrumentGroup(id, soloist);
    if (group < 0) {
        // Ranks behind the groups: with the multiplier 1000 this is 1000000, while group 12 starts
        // at 12000.
        return _multiplier * _multiplier;
    }
    if (_groups[group] == UNSORTED_ID) {
        // unsorted instruments keep the order of the score
        return group * _multiplier;
    }
    const InstrumentTemplate* t = searchTemplate(id);
    const int position = t ? instrumentTemplates().indexOf(const_cast<InstrumentTemplate*>(t)) : 0;
    // The group decides first, the place in the template list second: group 2 and position 37 with
    // the multiplier 1000 give 2037. An id without a template counts as position 0 and so stands
    // at the front of its group.
    return group * _multiplier + position;
}

bool ScoreOrder::isScoreOrder(const QList<int>& indices) const
{
    if (isCustom()) {
        return true;
    }
    for (int i = 1; i < indices.size(); ++i) {
        // Equal neighbours pass, which lets two parts of the same instrument, or any run of
        // unsorted ones, stand in either order: 1005, 1005, 3000 is in order, 3000, 1005 is not.
        if (indices[i] < indices[i - 1]) {
            return false;
        }
    }
    return true;
}

bool ScoreOrder::isScoreOrder(const Score* score) const
{
    QList<int> indices;
    for (const Part* part : score->parts()) {
        indices.append(instrumentIndex(part->instrumentId(), part->soloist()));
    }
    return isScoreOrder(indices);
}

void ScoreOrder::updateInstruments(const Score* score)
{
    // Collected in a separate map because the old one is still consulted in the loop. An existing
    // entry wins over the template, as in instrumentGroup, so the ranks of the score's instruments
    // do not change.
    QMap<QString, QString> families;
    for (const Part* part : score->parts()) {
        const QString id = part->instrumentId();
        QString family = _instrumentMap.value(id);
        if (family.isEmpty()) {
            if (const InstrumentTemplate* t = searchTemplate(id)) {
                family = t->family;
            }
        }
        if (!id.isEmpty() && !family.isEmpty()) {
            families.insert(id, family);
        }
    }
    _instrumentMap = families;
}

bool ScoreOrder::mergeInstruments(const ScoreOrder& other)
{
    // The instrument maps are left out of this comparison; they may differ as long as no shared id
    // has two families.
    if (_id != other._id || _name != other._name || _customized != other._customized
        || _multiplier != other._multiplier || _groups != other._groups || _sections != other._sections) {
        return false;
    }
    // All conflicts are looked for before anything is inserted, so a false result leaves this
    // order unchanged.
    for (auto it = other._instrumentMap.cbegin(); it != other._instrumentMap.cend(); ++it) {
        if (_instrumentMap.contains(it.key()) && _instrumentMap.value(it.key()) != it.value()) {
            return false;
        }
    }
    for (auto it = other._instrumentMap.cbegin(); it != other._instrumentMap.cend(); ++it) {
        _instrumentMap.insert(it.key(), it.value());
    }
    return true;
}

const ScoreOrder::Section* ScoreOrder::sectionOf(int group) const
{
    for (const Section& s : _sections) {
        if (group >= s.first && group < s.first + s.count) {
            return &s;
        }
    }
    return nullptr;
}

void ScoreOrder::setBracketsAndBarlines(Score* score) const
{
    // Has to come before the passes below, which also take away brackets and bar-line joins that
    // no section asks for.
    if (isCustom()) {
        return;
    }
    const QList<Part*>& parts = score->parts();
    // Runs parallel to parts, with null for a part outside the sections; a group of -1 also gives
    // null, as no section starts below 0.
    QList<const Section*> partSection;
    for (const Part* part : parts) {
        partSection.append(sectionOf(instrumentGroup(part->instrumentId(), part->soloist())));
    }
    // brackets reaching beyond their own part go; a part's own brace stays
    for (Staff* staff : score->staves()) {
        // Staves from this one to the end of its part. On the first staff of a two-staff part this
        // is 2, so a brace of span 2 stays and a bracket of span 5 is removed.
        const int inPart = staff->part()->nstaves() - staff->rstaff();
        for (int column = 0; column < staff->bracketLevels(); ++column) {
            const BracketType type = staff->bracketType(column);
            const int span = staff->bracketSpan(column);
            if (type != BracketType::NO_BRACKET && span > inPart) {
                score->undo(new RemoveBracket(staff, column, type, span));
            }
        }
    }
    // one bracket around each run of two or more parts of a bracketed
    // section, outside the brackets of its staves
    for (int i = 0; i < parts.size();) {
        const Section* section = partSection[i];
        // A part without a section forms a run of its own. Runs are made of neighbours only: with
        // parts in sections A, A, B, A the first two get a bracket and the last A gets none.
        int end = i + 1;
        while (section && end < parts.size() && partSection[end] == section) {
            ++end;
        }
        if (section && section->bracket && end - i > 1) {
            Staff* first = nullptr;
            int staves = 0;
            int column = 0;
            for (int k = i; k < end; ++k) {
                if (!first) {
                    first = parts[k]->staff(0);
                }
                for (int s = 0; s < parts[k]->nstaves(); ++s) {
                    const Staff* staff = parts[k]->staff(s);
                    // Raises column to one past the outermost bracket found on the staves of the
                    // run. A brace in column 0 on any of them puts the new bracket in column 1,
                    // and with no bracket at all it takes column 0.
                    for (int c = staff->bracketLevels() - 1; c >= column; --c) {
                        if (staff->bracketType(c) != BracketType::NO_BRACKET) {
                            column = c + 1;
                            break;
                        }
                    }
                }
                staves += parts[k]->nstaves();
            }
            if (first && staves > 1) {
                score->undo(new AddBracket(first, column, BracketType::NORMAL, staves));
            }
        }
        i = end;
    }
    // bar lines join the parts of a section whose bar lines span it; inside
    // a part they stay as they are
    for (int i = 0; i < parts.size(); ++i) {
        Staff* last = parts[i]->staff(parts[i]->nstaves() - 1);
        if (!last) {
            continue;
        }
        const Section* section = partSection[i];
        // The last part of a run is not joined to what follows: for sections A, A, B the first
        // part joins and the second does not.
        const bool join = section && section->barLineSpan && i + 1 < parts.size() && partSection[i + 1] == section;
        // Compares only joined against not joined, so a staff already in the right state gets no
        // undo command and keeps its present span value.
        if ((last->barLineSpan() != 0) != join) {
            last->undoChangeProperty(Pid::BAR_LINE_SPAN, join ? 1 : 0);
        }
    }
}

ScoreOrderList::ScoreOrderList()
{
    // Stays at index 0, since later orders are appended or inserted after an existing one. The 0
    // that getScoreOrderIndex gives for an absent order therefore means the custom order.
    _orders.append(new ScoreOrder(ScoreOrder::CUSTOM_ID, "Custom"));
}

ScoreOrderList::~ScoreOrderList()
{
    qDeleteAll(_orders);
}

ScoreOrder* ScoreOrderList::findByName(const QString& name, bool customized) const
{
    ScoreOrder* lastCustomized = nullptr;
    for (ScoreOrder* o : _orders) {
        if (o->getName() != name) {
            continue;
        }
        if (customized) {
            if (o->isCustomized()) {
                return o;
            }
        } else if (!o->isCustomized()) {
            return o;
        } else {
            // Overwritten on each match and used only if the loop finds no order without the flag.
            lastCustomized = o;
        }
    }
    return customized ? nullptr : lastCustomized;
}

ScoreOrder* ScoreOrderList::findById(const QString& id) const
{
    for (ScoreOrder* o : _orders) {
        if (o->getId() == id) {
            return o;
        }
    }
    return nullptr;
}

void ScoreOrderList::addScoreOrder(ScoreOrder* order)
{
    if (!order || _orders.contains(order)) {
        return;
    }
    if (order->isCustomized()) {
        for (int i = 0; i < _orders.size(); ++i) {
            if (_orders[i]->getName() == order->getName()) {
                // The newest customized order goes ahead of older ones of the same name: adding a
                // second copy to X, copy 1 gives X, copy 2, copy 1, and findByName with true then
                // returns copy 2.
                _orders.insert(i + 1, order);
                return;
            }
        }
        // With no order of that name to be a variant of, it stands as an order in its own right,
        // and a later load of the same id can replace it.
        order->setCustomized(false);
    }
    _orders.append(order);
}

int ScoreOrderList::getScoreOrderIndex(const ScoreOrder* order) const
{
    return std::max(0, _orders.indexOf(const_cast<ScoreOrder*>(order)));
}

bool loadScoreOrders(XmlReader& e)
{
    // Enters the root element, whatever its name; the orders are its children.
    if (!e.readNextStartElement()) {
        return false;
    }
    while (e.readNextStartElement()) {
        if (e.name() != "Order") {
            e.unknown();
            continue;
        }
        const QString id = e.attribute("id");
        ScoreOrder* order = new ScoreOrder(id);
        order->read(e);
        // a reload must not add a second copy of a known order
        ScoreOrder* known = nullptr;
        // findById would not do here, because a customized copy shares the id and must keep its
        // content.
        for (int i = 0; i < scoreOrders.size(); ++i) {
            if (scoreOrders[i]->getId() == id && !scoreOrders[i]->isCustomized()) {
                known = scoreOrders[i];
                break;
            }
        }
        // Assigning the content keeps the address of the known order, so pointers to it stay
        // valid. The order just read is then only a source and is deleted; otherwise the list
        // takes it over.
        if (known) {
            *known = *order;
            delete order;
        } else {
            scoreOrders.addScoreOrder(order);
        }
    }
    // Orders completed before a read error have already gone into the list and stay there.
    return !e.hasError();
}

bool loadScoreOrders(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    XmlReader e(&f, path);
    return loadScoreOrders(e);
}

}  // namespace Cv
