#ifndef CV_JUMP_H
#define CV_JUMP_H

#include "textbase.h"

namespace Cv {

// A jump instruction of a measure ("D.C.", "D.S." ...): where playback goes
// (the label of a marker, "start" or "end" of the section), where it stops
// and where it continues from there. So far the text and the labels.
class Jump : public TextBase
{
public:
    explicit Jump(Score* s = nullptr);

    ElementType type() const override { return ElementType::JUMP; }
    Jump* clone() const override { return new Jump(*this); }
    QVariant propertyDefault(Pid id) const override;

    const QString& jumpTo() const { return _jumpTo; }
    void setJumpTo(const QString& s) { _jumpTo = s; }
    const QString& playUntil() const { return _playUntil; }
    void setPlayUntil(const QString& s) { _playUntil = s; }
    const QString& continueAt() const { return _continueAt; }
    void setContinueAt(const QString& s) { _continueAt = s; }
    // Whether repeats are played again after the jump.
    bool playRepeats() const { return _playRepeats; }
    void setPlayRepeats(bool v) { _playRepeats = v; }

private:
    QString _jumpTo;
    QString _playUntil;
    QString _continueAt;
    bool _playRepeats = false;
};

}  // namespace Cv

#endif
