#ifndef CV_CHORDLIST_H
#define CV_CHORDLIST_H

#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "hchord.h"
#include "parsedchord.h"

namespace Cv {

class ChordList;
class XmlReader;
class XmlWriter;

// One known chord: its spellings, MusicXML form, pitch classes and how it is drawn.
class ChordDescription
{
public:
    // An empty description with id 0, for containers.
    ChordDescription() = default;
    // Id 0 takes the next private id.
    explicit ChordDescription(int id);
    // A description made at run time for a chord text: a private id, generated.
    explicit ChordDescription(const QString& name);

    void read(XmlReader&);
    void write(XmlWriter&) const;
    // Fills parses, render list, MusicXML form, pitch classes and quality from
    // pc, or from a full parse of the first name when pc is null.
    void complete(ParsedChord* pc, const ChordList*);

    int id = 0;
    QStringList names;
    QList<ParsedChord> parsedChords;
    QString xmlKind;
    QString xmlText;
    QString xmlSymbols;
    QString xmlParens;
    QStringList xmlDegrees;
    HChord chord;
    QList<RenderAction> renderList;
    bool generated = false;
    bool renderListGenerated = false;
    bool exportOk = false;
    QString quality;
};

// A named glyph of a chord font; fontIdx -1 when there is none.
struct ChordSymbol {
    int fontIdx = -1;
    QString name;
    QString value;
    QChar code;

    bool isValid() const { return fontIdx != -1; }
};

// A font of a chord list; "default" is the chord symbol's own text font.
struct ChordFont {
    QString family;
    QString fontClass;
    double mag = 1.0;
};

// The chord vocabulary of a style: chord descriptions by id (ascending),
// named glyphs, fonts, the render lists of root, function and bass, tokens
// with their own rendering, and the auto-adjust values.
class ChordList : public QMap<int, ChordDescription>
{
public:
    QMap<QString, ChordSymbol> symbols;
    QList<ChordFont> fonts;
    QList<RenderAction> renderListRoot;
    QList<RenderAction> renderListFunction;
    QList<RenderAction> renderListBase;
    QList<ChordToken> chordTokenList;
    // the last id given to a description without one
    static int privateID;

    double nmag = 1.0;
    double nadjust = 0.0;
    double emag = 1.0;
    double eadjust = 0.0;
    double mmag = 1.0;
    double madjust = 0.0;

    bool autoAdjust() const { return _autoAdjust; }
    void configureAutoAdjust(double emag = 1.0, double eadjust = 0.0, double mmag = 1.0, double madjust = 0.0);
    // The vertical adjustment of a token drawn as tc.
    double position(const QStringList& names, ChordTokenClass tc) const;

    // Adds the descriptions of a file (a relative name is looked up in the
    // shared styles folder); false with Canzo::lastError when it cannot be read.
    bool read(const QString& name);
    void read(XmlReader&);
    bool write(const QString& name) const;
    void write(XmlWriter&) const;
    // Read from a description file, or holding render lists of its own,
    // since the last unload: the style reads its files into it no more.
    bool loaded() const;
    // Counts it as read whole, as a list stored with a score is.
    void setLoaded() { _loaded = true; }
    void unload();
    // The symbol of that name, or an invalid one.
    ChordSymbol symbol(const QString& name) const;

    static void readRenderList(const QString& s, QList<RenderAction>& rl);
    static QString renderListText(const QList<RenderAction>& rl);

private:
    void readSymbol(XmlReader&, int fontIdx);

    bool _autoAdjust = false;
    bool _loaded = false;
};

}  // namespace Cv

#endif
