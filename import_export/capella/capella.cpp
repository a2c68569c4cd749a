#include "capella.h"

#include <cmath>

#include "signatures/clef.h"

namespace Cv {

const char* const Capella::errmsg[] = {
    "no error",
    "bad file signature, no Capella file or not from version 2000 (3.0) or later?",
    "unexpected end of file",
    "bad voice signature",
    "bad staff signature",
    "bad system signature",
    "bad data",
};

Capella::Capella() : backgroundChord(std::make_unique<ChordObj>(this)) {}

void Capella::fail(Error code, const QString& detail) const
{
    CapellaError e;
    e.code = code;
    e.message = detail.isEmpty() ? QString::fromLatin1(errmsg[code]) : detail;
    throw e;
}

Fraction TupletFractionCap(int count, bool tripartite, bool prolong)
{
    if (count < 1 || count > 15) {
        return Fraction(3, 2);
    }
    const double x = tripartite ? count / 3.0 : double(count);
    int k = int(std::floor(std::log2(x)));
    if (prolong) {
        ++k;
    }
    if (k < 0) {
        k = 0;
    }
    int d = 1 << k;
    if (tripartite) {
        d *= 3;
    }
    return Fraction(count, d);
}

Fraction BasicDurationalObj::ticks() const
{
    if (noDuration) {
        return Fraction(0, 1);
    }
    static const Fraction values[] = { Fraction(1, 1), Fraction(1, 2), Fraction(1, 4), Fraction(1, 8),
                                       Fraction(1, 16), Fraction(1, 32), Fraction(1, 64), Fraction(1, 128),
                                       Fraction(1, 256), Fraction(2, 1) };
    if (base > 9) {
        return Fraction(0, 1);
    }
    Fraction step = values[base];
    Fraction sum = step;
    for (int i = 0; i < dots && i < 8; ++i) {
        step = (step / 2).reduced();
        sum = (sum + step).reduced();
    }
    return sum.reduced();
}

Fraction BasicDurationalObj::actualTicks() const
{
    const Fraction d = ticks();
    if (tupletCount == 0) {
        return d;
    }
    return (d / TupletFractionCap(tupletCount, tripartite, prolong)).reduced();
}

BasicDurationalObj* durational(NoteObj* o)
{
    if (o->type == NoteObjType::CHORD) {
        return static_cast<ChordObj*>(o);
    }
    if (o->type == NoteObjType::REST) {
        return static_cast<RestObj*>(o);
    }
    return nullptr;
}

const BasicDurationalObj* durational(const NoteObj* o)
{
    return durational(const_cast<NoteObj*>(o));
}

ClefType CapClef::clefType(Form form, ClefLine line, Oct oct)
{
    switch (form) {
    case Form::G:
        if (line != ClefLine::L2) {
            break;
        }
        return oct == Oct::Up ? ClefType::G8_VA : oct == Oct::Down ? ClefType::G8_VB : ClefType::G;
    case Form::C:
        if (oct != Oct::Plain) {
            break;
        }
        switch (line) {
        case ClefLine::L1:
            return ClefType::C1;
        case ClefLine::L2:
            return ClefType::C2;
        case ClefLine::L3:
            return ClefType::C3;
        case ClefLine::L4:
            return ClefType::C4;
        case ClefLine::L5:
            return ClefType::C5;
        }
        break;
    case Form::F:
        if (line == ClefLine::L4 && oct == Oct::Down) {
            return ClefType::F8_VB;
        }
        if (oct != Oct::Plain) {
            break;
        }
        if (line == ClefLine::L5) {
            return ClefType::F5;
        }
        if (line == ClefLine::L4) {
            return ClefType::F;
        }
        if (line == ClefLine::L3) {
            return ClefType::F3;
        }
        break;
    }
    return ClefType::INVALID;
}

ClefType CapClef::clef() const
{
    return clefType(form, line, oct);
}

}  // namespace Cv
