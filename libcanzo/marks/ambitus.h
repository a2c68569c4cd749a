#ifndef CV_AMBITUS_H
#define CV_AMBITUS_H

#include <QLineF>

#include "notes/accidental.h"
#include "signatures/clef.h"
#include "model/element.h"
#include "notes/notehead.h"
#include "symbols/sym.h"

namespace Cv {

// The range of pitches of a staff, shown at its start: the highest and the
// lowest note from here to the end of the section, with their accidentals,
// a line between them and ledger lines.
class Ambitus : public Element
{
public:
    static constexpr int UNSET_PITCH = -1;
    static constexpr int UNSET_TPC = -9;

    explicit Ambitus(Score* s = nullptr);
    Ambitus(const Ambitus&);
    Ambitus& operator=(const Ambitus&) = delete;

    ElementType type() const override { return ElementType::AMBITUS; }
    Ambitus* clone() const override { return new Ambitus(*this); }

    NoteHead::Group noteHeadGroup() const { return _noteHeadGroup; }
    NoteHead::Type noteHeadType() const { return _noteHeadType; }
    int direction() const { return _dir; }
    bool hasLine() const { return _hasLine; }
    Spatium lineWidth() const { return _lineWidth; }
    int topPitch() const { return _topPitch; }
    int bottomPitch() const { return _bottomPitch; }
    int topTpc() const { return _topTpc; }
    int bottomTpc() const { return _bottomTpc; }
    const Accidental& topAccidental() const { return _topAccid; }
    const Accidental& bottomAccidental() const { return _bottomAccid; }
    const QPointF& topPos() const { return _topPos; }
    const QPointF& bottomPos() const { return _bottomPos; }
    const QLineF& line() const { return _line; }

    // A move by other than whole octaves respells the note along the fifths.
    void setTopPitch(int p);
    void setBottomPitch(int p);
    // A new spelling keeps the octave.
    void setTopTpc(int t);
    void setBottomTpc(int t);
    void initFrom(const Ambitus* a);
    // The range of the played notes of the staff from the ambitus to the
    // end of its section; unchanged without any.
    void updateRange();
    // That range as top pitch and tpc, bottom pitch and tpc; false when the
    // ambitus stands in no segment or its section has no played note.
    bool playedRange(int& top, int& topTpc, int& bottom, int& bottomTpc) const;
    // updateRange as an undoable change of the current command; false
    // when the range stays as it is.
    bool undoUpdateRange();
    // The four values as given, without respelling or reordering.
    void setRange(int top, int topTpc, int bottom, int bottomTpc);

    SymId noteHead() const;
    double headWidth() const;

    void setTrack(int t) override;
    double mag() const override;
    // Measured from the top line of its staff in the system.
    QPointF pagePos() const override;
    QPointF canvasPos() const override;
    void layout() override;
    void draw(QPainter* painter) const override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    QString accessibleInfo() const override;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

private:
    // Keeps the top pitch not below the bottom one.
    void normalize();
    // The staff's line distance, lines, clef and key at the ambitus; the
    // defaults of a treble staff without one.
    void staffData(double& d, int& lines, ClefType& clef, Key& key) const;
    // The head's y and accidental of one note, or false when it is unset.
    bool layoutHead(int pitch, int tpc, double d, ClefType clef, Key key, Accidental& acc, double& y);

    NoteHead::Group _noteHeadGroup = NoteHead::Group::HEAD_NORMAL;
    NoteHead::Type _noteHeadType = NoteHead::Type::HEAD_AUTO;
    int _dir = 0;
    bool _hasLine = true;
    Spatium _lineWidth { 0.12 };
    Accidental _topAccid;
    Accidental _bottomAccid;
    int _topPitch = UNSET_PITCH;
    int _bottomPitch = UNSET_PITCH;
    int _topTpc = UNSET_TPC;
    int _bottomTpc = UNSET_TPC;
    QPointF _topPos;
    QPointF _bottomPos;
    QLineF _line;
};

}  // namespace Cv

#endif
