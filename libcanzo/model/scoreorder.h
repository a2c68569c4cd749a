#ifndef CV_SCOREORDER_H
#define CV_SCOREORDER_H

#include <QList>
#include <QMap>
#include <QString>

namespace Cv {

class Score;
class XmlReader;
class XmlWriter;

// A ranking of instrument families for ordering the parts of a score.
class ScoreOrder
{
public:
    static const char* CUSTOM_ID;     // "<custom>"
    static const char* SOLOISTS_ID;   // family of soloists
    static const char* UNSORTED_ID;   // family of instruments the order does not name

    ScoreOrder(const QString& id, const QString& name = QString());

    // Reads the children of an "Order" element; its id is the caller's.
    void read(XmlReader&);
    // Writes the order as an "Order" element.
    void write(XmlWriter&) const;
    // A copy marked customized; the caller owns it.
    ScoreOrder* clone() const;

    const QString& getId() const { return _id; }
    // The display name; "Custom" for the custom order.
    QString getName() const;
    // The display name, "%1 (Customized)" for a customized order.
    QString getFullName() const;
    bool isCustom() const { return _id == CUSTOM_ID; }
    bool isCustomized() const { return _customized; }
    void setCustomized(bool v) { _customized = v; }
    int multiplier() const { return _multiplier; }

    // The rank of an instrument template id under this order.
    int instrumentIndex(const QString& id, bool soloist) const;
    // True for the custom order or when the indices never decrease.
    bool isScoreOrder(const QList<int>& indices) const;
    // Whether the parts of the score stand in this order.
    bool isScoreOrder(const Score*) const;
    // The instrument map then holds the family of each instrument of the
    // score, and only those.
    void updateInstruments(const Score*);
    // When other is this order with perhaps more instruments, takes the
    // families of those; false when the orders differ.
    bool mergeInstruments(const ScoreOrder& other);
    // Replaces the brackets and bar-line spans of the score's staves by
    // those of the order's sections, through undo commands; nothing for the
    // custom order.
    void setBracketsAndBarlines(Score*) const;

    // A run of groups bracketed together.
    struct Section {
        QString id;
        int first = 0;   // index of its first group
        int count = 0;
        bool bracket = false;
        bool barLineSpan = false;

        bool operator==(const Section& s) const
        {
            return id == s.id && first == s.first && count == s.count && bracket == s.bracket
                   && barLineSpan == s.barLineSpan;
        }
    };
    const QList<Section>& sections() const { return _sections; }
    // The family of each group, in rank order.
    const QList<QString>& groups() const { return _groups; }

private:
    int groupIndex(const QString& family) const;
    int instrumentGroup(const QString& id, bool soloist) const;
    bool readGroupTag(XmlReader&);
    void writeGroup(XmlWriter&, const QString& family) const;
    // the section holding group, or null
    const Section* sectionOf(int group) const;

    QString _id;
    QString _name;
    bool _customized = false;
    static constexpr int DEFAULT_MULTIPLIER = 1000;
    int _multiplier = DEFAULT_MULTIPLIER;
    // template id -> family, overriding the template's own family
    QMap<QString, QString> _instrumentMap;
    // ranked families; each entry is one group
    QList<QString> _groups;
    QList<Section> _sections;
};

// The known score orders; always holds the custom order.
class ScoreOrderList
{
public:
    ScoreOrderList();
    ~ScoreOrderList();
    ScoreOrderList(const ScoreOrderList&) = delete;
    ScoreOrderList& operator=(const ScoreOrderList&) = delete;

    // With true the first customized order of that display name; with false
    // the first not customized one, else the last customized one; or null.
    ScoreOrder* findByName(const QString& name, bool customized = false) const;
    ScoreOrder* findById(const QString& id) const;
    // Takes ownership. An order already in the list is ignored; a customized
    // order goes right after the first order of its display name, or at the
    // end with its flag cleared when there is none.
    void addScoreOrder(ScoreOrder* order);
    // Position of order; 0 when absent.
    int getScoreOrderIndex(const ScoreOrder* order) const;
    int size() const { return _orders.size(); }
    ScoreOrder* operator[](int idx) const { return _orders.at(idx); }
    ScoreOrder* customOrder() const { return findById(ScoreOrder::CUSTOM_ID); }

private:
    QList<ScoreOrder*> _orders;
};

extern ScoreOrderList scoreOrders;

// Adds the orders of a score-order file to scoreOrders; one whose id is
// already known (not counting customized ones) replaces that order's
// content in place. False when the file cannot be read.
bool loadScoreOrders(const QString& path);
bool loadScoreOrders(XmlReader&);

}  // namespace Cv

#endif
