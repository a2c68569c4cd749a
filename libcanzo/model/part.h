#ifndef CV_PART_H
#define CV_PART_H

#include <QList>
#include <QString>

#include <vector>

#include "core/fraction.h"
#include "instruments/instrument.h"
#include "signatures/key.h"
#include "scoreelement.h"

namespace Cv {

class InstrumentTemplate;
class Staff;
class XmlReader;
class XmlWriter;

// One player of the score: its staves (in order, top down; the score owns
// them) and its instruments keyed by tick. The part owns its instruments:
// one replaced or removed is deleted.
class Part : public ScoreElement
{
public:
    // No staves, shown, one default instrument at tick -1.
    explicit Part(Score* s = nullptr);
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    ~Part() override;

    ElementType type() const override { return ElementType::PART; }
    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

    // The template's track name becomes the part's name, its instrument the main one.
    void initFromInstrTemplate(const InstrumentTemplate*);

    // file form: one "Part" element
    void write(XmlWriter&) const;
    void read(XmlReader&);
    bool readProperties(XmlReader&);

    // staves
    const QList<Staff*>& staves() const { return _staves; }
    QList<Staff*>& staves() { return _staves; }
    int nstaves() const { return _staves.size(); }
    // Null for an index out of range.
    Staff* staff(int idx) const { return _staves.value(idx, nullptr); }
    // An index out of range appends. Sets the staff's part.
    void insertStaff(Staff*, int idx);
    // Creates staves below the last until the part has n; never removes one.
    void setStaves(int n);
    void removeStaff(Staff*);
    // First track of the part, and the track after its last one.
    int startTrack() const;
    int endTrack() const;

    // instruments
    // The instrument in force at tick; tick -1/1 gives the main one.
    Instrument* instrument(const Fraction& tick = Fraction(-1, 1)) const;
    const InstrumentList& instruments() const { return _instruments; }
    // Takes ownership; the instrument it replaces at tick is deleted.
    void setInstrument(Instrument*, const Fraction& tick = Fraction(-1, 1));
    // Stores a copy.
    void setInstrument(const Instrument&, const Fraction& tick = Fraction(-1, 1));
    // Removes and deletes the instrument at exactly tick.
    void removeInstrument(const Fraction& tick);
    // Adds the playback channel of chord symbols, or with checkRemoval drops it
    // when the part has none left.
    void updateHarmonyChannels(bool instrumentChanged, bool checkRemoval = false);
    // Shifts the changes at or after tick; a negative len first drops the
    // changes inside the removed range.
    void insertTime(const Fraction& tick, const Fraction& len);

    // MIDI
    // The MIDI port and channel of the main instrument's first channel in
    // the master score's mapping; -1 without an entry.
    int midiPort() const;
    int midiChannel() const;
    // Adds or updates the mapping entry of the first channel of the
    // instrument at tick; -1 keeps a value.
    void setMidiChannel(int ch, int port = -1, const Fraction& tick = Fraction(-1, 1));
    // Program and bank of the main instrument's first channel, made when missing.
    void setMidiProgram(int program, int bank = 0);
    // The main instrument's channel for chord-symbol playback, or null.
    Channel* harmonyChannel() const;
    // The linked part of the master score; the part itself in a master
    // score or without a linked one.
    Part* masterPart() const;

    // names
    const QString& partName() const { return _partName; }
    void setPartName(const QString& s) { _partName = s; }
    // The first long (short) name of the instrument at tick, or empty.
    QString longName(const Fraction& tick = Fraction(-1, 1)) const;
    QString shortName(const Fraction& tick = Fraction(-1, 1)) const;
    void setLongName(const QString& s);
    void setShortName(const QString& s);
    // The same from plain text: markup characters are escaped.
    void setPlainLongName(const QString& s);
    void setPlainShortName(const QString& s);
    QString instrumentName(const Fraction& tick = Fraction(-1, 1)) const;
    QString instrumentId(const Fraction& tick = Fraction(-1, 1)) const;

    // facts of the part for the score's metadata
    // The program of the main instrument's first channel; 0 without one.
    int midiProgram() const;
    int lyricCount() const;
    int harmonyCount() const;
    // Whether one of the staves is of that kind at tick 0.
    bool hasPitchedStaff() const;
    bool hasTabStaff() const;
    bool hasDrumStaff() const;

    // This part and its copies in the other scores of its master, each once.
    std::vector<Part*> linkedParts();

    const QString& id() const { return _id; }
    void setId(const QString& s) { _id = s; }
    bool show() const { return _show; }
    void setShow(bool v) { _show = v; }
    bool soloist() const { return _soloist; }
    void setSoloist(bool v) { _soloist = v; }
    PreferSharpFlat preferSharpFlat() const { return _preferSharpFlat; }
    void setPreferSharpFlat(PreferSharpFlat v) { _preferSharpFlat = v; }
    int color() const { return _color; }
    void setColor(int v) { _color = v; }

private:
    QString _partName;
    QString _id;
    QList<Staff*> _staves;
    InstrumentList _instruments;
    bool _show = true;
    bool _soloist = false;
    PreferSharpFlat _preferSharpFlat = PreferSharpFlat::DEFAULT;
    int _color = 0x3399ff;
};

}  // namespace Cv

#endif
