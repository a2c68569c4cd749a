#ifndef CV_PARSEDCHORD_H
#define CV_PARSEDCHORD_H

#include <QList>
#include <QString>
#include <QStringList>

#include "hchord.h"

namespace Cv {

class ChordList;
class XmlReader;
class XmlWriter;

enum class RenderActionType : char {
    SET, MOVE, PUSH, POP, NOTE, ACCIDENTAL
};

// One step of drawing a chord symbol: draw a text, move the pen, save or
// restore the pen, or draw the note name or accidental being rendered.
struct RenderAction {
    RenderAction() = default;
    explicit RenderAction(RenderActionType t) : type(t) {}

    RenderActionType type = RenderActionType::SET;
    double movex = 0.0;
    double movey = 0.0;
    QString text;
};

enum class ChordTokenClass : char {
    ALL, QUALITY, EXTENSION, MODIFIER
};

// A piece of a chord's extension text, or a chord-list entry that says how
// pieces of some spellings are drawn.
class ChordToken
{
public:
    ChordTokenClass tokenClass = ChordTokenClass::ALL;
    QStringList names;
    QList<RenderAction> renderList;

    void read(XmlReader&);
    void write(XmlWriter&) const;
};

// A chord extension read by the chord grammar: quality, extension and
// modifiers, the pieces to draw, the key by which descriptions match and,
// in a full parse, the MusicXML form and the pitch-class set.
class ParsedChord
{
public:
    ParsedChord() = default;

    // Always true; understandable() tells whether every word was known.
    bool parse(const QString&, const ChordList*, bool syntaxOnly = false, bool preferMinor = false);
    // The extension text of a MusicXML harmony; leaves this parsed from it.
    QString fromXml(const QString& kind, const QString& kindText, const QString& symbols, const QString& parens,
                    const QList<HDegree>& degrees, const ChordList*);
    const QList<RenderAction>& renderList(const ChordList*);
    // Removes every digit from the MusicXML text and puts s before its last ")".
    void correctXmlText(const QString& s = QString());
    void configure(const ChordList*);
    void addToken(const QString& s, ChordTokenClass tc);

    const QString& name() const { return _name; }
    const QString& handle() const { return _handle; }
    const QString& quality() const { return _quality; }
    const QString& extension() const { return _extension; }
    const QString& modifiers() const { return _modifiers; }
    const QStringList& modifierList() const { return _modifierList; }
    const QList<ChordToken>& tokenList() const { return _tokenList; }
    const QString& xmlKind() const { return _xmlKind; }
    const QString& xmlText() const { return _xmlText; }
    const QString& xmlSymbols() const { return _xmlSymbols; }
    const QString& xmlParens() const { return _xmlParens; }
    const QStringList& xmlDegrees() const { return _xmlDegrees; }
    const HChord& chord() const { return _chord; }
    bool parseable() const { return _parseable; }
    bool understandable() const { return _understandable; }

    // Parses are equal when their handles are.
    bool operator==(const ParsedChord& c) const { return _handle == c._handle; }
    bool operator!=(const ParsedChord& c) const { return _handle != c._handle; }

private:
    QString _name;
    QString _handle;
    QString _quality;
    QString _extension;
    QString _modifiers;
    QStringList _modifierList;
    QList<ChordToken> _tokenList;
    QList<RenderAction> _renderList;
    QString _xmlKind;
    QString _xmlText;
    QString _xmlSymbols;
    QString _xmlParens;
    QStringList _xmlDegrees;
    HChord _chord;
    bool _parseable = false;
    bool _understandable = false;

    QStringList _major, _minor, _diminished, _augmented, _lower, _raise, _mod1, _symbols;
};

}  // namespace Cv

#endif
