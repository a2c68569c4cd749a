// Score orders: rankings of instrument families read from an XML file of our
// own format:
//   <Order id="..."><name>..</name><multiplier>..</multiplier>
//     <instrument id="template-id"><family>..</family></instrument>
//     <soloists/>
//     <section id=".."><family>..</family><unsorted/></section>
//     <family>..</family>
//   </Order>
// Every family (and <soloists/>, <unsorted/>) is one group, ranked in file order.

#include "scoreorder.h"

#include <QCoreApplication>
#include <QFile>

#include "instrumenttemplate.h"
#include "xmlreader.h"

namespace Cv {

// Loads score orders from XML into the global list and turns an instrument into a sort number.
// Reading fills a list of groups whose positions are the ranks; the sort number combines the rank
// of the instrument's group with the place of its template, and a sequence fits an order when its
// numbers never decrease. The list owns its orders, and a reload overwrites known ones in place.
const char* ScoreOrder::CUSTOM_ID = "<custom>";
const char* ScoreOrder::SOLOISTS_ID = "<soloists>";
const char* ScoreOrder::UNSORTED_ID = "<unsorted>";

ScoreOrderList scoreOrders;

ScoreOrder::ScoreOrder(const QString& id, const QString& name) : _id(id), _name(name) {}

void ScoreOrder::read(XmlReader& e)
{
    // Groups and instrument families start afresh, while name and multiplier keep their values if
    // the file leaves them out.
    _groups.clear();
    _instrumentMap.clear();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "name") {
            _name = e.readElementText();
        } else if (tag == "multiplier") {
            const int m = e.readInt();
            // Zero, which would give all groups the same base number, and negative values are
            // ignored.
            if (m > 0) {
                _multiplier = m;
            }
        } else if (tag == "instrument") {
            const QString id = e.attribute("id");
            while (e.readNextStartElement()) {
                if (e.name() == "family") {
                    _instrumentMap.insert(id, e.readElementText());
                } else {
                    e.unknown();
                }
            }
        } else if (tag == "soloists") {
            _groups.append(SOLOISTS_ID);
            e.skipCurrentElement();
        } else if (tag == "unsorted") {
            _groups.append(UNSORTED_ID);
            e.skipCurrentElement();
        } else if (tag == "family") {
            _groups.append(e.readElementText());
        } else if (tag == "section") {
            while (e.readNextStartElement()) {
                if (e.name() == "family") {
                    // Sections leave no trace of their own: their families join the same flat
                    // ranking as those outside.
                    _groups.append(e.readElementText());
                } else if (e.name() == "unsorted") {
                    _groups.append(UNSORTED_ID);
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

ScoreOrder* ScoreOrder::clone() const
{
    // The caller owns the copy until it is handed to a list.
    ScoreOrder* o = new ScoreOrder(*this);
    o->_customized = true;
    return o;
}

QString ScoreOrder::getName() const
{
    return isCustom() ? QCoreApplication::translate("OrderXML", "Custom") : _name;
}

QString ScoreOrder::getFullName() const
{
    return _customized ? QCoreApplication::translate("OrderXML", "%1 (Customized)").arg(getName()) : getName();
}

int ScoreOrder::groupIndex(const QString& family) const
{
    // A family listed twice ranks by its first place; an absent one gives -1.
    return _groups.indexOf(family);
}

int ScoreOrder::instrumentIndex(const QString& id, bool soloist) const
{
    const InstrumentTemplate* t = searchTemplate(id);
    int group = -1;
    if (soloist) {
        // A soloist is looked up only in the soloists group; if the order has none, it is treated
        // as unsorted, whatever its family.
        group = groupIndex(SOLOISTS_ID);
    } else {
        QString family = _instrumentMap.value(id);
        // The family given in the order file takes precedence over the one in the template.
        if (family.isEmpty() && t) {
            family = t->family;
        }
        if (!family.isEmpty()) {
            group = groupIndex(family);
        }
    }
    if (group < 0) {
        group = groupIndex(UNSORTED_ID);
        if (group >= 0) {
            return group * _multiplier;
        }
        // Without an unsorted group the instrument gets the square of the multiplier: with 100
        // that is 10000, behind groups 0 to 99.
        return _multiplier * _multiplier;
    }
    // With multiplier 100, group 2 and position 37 give 237. Groups stay apart only while
    // positions are below the multiplier. An instrument without a template takes the start of its
    // group.
    const int position = t ? instrumentTemplates().indexOf(const_cast<InstrumentTemplate*>(t)) : 0;
    return group * _multiplier + position;
}

bool ScoreOrder::isScoreOrder(const QList<int>& indices) const
{
    if (isCustom()) {
        // The custom order accepts any sequence.
        return true;
    }
    for (int i = 1; i < indices.size(); ++i) {
        // Equal neighbours are allowed: 100, 100, 237 fits, 237, 100 does not. Lists of none or
        // one fit too.
        if (indices[i] < indices[i - 1]) {
            return false;
        }
    }
    return true;
}

ScoreOrderList::ScoreOrderList()
{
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
        // The comparison uses the displayed name, so the custom order is found under its
        // translated name.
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
            // Kept as a fallback for when no uncustomized order has this name; the last match
            // wins.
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
    // A second entry of the same pointer would be deleted twice by the destructor.
    if (!order || _orders.contains(order)) {
        return;
    }
    if (order->isCustomized()) {
        for (int i = 0; i < _orders.size(); ++i) {
            if (_orders[i]->getName() == order->getName()) {
                // Directly behind the first order of that name, so a newer customized copy comes
                // before older ones.
                _orders.insert(i + 1, order);
                return;
            }
        }
        // With no order of the same name to stand behind, it becomes an ordinary order at the end.
        order->setCustomized(false);
    }
    _orders.append(order);
}

int ScoreOrderList::getScoreOrderIndex(const ScoreOrder* order) const
{
    // An order not in the list gives 0, the place where the constructor put the custom order.
    return std::max(0, _orders.indexOf(const_cast<ScoreOrder*>(order)));
}

bool loadScoreOrders(XmlReader& e)
{
    // Enters the root element, whose name is not checked; input without one fails.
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
        for (int i = 0; i < scoreOrders.size(); ++i) {
            if (scoreOrders[i]->getId() == id && !scoreOrders[i]->isCustomized()) {
                known = scoreOrders[i];
                break;
            }
        }
        // Copying into the existing object keeps pointers to it valid; the temporary one is then
        // deleted. Customized copies are not touched.
        if (known) {
            *known = *order;
            delete order;
        } else {
            scoreOrders.addScoreOrder(order);
        }
    }
    // Orders read before an error stay in the list even though the result is false.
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
