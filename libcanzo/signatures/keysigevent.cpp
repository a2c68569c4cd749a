/*
 * Normalises a key when it is set or unpacked from a packed integer, and decides when two key
 * events count as the same.
 */
#include "keysigevent.h"

namespace Cv {

void KeySigEvent::setKey(Key v)
{
    _key = v;
    _custom = false;
    enforceLimits();
}

void KeySigEvent::enforceLimits()
{
    if (_key < Key::MIN) {
        _key = Key::MIN;
    } else if (_key > Key::MAX) {
        _key = Key::MAX;
    }
}

// Low four bits: the key as a signed number; bit 24: custom; bit 25: invalid key.
void KeySigEvent::initFromSubtype(int st)
{
    // Four-bit two's complement: 0xd is 13, has bit 3 set, and becomes -3.
    int k = st & 0xf;
    if (k & 0x8) {
        k -= 16;
    }
    _key = Key(k);
    _custom = st & (1 << 24);
    if (st & (1 << 25)) {
        _key = Key::INVALID;
    }
    enforceLimits();
}

bool KeySigEvent::operator==(const KeySigEvent& e) const
{
    if (e._custom != _custom || e._mode != _mode || e._forInstrumentChange != _forInstrumentChange) {
        return false;
    }
    // A tonal custom key is known by its symbol ids in order; _key and the positions are ignored
    // here.
    if (_custom && !isAtonal()) {
        if (e._keySymbols.size() != _keySymbols.size()) {
            return false;
        }
        for (int i = 0; i < _keySymbols.size(); ++i) {
            if (e._keySymbols[i].sym != _keySymbols[i].sym) {
                return false;
            }
        }
        return true;
    }
    return e._key == _key;
}

}  // namespace Cv
