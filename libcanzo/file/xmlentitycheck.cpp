/*
 * Reckons how large a document's declared entities would become. The constructor reads only as far
 * as the DTD, collects the declared values, then adds up the expanded sizes of the references it
 * finds after it. Sizes are remembered per entity, and the sum stops once it passes maxExpansion,
 * which makes refusal return a message.
 */
#include "xmlentitycheck.h"

#include <QHash>
#include <QObject>
#include <QXmlStreamReader>

namespace Cv {

namespace {

// The references "&name;" in text, general entities only.
QList<QByteArray> referencesIn(const QByteArray& text)
{
    QList<QByteArray> refs;
    int at = text.indexOf('&');
    while (at >= 0) {
        const int end = text.indexOf(';', at + 1);
        if (end < 0) {
            break;
        }
        const QByteArray name = text.mid(at + 1, end - at - 1);
        if (!name.isEmpty() && !name.startsWith('#') && !name.contains('&') && !name.contains('<')) {
            refs << name;
        }
        at = text.indexOf('&', end + 1);
    }
    return refs;
}

// Works out expanded sizes recursively, each declared entity once. It keeps a reference to the
// values, so that table must outlive it.
class Expansion
{
public:
    Expansion(const QHash<QByteArray, QByteArray>& values, qint64 cap) : _values(values), _cap(cap) {}

    qint64 of(const QByteArray& name)
    {
        const auto known = _sizes.constFind(name);
        if (known != _sizes.constEnd()) {
            return *known;
        }
        const auto value = _values.constFind(name);
        if (value == _values.constEnd()) {
            // An undeclared name counts as it is written, with its ampersand and semicolon: "amp"
            // gives 5.
            return name.size() + 2;
        }
        // a loop counts as too large
        _sizes.insert(name, _cap + 1);
        // The raw length includes the text of the nested references, so the result errs high: a
        // value of 4 characters that refers to one of 10 gives 14.
        qint64 size = value->size();
        for (const QByteArray& ref : referencesIn(*value)) {
            // Capping at each step keeps the sum from overflowing, however often the nesting
            // multiplies it.
            size = qMin(_cap + 1, size + of(ref));
        }
        _sizes.insert(name, size);
        return size;
    }

private:
    const QHash<QByteArray, QByteArray>& _values;
    const qint64 _cap;
    QHash<QByteArray, qint64> _sizes;
};

}  // namespace

XmlEntityCheck::XmlEntityCheck(const QByteArray& data)
{
    // wherever it is: comments, instructions or padding may come before it
    const int doctype = data.indexOf("<!DOCTYPE");
    if (doctype < 0 || data.indexOf('[', doctype) < 0) {
        return;
    }
    QXmlStreamReader r(data);
    QHash<QByteArray, QByteArray> values;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::DTD) {
            for (const QXmlStreamEntityDeclaration& e : r.entityDeclarations()) {
                values.insert(e.name().toUtf8(), e.value().toUtf8());
            }
            break;
        }
        if (t == QXmlStreamReader::StartElement) {
            break;
        }
    }
    // The raw search still reports a declaration when the parser stopped before it delivered the
    // DTD.
    _declared = !values.isEmpty() || data.indexOf("<!ENTITY", doctype) >= 0;
    if (values.isEmpty()) {
        return;
    }
    const int body = qMax(0, int(r.characterOffset()));
    Expansion expansion(values, maxExpansion);
    for (const QByteArray& ref : referencesIn(data.mid(body))) {
        if (values.contains(ref)) {
            _expansion = qMin(maxExpansion + 1, _expansion + expansion.of(ref));
            if (_expansion > maxExpansion) {
                break;
            }
        }
    }
}

QString XmlEntityCheck::refusal() const
{
    if (_expansion <= maxExpansion) {
        return QString();
    }
    return QObject::tr("the entities the document declares expand to more than %1 KiB").arg(maxExpansion >> 10);
}

}  // namespace Cv
