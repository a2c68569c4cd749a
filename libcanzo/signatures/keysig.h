#ifndef CV_KEYSIG_H
#define CV_KEYSIG_H

#include "model/element.h"
#include "keysigevent.h"

namespace Cv {

class Segment;
enum class ClefType : signed char;

// The key signature on one staff: the accidentals of a standard key with the
// naturals that cancel the previous key, or the freely placed symbols of a
// custom key.
class KeySig final : public Element
{
public:
    explicit KeySig(Score* s = nullptr);
    KeySig(const KeySig&);

    ElementType type() const override { return ElementType::KEY_SIG; }
    KeySig* clone() const override { return new KeySig(*this); }

    bool operator==(const KeySig& k) const { return _sig == k._sig; }

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    using Element::propertyDefault;

    void layout() override;
    // The symbols of a standard key after the key prevKey, on the key lines of clef.
    // prevKey is C where no naturals may stand; naturalsStyle is the style keySigNaturals.
    void layoutSymbols(ClefType clef, Key prevKey, int naturalsStyle);
    // Appends a symbol at x staff spaces on a staff line (half line distances).
    void addLayout(SymId sym, double x, int line);

    // The bounding box; on a staff, while visible and autoplaced, reaching
    // from a space above the top line to a space below the bottom line.
    Shape shape() const override;
    void draw(QPainter*) const override;
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    double mag() const override;
    // A dropped key signature changes the key here: on this staff with
    // Control held, else on every staff of the main score.
    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;
    QString accessibleInfo() const;
    // The first element of this staff in the following segments, the last in
    // the preceding ones.
    Element* nextSegmentElement() override;
    Element* prevSegmentElement() override;

    void setKey(Key);
    Key key() const { return _sig.key(); }
    KeyMode mode() const { return _sig.mode(); }
    bool isCustom() const { return _sig.custom(); }
    bool isAtonal() const { return _sig.isAtonal(); }
    const KeySigEvent& keySigEvent() const { return _sig; }
    void setKeySigEvent(const KeySigEvent& e) { _sig = e; }
    // Replaces the event when it differs from the current one.
    void changeKeySigEvent(const KeySigEvent&);
    void setForInstrumentChange(bool v) { _sig.setForInstrumentChange(v); }
    bool forInstrumentChange() const { return _sig.forInstrumentChange(); }

    bool showCourtesy() const { return _showCourtesy; }
    void setShowCourtesy(bool v) { _showCourtesy = v; }
    void undoSetShowCourtesy(bool v);
    void undoSetMode(KeyMode v);
    bool hideNaturals() const { return _hideNaturals; }
    void setHideNaturals(bool v) { _hideNaturals = v; }

    Segment* segment() const;
    // Standing in a key-signature segment where its staff's key changes.
    bool isChange() const;

    // The symbol of a key-signature symbol number of the oldest files, noSym for others.
    static SymId convertFromOldId(int val);

private:
    ClefType clefBefore() const;
    bool naturalsPossible() const;
    void readKeySym(XmlReader&);

    bool _showCourtesy = true;
    bool _hideNaturals = false;
    KeySigEvent _sig;
};

}  // namespace Cv

#endif
