#ifndef CV_MSTAFF_H
#define CV_MSTAFF_H

namespace Cv {

class Element;
class Score;
class StaffLines;

// The data of one staff in one measure. The measure-number text, the range
// text and the spacers are held as plain elements until their classes exist.
class MStaff
{
public:
    MStaff() = default;
    MStaff(const MStaff&);
    MStaff& operator=(const MStaff&) = delete;
    ~MStaff();

    void setScore(Score* s);
    void setTrack(int track);

    Element* noText() const { return _noText; }
    void setNoText(Element* t) { _noText = t; }
    Element* mmRangeText() const { return _mmRangeText; }
    void setMMRangeText(Element* r) { _mmRangeText = r; }
    StaffLines* lines() const { return _lines; }
    void setLines(StaffLines* l) { _lines = l; }
    Element* vspacerUp() const { return _vspacerUp; }
    void setVspacerUp(Element* s) { _vspacerUp = s; }
    Element* vspacerDown() const { return _vspacerDown; }
    void setVspacerDown(Element* s) { _vspacerDown = s; }
    bool hasVoices() const { return _hasVoices; }
    void setHasVoices(bool v) { _hasVoices = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool stemless() const { return _stemless; }
    void setStemless(bool v) { _stemless = v; }

private:
    Element* _noText = nullptr;
    Element* _mmRangeText = nullptr;
    StaffLines* _lines = nullptr;
    Element* _vspacerUp = nullptr;
    Element* _vspacerDown = nullptr;
    bool _hasVoices = false;
    bool _visible = true;
    bool _stemless = false;
};

}  // namespace Cv

#endif
