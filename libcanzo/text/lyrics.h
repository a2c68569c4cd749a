#ifndef CV_LYRICS_H
#define CV_LYRICS_H

#include "text/textbase.h"

namespace Cv {

class ChordRest;
class LyricsLine;
class XmlReader;
class XmlWriter;

// A syllable of a lyric line under or above a chord-rest: its text, its
// verse, its place in a word and the length of its melisma.
class Lyrics : public TextBase
{
public:
    enum class Syllabic : char {
        SINGLE, BEGIN, END, MIDDLE
    };

    explicit Lyrics(Score* s = nullptr);
    Lyrics(const Lyrics&);
    Lyrics& operator=(const Lyrics&) = delete;
    ~Lyrics() override;

    ElementType type() const override { return ElementType::LYRICS; }
    Lyrics* clone() const override { return new Lyrics(*this); }

    int no() const { return _no; }
    void setNo(int n) { _no = n; }
    int subtype() const override { return _no; }
    QString subtypeName() const override;
    Syllabic syllabic() const { return _syllabic; }
    void setSyllabic(Syllabic s) { _syllabic = s; }
    // The melisma length; zero without a melisma.
    Fraction ticks() const { return _ticks; }
    void setTicks(const Fraction& f) { _ticks = f; }
    Fraction endTick() const;
    bool isMelisma() const;

    // The dashes or the melisma line after the syllable, owned.
    LyricsLine* separator() const { return _separator; }
    // Called before the lyric is taken off its chord-rest: the melisma end
    // flag of the chord-rest where the melisma ends is cleared and the
    // separator line is removed and deleted.
    void removeFromScore();

    // Horizontal place and separator line; layout2 places the verse line
    // once the verses above the staff on the system are counted.
    void layout() override;
    void layout2(int nAbove);

    void paste(EditData&) override;
    void endEdit(EditData&) override;
    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;
    void add(Element*) override {}
    void remove(Element*) override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;

    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    bool readProperties(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    using TextBase::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

private:
    // The chord-rest at the melisma's end on this track, or null.
    ChordRest* melismaEndChordRest() const;
    void deleteSeparator();

    int _no = 0;
    Syllabic _syllabic = Syllabic::SINGLE;
    Fraction _ticks;
    bool _even = false;
    LyricsLine* _separator = nullptr;
};

}  // namespace Cv

#endif
