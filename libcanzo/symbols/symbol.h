#ifndef CV_SYMBOL_H
#define CV_SYMBOL_H

#include "bsymbol.h"
#include "symid.h"

namespace Cv {

class ScoreFont;
class Segment;

// One glyph of a score font: the score's font unless the symbol has a font
// of its own (fonts live for the whole run and are not owned).
class Symbol : public BSymbol
{
public:
    explicit Symbol(Score* s, ElementFlags f = ElementFlag::NOTHING);
    Symbol(const Symbol&) = default;
    Symbol& operator=(const Symbol&) = delete;

    ElementType type() const override { return ElementType::SYMBOL; }
    Symbol* clone() const override { return new Symbol(*this); }

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;

    double baseLine() const override { return 0.0; }
    void draw(QPainter*) const override;
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    void layout() override;
    // The parent when it is a segment, else null.
    virtual Segment* segment() const;

    SymId sym() const { return _sym; }
    void setSym(SymId id) { _sym = id; }
    // Null for the score's font.
    const ScoreFont* scoreFont() const { return _scoreFont; }
    void setScoreFont(const ScoreFont* f) { _scoreFont = f; }
    void setSym(SymId id, const ScoreFont* f) { _sym = id; _scoreFont = f; }
    QString symName() const;

private:
    SymId _sym = SymId::accidentalSharp;
    const ScoreFont* _scoreFont = nullptr;
};

}  // namespace Cv

#endif
