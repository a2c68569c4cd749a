#ifndef CV_KEYSIGEVENT_H
#define CV_KEYSIGEVENT_H

#include "key.h"
#include "symid.h"

#include <QPointF>
#include <QList>

namespace Cv {

// One symbol of a key signature.
struct KeySym {
    SymId sym = SymId::noSym;
    QPointF spos;  // staff spaces, y down from the top line
    QPointF pos;   // raster units, set by layout
};

// A key change: the key, its mode, and for custom keys their symbols.
class KeySigEvent
{
public:
    KeySigEvent() = default;

    bool operator==(const KeySigEvent&) const;
    bool operator!=(const KeySigEvent& e) const { return !(*this == e); }

    // Sets a standard key: clears the custom flag, clamps to -7..7.
    void setKey(Key);
    // Reads a packed key of old files.
    void initFromSubtype(int);
    void enforceLimits();

    Key key() const { return _key; }
    KeyMode mode() const { return _mode; }
    void setMode(KeyMode m) { _mode = m; }
    bool custom() const { return _custom; }
    void setCustom(bool v) { _custom = v; }
    bool forInstrumentChange() const { return _forInstrumentChange; }
    void setForInstrumentChange(bool v) { _forInstrumentChange = v; }
    bool isValid() const { return _key != Key::INVALID; }
    bool isAtonal() const { return _mode == KeyMode::NONE; }

    QList<KeySym>& keySymbols() { return _keySymbols; }
    const QList<KeySym>& keySymbols() const { return _keySymbols; }

private:
    Key _key = Key::INVALID;
    KeyMode _mode = KeyMode::UNKNOWN;
    bool _custom = false;
    bool _forInstrumentChange = false;
    QList<KeySym> _keySymbols;
};

}  // namespace Cv

#endif
