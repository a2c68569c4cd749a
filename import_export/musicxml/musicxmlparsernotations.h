#ifndef CV_MUSICXMLPARSERNOTATIONS_H
#define CV_MUSICXMLPARSERNOTATIONS_H

#include <vector>

#include <QString>
#include <QStringList>

#include "core/fraction.h"
#include "musicxmlspannerdesc.h"
#include "mxmlnotation.h"
#include "mxmltupletnest.h"
#include "slurdesc.h"
#include "symid.h"

namespace Cv {

class ChordRest;
class Glissando;
class MxmlLogger;
class MxmlReader;
class Note;
class Score;
class Trill;

// What the "notations" of one MusicXML note hold; added to the score once
// the note's chord or rest exists.
class MusicXMLParserNotations
{
public:
    MusicXMLParserNotations(MxmlReader& e, Score* score, MxmlLogger* logger);
    void parse();
    // A "tie" element of the note: it stands for a "tied" of the same type
    // where the note's notations have none.
    void noteTie();
    // Open glissandi: two slots per number, slide first, then glissando.
    static constexpr int GLISSANDO_SLOTS = 12;
    void addToScore(ChordRest* cr, Note* note, const Fraction& tick, SlurDesc* slurs, Trill** trills,
                    MusicXmlSpannerMap& spanners, Glissando** glissandi);

    // the "tuplet" elements in document order
    const QList<MxmlTupletMark>& tupletMarks() const { return _tupletMarks; }
    const QString& tremoloType() const { return _tremoloType; }
    int tremoloNr() const { return _tremoloNr; }
    bool hasTremolo() const { return _hasTremolo; }
    bool mustStopGraceAFter() const { return _slurStop || _wavyLineStop; }
    const std::vector<Notation>& notations() const { return _notations; }

private:
    void slur();
    void tied();
    void tuplet();
    void articulations();
    void ornaments();
    void mordentNormalOrInverted();
    void technical();
    void harmonic();
    void fermata();
    void glissandoSlide();
    void dynamics();
    void skipLogCurrElem();
    void addNotation(const Notation& notation, ChordRest* cr, Note* note);
    void addTechnical(const Notation& notation, Note* note);
    void addSlur(const Notation& notation, SlurDesc* slurs, ChordRest* cr, const Fraction& tick);
    void addTie(const Notation& notation, Note* note, int track);
    void addGlissando(const Notation& notation, Note* note, Glissando** glissandi);
    void addWavyLine(ChordRest* cr, const Fraction& tick, Trill** trills, MusicXmlSpannerMap& spanners);

    MxmlReader& _e;
    Score* _score;
    MxmlLogger* _logger;
    QList<MxmlTupletMark> _tupletMarks;
    QString _dynamicsPlacement;
    QStringList _dynamicsList;
    std::vector<Notation> _notations;
    std::vector<Notation> _noteTies;
    SymId _breath = SymId::noSym;
    QString _tremoloType;
    int _tremoloNr = 0;
    bool _hasTremolo = false;
    QString _wavyLineType;
    int _wavyLineNo = 0;
    QString _arpeggioType;
    bool _slurStop = false;
    bool _wavyLineStop = false;
};

// The symbol of an articulation, ornament or technical name; false and
// noSym for other names.
bool musicXmlNameToSymId(const QString& name, SymId& id);

}  // namespace Cv

#endif
