#ifndef CV_CLEF_H
#define CV_CLEF_H

#include "model/element.h"
#include "style/stafftype.h"
#include "symid.h"

#include <QString>

namespace Cv {

enum class ClefType : signed char {
    INVALID = -1,
    G = 0, G15_MB, G8_VB, G8_VA, G15_MA, G8_VB_O, G8_VB_P, G_1,
    C1, C2, C3, C4, C5, C_19C, C1_F18C, C3_F18C, C4_F18C, C1_F20C, C3_F20C, C4_F20C,
    F, F15_MB, F8_VB, F8_VA, F15_MA, F3, F5, F_F18C, F_19C,
    PERC, PERC2, TAB, TAB4, TAB2, TAB4_SERIF,
    MAX
};

// The clef table: per clef type its file tag, its MusicXML sign, line and
// octave change, the absolute step of the top staff line, the staff lines
// of the seven sharps and then the seven flats of a key signature, its
// symbol, its user name and the staff group it belongs to.
class ClefInfo
{
public:
    static const char* tag(ClefType);
    static const char* xmlSign(ClefType);
    static int xmlLine(ClefType);
    static int xmlOctaveChange(ClefType);
    static int pitchOffset(ClefType);
    // 14 lines in half spaces from the top line: sharps 1 to 7, flats 1 to 7.
    static const signed char* lines(ClefType);
    static SymId symId(ClefType);
    static QString name(ClefType);       // translated in the context "clefTable"
    static const char* userName(ClefType);  // untranslated
    static StaffGroup staffGroup(ClefType);
    // INVALID for an unknown tag.
    static ClefType tag2type(const QString&);

private:
    struct Row {
        const char* tag;
        const char* sign;
        int line;
        int octaveChange;
        int pitchOffset;
        signed char lines[14];
        SymId symId;
        const char* name;
        StaffGroup group;
    };
    static const Row clefTable[];
    static const Row& row(ClefType);
};

// A clef on a staff. It holds the clef type shown in concert pitch and the
// one shown in transposed pitch; clefType() is the one of the current mode.
class Clef : public Element
{
public:
    explicit Clef(Score* s);

    Clef* clone() const override { return new Clef(*this); }
    ElementType type() const override { return ElementType::CLEF; }

    ClefType clefType() const;
    // Sets the type of the current mode, and that of the other mode while it is invalid.
    void setClefType(ClefType t);
    void setClefType(const QString& tag) { setClefType(ClefInfo::tag2type(tag)); }
    ClefType concertClef() const { return _concertClef; }
    ClefType transposingClef() const { return _transposingClef; }
    void setConcertClef(ClefType t) { _concertClef = t; }
    void setTransposingClef(ClefType t) { _transposingClef = t; }

    bool small() const { return _small; }
    void setSmall(bool v) { _small = v; }
    bool showCourtesy() const { return _showCourtesy; }
    void setShowCourtesy(bool v) { _showCourtesy = v; }
    bool forInstrumentChange() const { return _forInstrumentChange; }
    void setForInstrumentChange(bool v) { _forInstrumentChange = v; }

    // The partner across a bar line: for a header clef the clef at the end
    // of the previous measure, for a clef at the end of its measure the
    // header clef of the next one; null when there is none.
    Clef* otherClef() const;

    SymId symId() const { return _symId; }
    // No symbol and an empty box, until the next layout.
    void clear();

    int subtype() const override { return int(clefType()); }
    QString subtypeName() const override { return ClefInfo::name(clefType()); }

    // The symbol on its reference line: the clef's line for pitched clefs,
    // the middle of the staff for percussion and tablature clefs.
    void layout() override;
    void draw(QPainter*) const override;

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    ClefType _concertClef = ClefType::INVALID;
    ClefType _transposingClef = ClefType::INVALID;
    SymId _symId = SymId::noSym;
    double _symY = 0.0;
    bool _small = false;
    bool _showCourtesy = true;
    bool _forInstrumentChange = false;
};

}  // namespace Cv

#endif
