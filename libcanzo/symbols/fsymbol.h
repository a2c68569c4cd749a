#ifndef CV_FSYMBOL_H
#define CV_FSYMBOL_H

#include <QFont>

#include "bsymbol.h"

namespace Cv {

// One character of an ordinary text font at a given size. The font never
// borrows a missing character from another font.
class FSymbol : public BSymbol
{
public:
    explicit FSymbol(Score* s);
    FSymbol(const FSymbol&) = default;
    FSymbol& operator=(const FSymbol&) = delete;

    ElementType type() const override { return ElementType::FSYMBOL; }
    FSymbol* clone() const override { return new FSymbol(*this); }

    double baseLine() const override { return 0.0; }
    void draw(QPainter*) const override;
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    void layout() override;

    const QFont& font() const { return _font; }
    void setFont(const QFont& f);
    int code() const { return _code; }
    void setCode(int c) { _code = c; }
    // The code point as text: one UTF-16 unit, or a surrogate pair above U+FFFF.
    QString toString() const;

private:
    QFont _font;
    int _code = 0;
};

}  // namespace Cv

#endif
