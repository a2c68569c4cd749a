#ifndef CV_VOICINGSELECT_H
#define CV_VOICINGSELECT_H

#include <QWidget>

#include "voicingselectform.h"

namespace Cv {

// How a chord symbol is played: its text read as jazz or literally, the
// voicing of the realized chord and how long its notes last. The index of
// each box is the value. A user's change of any box emits all three values;
// the setters emit nothing.
class VoicingSelect : public QWidget, public VoicingSelectForm
{
    Q_OBJECT

public:
    explicit VoicingSelect(QWidget* parent = nullptr);

    void setLiteral(bool literal);
    void setVoicing(int voicing);
    void setDuration(int duration);
    void blockVoicingSignals(bool block);

signals:
    void voicingChanged(bool literal, int voicing, int duration);

private slots:
    void _voicingChanged();
};

}  // namespace Cv

#endif
