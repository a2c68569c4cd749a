#ifndef CV_HARMONY_H
#define CV_HARMONY_H

#include <functional>

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>

#include "core/fraction.h"
#include "hchord.h"
#include "notes/pitchspelling.h"
#include "realizedharmony.h"
#include "text/textbase.h"

namespace Cv {

class ChordDescription;
class ChordList;
class ParsedChord;
class Segment;
struct RenderAction;

enum class HarmonyType : int {
    STANDARD, ROMAN, NASHVILLE
};

// One run of a rendered chord symbol: text in one font at a baseline origin
// relative to the chord symbol, shifted by the alignment offset.
class TextSegment
{
public:
    TextSegment(const QString& s, const QFont& f, double x, double y);

    void set(const QString& s, const QFont& f, double x, double y, const QPointF& offset);
    // Measured on the shared paint device, so independent of the screen.
    double width() const;
    QRectF boundingRect() const;
    QRectF tightBoundingRect() const;
    QPointF pos() const { return QPointF(x, y) + offset; }

    QFont font;
    QString text;
    double x = 0.0;
    double y = 0.0;
    QPointF offset;
    bool select = false;

private:
    // the tight rectangle last measured, with the font and text it is of:
    // a chord symbol is laid out many times over
    mutable QRectF _tight;
    mutable QFont _tightFont;
    mutable QString _tightText;
    mutable bool _tightMeasured = false;
};

// A chord symbol: root and bass spellings, the chord description of its
// extension in the style's chord list and optional degrees, drawn as runs
// rendered from the chord list. Also serves Roman numeral analysis and
// Nashville numbers.
class Harmony : public TextBase
{
public:
    explicit Harmony(Score* s = nullptr);
    Harmony(const Harmony&);
    ~Harmony() override;

    ElementType type() const override { return ElementType::HARMONY; }
    Harmony* clone() const override { return new Harmony(*this); }
    QString userName() const override;
    bool isEditable() const override { return true; }

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    Sid getPropertyStyle(Pid id) const override;

    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    // Reads the children of a chord symbol element: its own tags here, the
    // others by readOther (false: unknown, skipped); then finds its chord.
    void read(XmlReader& e, const std::function<bool(XmlReader&)>& readOther);

    // the chord
    int rootTpc() const { return _rootTpc; }
    void setRootTpc(int v) { _rootTpc = v; }
    int bassTpc() const { return _bassTpc; }
    void setBassTpc(int v) { _bassTpc = v; }
    int chordId() const { return _id; }
    void setChordId(int v) { _id = v; }
    const QString& function() const { return _function; }
    void setFunction(const QString& s) { _function = s; }
    const QString& userText() const { return _userText; }
    const QString& extensionName() const { return _textName; }
    void setExtensionName(const QString& s) { _textName = s; }
    // The parse of the extension name, made when first asked for.
    ParsedChord* parsedForm() const;
    bool leftParen() const { return _leftParen; }
    bool rightParen() const { return _rightParen; }
    void setParentheses(bool left, bool right)
    {
        _leftParen = left;
        _rightParen = right;
    }
    HarmonyType harmonyType() const { return _harmonyType; }
    void setHarmonyType(HarmonyType val);
    bool isMisspelled() const { return _isMisspelled; }
    double harmonyHeight() const { return _harmonyHeight; }
    NoteSpellingType rootSpelling() const { return _rootSpelling; }
    NoteSpellingType bassSpelling() const { return _bassSpelling; }
    NoteCaseType rootCase() const { return _rootCase; }
    NoteCaseType bassCase() const { return _bassCase; }
    NoteCaseType rootRenderCase() const { return _rootRenderCase; }
    NoteCaseType bassRenderCase() const { return _bassRenderCase; }

    // degrees
    void addDegree(const HDegree& d) { _degreeList.append(d); }
    void clearDegrees() { _degreeList.clear(); }
    int numberOfDegrees() const { return _degreeList.size(); }
    // The all-zero degree outside the list.
    HDegree degree(int i) const;
    const QList<HDegree>& degreeList() const { return _degreeList; }

    // chord symbols of the same track
    Segment* getParentSeg() const;
    Harmony* findInSeg(Segment*) const;
    Harmony* findNext() const;
    Harmony* findPrev() const;
    // The length from this chord symbol to the next one of its track, in the
    // playing order of the repeat run holding utick, or to its measure's end.
    Fraction ticksTillNext(int utick, bool stopAtMeasureEnd = false) const;

