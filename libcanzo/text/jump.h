#ifndef CV_JUMP_H
#define CV_JUMP_H

#include "text/textbase.h"

namespace Cv {

// A jump instruction of a measure ("D.C.", "D.S." ...): where playback goes
// (the label of a marker, "start" or "end" of the section), where it stops
// and where it continues from there. Its type follows from the three labels.
class Jump : public TextBase
{
public:
    enum class Type : char {
        DC, DC_AL_FINE, DC_AL_CODA, DS_AL_CODA, DS_AL_FINE, DS, USER
    };
    // the types the palettes offer
    static constexpr int jumpTypeTableSize = 6;

    explicit Jump(Score* s = nullptr);

    ElementType type() const override { return ElementType::JUMP; }
    Jump* clone() const override { return new Jump(*this); }

    // Sets the text, labels and text style of a type of the table.
    void setJumpType(Type t);
    // The first type whose labels are the jump's; USER for any other.
    Type jumpType() const;
    QString jumpTypeUserName() const;
    int subtype() const override { return int(jumpType()); }

    const QString& jumpTo() const { return _jumpTo; }
    void setJumpTo(const QString& s) { _jumpTo = s; }
    const QString& playUntil() const { return _playUntil; }
    void setPlayUntil(const QString& s) { _playUntil = s; }
    const QString& continueAt() const { return _continueAt; }
    void setContinueAt(const QString& s) { _continueAt = s; }
    // Whether repeats are played again after the jump.
    bool playRepeats() const { return _playRepeats; }
    void setPlayRepeats(bool v) { _playRepeats = v; }
    void undoSetJumpTo(const QString& s);
    void undoSetPlayUntil(const QString& s);
    void undoSetContinueAt(const QString& s);

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    void layout() override;
    QString accessibleInfo() const override;
    Element* nextSegmentElement() override;
    Element* prevSegmentElement() override;

private:
    QString _jumpTo;
    QString _playUntil;
    QString _continueAt;
    bool _playRepeats = false;
};

// Whether a and b are jumps of the same labels or markers of one label: files
// give the same mark in each part, and such marks are one mark of the score.
bool sameRepeatMark(const Element* a, const Element* b);

}  // namespace Cv

#endif
