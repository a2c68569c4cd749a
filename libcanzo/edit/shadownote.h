#ifndef CV_SHADOWNOTE_H
#define CV_SHADOWNOTE_H

#include "notes/durationtype.h"
#include "model/element.h"
#include "symid.h"

namespace Cv {

// The preview of note input under the pointer: the head (or rest) of the
// input duration on the staff line under the pointer, with its stem and
// flag, dots, the accidental chosen for input and the ledger lines it
// needs. The score view owns it; it belongs to no score tree and is never
// written to a file.
class ShadowNote : public Element
{
public:
    explicit ShadowNote(Score* s = nullptr);
    ShadowNote(const ShadowNote&) = default;
    ShadowNote& operator=(const ShadowNote&) = delete;
    ~ShadowNote() override = default;

    ElementType type() const override { return ElementType::SHADOW_NOTE; }
    ShadowNote* clone() const override { return new ShadowNote(*this); }
    void draw(QPainter*) const override;
    void layout() override;

    int line() const { return _line; }
    void setLine(int n) { _line = n; }
    void setState(SymId noteSymbol, int voice, const TDuration& duration, bool rest = false);

    bool isValid() const { return _noteheadSymbol != SymId::noSym; }
    bool computeUp() const;
    // The flag; noSym without a stem, lastSym for a stem without a flag.
    SymId getNoteFlag() const;

private:
    // Calls f with the line of every ledger line the preview needs.
    template<typename F>
    void forEachLedgerLine(F f) const;

    int _line = 1000;
    SymId _noteheadSymbol = SymId::noSym;
    TDuration _duration;
    int _voice = 0;
    bool _rest = false;
};

}  // namespace Cv

#endif