    // playback; playback tests stand in their own realizations
    bool play() const { return _play; }
    void setPlay(bool v) { _play = v; }
    virtual bool isRealizable() const;
    RealizedHarmony& realizedHarmony() { return _realizedHarmony; }
    const RealizedHarmony& realizedHarmony() const { return _realizedHarmony; }
    virtual const RealizedHarmony& getRealizedHarmony();
    // The semitones a capo on the staff raises what the chord symbol sounds,
    // as it raises the staff's notes; the realization leaves it out.
    int capoShift() const;

    // spelling and names
    void determineRootBaseSpelling(NoteSpellingType& rootSpelling, NoteCaseType& rootCase,
                                   NoteSpellingType& bassSpelling, NoteCaseType& bassCase);
    void determineRootBaseSpelling();
    QString rootName();
    QString baseName();
    // The chord as the user would type it.
    QString harmonyName();
    QString accessibleInfo() const override;
    QString screenReaderInfo() const override;
    QString generateScreenReaderInfo() const;

    // chord descriptions
    const ChordDescription* descr() const;
    const ChordDescription* descr(const QString& name, const ParsedChord* pc = nullptr) const;
    const ChordDescription* getDescription();
    const ChordDescription* getDescription(const QString& name, const ParsedChord* pc = nullptr);
    const ChordDescription* generateDescription();
    void resolveDegreeList();

    // MusicXML forms
    QString xmlKind() const;
    QString musicXmlText() const;
    QString xmlSymbols() const;
    QString xmlParens() const;
    QStringList xmlDegrees() const;
    const ChordDescription* fromXml(const QString& kind) const;
    const ChordDescription* fromXml(const QString& kind, const QList<HDegree>& degrees) const;
    const ChordDescription* fromXml(const QString& kind, const QString& kindText, const QString& symbols,
                                    const QString& parens, const QList<HDegree>& degrees);
    // The MusicXML kind and kind text a chord symbol was read with, for the
    // kinds that no chord description gives (Neapolitan, pedal ...): kept
    // while its name stays the one it was read with, not saved in a score.
    void setXmlSourceKind(const QString& kind, const QString& text);
    QString xmlSourceKind() const;
    QString xmlSourceText() const;

    // text
    const ChordDescription* parseHarmony(const QString& s, int* root, int* bass, bool syntaxOnly = false);
    void setHarmony(const QString& s);

    // rendering and layout
    void render();
    const QList<QFont>& fontList() const { return _fontList; }
    const QList<TextSegment*>& textList() const { return _textList; }
    void layout() override;
    void layout1() override;
    QPointF calculateBoundingRect();
    double xShapeOffset() const;
    double baseLine() const override;
    void draw(QPainter*) const override;
    void spatiumChanged(double oldValue, double newValue) override;
    void localSpatiumChanged(double oldValue, double newValue) override;
    // the chord list may be another one now
    void styleChanged() override;

    // editing as text: Return is taken; text that is no chord is marked and
    // drawn red; ending the edit reads the chord from the text
    void startEdit(EditData&) override;
    bool edit(EditData&) override;
    void endEdit(EditData&) override;
    void drawEditMode(QPainter*, EditData&) override;
    // fretboard diagrams, and symbols while the text is edited
    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;

private:
    ChordList* chordList() const;
    void clearTextList();
    // layout1's work; returns the position found for the text
    QPointF layoutText();
    void render(const QString& text, double& x, double& y);
    void render(const QList<RenderAction>& rl, double& x, double& y, int tpc,
                NoteSpellingType noteSpelling = NoteSpellingType::STANDARD,
                NoteCaseType noteCase = NoteCaseType::AUTO);

    int _rootTpc;
    int _bassTpc;
    int _id = -1;
    QString _function;
    QString _userText;
    QString _textName;
    mutable ParsedChord* _parsedForm = nullptr;
    bool _isMisspelled = false;
    HarmonyType _harmonyType = HarmonyType::STANDARD;
    double _harmonyHeight = 0.0;
    RealizedHarmony _realizedHarmony;
    QList<HDegree> _degreeList;
    QString _xmlSourceKind;
    QString _xmlSourceText;
    QString _xmlSourceName;
    QList<QFont> _fontList;
    QList<TextSegment*> _textList;
    bool _leftParen = false;
    bool _rightParen = false;
    bool _play = true;
    bool _reading = false;
    NoteSpellingType _rootSpelling = NoteSpellingType::STANDARD;
    NoteSpellingType _bassSpelling = NoteSpellingType::STANDARD;
    NoteCaseType _rootCase = NoteCaseType::CAPITAL;
    NoteCaseType _bassCase = NoteCaseType::CAPITAL;
    NoteCaseType _rootRenderCase = NoteCaseType::CAPITAL;
    NoteCaseType _bassRenderCase = NoteCaseType::CAPITAL;
};

}  // namespace Cv

#endif
