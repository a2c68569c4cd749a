/*
 * Holds a notation element as plain data, so that it can be kept and looked at after the stream
 * has moved on. It is built from a name, parent and symbol, or with all attributes of the element
 * at once; symbol, sub-type and text can be set later. Attributes are kept in a map and looked up
 * by name.
 */
#ifndef CV_MXMLNOTATION_H
#define CV_MXMLNOTATION_H

#include <map>

#include <QString>
#include <QXmlStreamAttributes>

#include "symid.h"

namespace Cv {

// One notation element of a MusicXML note as read: name, the element it
// was found in, its symbol, sub-type, text and attributes.
class Notation
{
public:
    Notation(const QString& name, const QString& parent = QString(), const SymId& symId = SymId::noSym)
        : _name(name), _parent(parent), _symId(symId) {}
    static Notation notationWithAttributes(const QString& name, const QXmlStreamAttributes& attributes,
                                           const QString& parent = QString(), const SymId& symId = SymId::noSym)
    {
        Notation n(name, parent, symId);
        for (const QXmlStreamAttribute& a : attributes) {
            // QXmlStreamAttribute::name is the local name, so a prefixed attribute such as
            // xml:lang is stored as "lang".
            n.addAttribute(a.name().toString(), a.value().toString());
        }
        return n;
    }
    // A name added again replaces the earlier value.
    void addAttribute(const QString& name, const QString& value) { _attributes[name] = value; }
    // An absent attribute gives a null string, so isEmpty cannot tell it from one given as empty.
    QString attribute(const QString& name) const
    {
        const auto it = _attributes.find(name);
        return it == _attributes.end() ? QString() : it->second;
    }
    QString name() const { return _name; }
    QString parent() const { return _parent; }
    SymId symId() const { return _symId; }
    void setSymId(const SymId& symId) { _symId = symId; }
    QString subType() const { return _subType; }
    void setSubType(const QString& subType) { _subType = subType; }
    QString text() const { return _text; }
    void setText(const QString& text) { _text = text; }
    // Attributes come out sorted by name, not in file order: a slur with type "start" and number
    // "1" prints as "slur number 1 type start". Parent, symbol and sub-type are left out.
    QString print() const
    {
        QString s = _name;
        for (const auto& a : _attributes) {
            s += " " + a.first + " " + a.second;
        }
        if (!_text.isEmpty()) {
            s += " " + _text;
        }
        return s;
    }

private:
    QString _name;
    QString _parent;
    SymId _symId = SymId::noSym;
    QString _subType;
    QString _text;
    std::map<QString, QString> _attributes;
};

}  // namespace Cv

#endif
