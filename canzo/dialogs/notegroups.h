#ifndef CV_NOTEGROUPS_H
#define CV_NOTEGROUPS_H

#include <vector>

#include <QGroupBox>

#include "notes/beam.h"
#include "notes/durationtype.h"
#include "core/fraction.h"
#include "signatures/groups.h"
#include "notegroupsform.h"

namespace Cv {

class Chord;
class Icon;
class Note;
class Score;

// The beam groups editor: the signature's measure as three one-line example
// scores of eighths, 16ths and 32nds, each chord beamed as the groups say.
// Clicks and dropped beam icons change the chords' beam modes; the groups
// are read back from the chords.
class NoteGroups : public QGroupBox, public NoteGroupsForm
{
    Q_OBJECT

public:
    explicit NoteGroups(QWidget* parent = nullptr);

    // Shows the examples of sig beamed by groups, drawn with the texts.
    void setSig(Fraction sig, const Groups& groups, const QString& zText, const QString& nText);
    // The groups the example chords stand for.
    Groups groups() const;
    Fraction sig() const { return _sig; }
    const QString& zText() const { return _zText; }
    const QString& nText() const { return _nText; }

    // The example chords, in time order.
    const std::vector<Chord*>& chords8() const { return _chords8; }
    const std::vector<Chord*>& chords16() const { return _chords16; }
    const std::vector<Chord*>& chords32() const { return _chords32; }

public slots:
    void resetClicked();
    void noteClicked(Note* note);
    void beamPropertyDropped(Chord* chord, Icon* icon);

private:
    void updateBeams(Chord* chord, Beam::Mode mode);
    Score* createScore(int n, TDuration::DurationType type, std::vector<Chord*>* chords);

    Fraction _sig;
    Groups _groups;
    QString _zText;
    QString _nText;
    std::vector<Chord*> _chords8;
    std::vector<Chord*> _chords16;
    std::vector<Chord*> _chords32;
};

}  // namespace Cv

#endif
