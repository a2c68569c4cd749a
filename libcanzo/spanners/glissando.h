#ifndef CV_GLISSANDO_H
#define CV_GLISSANDO_H

#include "sline.h"

namespace Cv {

class Chord;
class GlissandoSegment;
class Note;

// The line a glissando is drawn with; stored as an int.
enum class GlissandoType : char { STRAIGHT, WAVY };

// A slide from one note to another, anchored at both notes.
class Glissando : public SLine
{
public:
    explicit Glissando(Score* s = nullptr);
    // A copy has no segments.
    Glissando(const Glissando&);
    Glissando& operator=(const Glissando&) = delete;

    Glissando* clone() const override { return new Glissando(*this); }
    ElementType type() const override { return ElementType::GLISSANDO; }

    // The note a glissando starting on chord should end on, or null.
    static Note* guessFinalNote(Chord* chord);
    // The note a glissando ending on chord should start on, or null.
    static Note* guessInitialNote(Chord* chord);
    static const char* glissandoTypeNames[2];

    LineSegment* createLineSegment() override;
    void layout() override;
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    Pid propertyId(const QStringRef& name) const override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;

    // a GlissandoType
    int glissandoType() const { return _glissandoType; }
    bool showText() const { return _showText; }
    void setShowText(bool v) { _showText = v; }
    const QString& text() const { return _text; }
    void setText(const QString& t) { _text = t; }
    // A text of the line's own, empty for none, which a change of style
    // leaves as it is.
    void setOwnText(const QString& t)
    {
        _text = t;
        setPropertyFlags(Pid::GLISS_TEXT, PropertyFlags::UNSTYLED);
    }
    const QString& fontFace() const { return _fontFace; }
    double fontSize() const { return _fontSize; }
    int fontStyle() const { return _fontStyle; }

    // how it plays: 0 chromatic, 1 white keys, 2 black keys, 3 diatonic, 4 portamento
    enum class Style : char {
        CHROMATIC, WHITE_KEYS, BLACK_KEYS, DIATONIC, PORTAMENTO
    };
    Style glissandoStyle() const { return _glissandoStyle; }
    void setGlissandoStyle(Style s) { _glissandoStyle = s; }
    bool playGlissando() const { return _playGlissando; }
    void setPlayGlissando(bool v) { _playGlissando = v; }
    // how the tones crowd at the start and at the end, in percent
    int easeInSpin() const { return _easeInSpin; }
    void setEaseInSpin(int v) { _easeInSpin = v; }
    int easeOutSpin() const { return _easeOutSpin; }
    void setEaseOutSpin(int v) { _easeOutSpin = v; }

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

    GlissandoSegment* frontSegment() const;

private:
    QString _text;
    QString _fontFace;
    double _fontSize = 8.0;
    int _fontStyle = 2;
    int _glissandoType = 0;
    bool _showText = true;
    Style _glissandoStyle = Style::CHROMATIC;
    bool _playGlissando = true;
    int _easeInSpin = 0;
    int _easeOutSpin = 0;
};

}  // namespace Cv

#endif
