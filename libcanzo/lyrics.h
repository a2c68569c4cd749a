#ifndef CV_LYRICS_H
#define CV_LYRICS_H

#include "textbase.h"

namespace Cv {

class Spanner;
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
    Syllabic syllabic() const { return _syllabic; }
    void setSyllabic(Syllabic s) { _syllabic = s; }
    // The melisma length; zero without a melisma.
    Fraction ticks() const { return _ticks; }
    void setTicks(const Fraction& f) { _ticks = f; }
    Fraction endTick() const;
    bool isMelisma() const;

    // The melisma line drawn after the syllable, owned.
    Spanner* separator() const { return _separator; }
    void setSeparator(Spanner* s) { _separator = s; }
    // Called before the lyric is taken off its chord-rest: the melisma end
    // flag of the chord-rest where the melisma ends is cleared and the
    // melisma line is removed and deleted.
    void removeFromScore();

    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    bool readProperties(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    int _no = 0;
    Syllabic _syllabic = Syllabic::SINGLE;
    Fraction _ticks;
    Spanner* _separator = nullptr;
};

}  // namespace Cv

#endif
