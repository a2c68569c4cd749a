#ifndef CV_BAGPIPEEMBELLISHMENT_H
#define CV_BAGPIPEEMBELLISHMENT_H

#include <vector>

#include "model/element.h"

namespace Cv {

// One row of the embellishment table: its name and its grace notes, by
// chanter note name in playing order.
struct BagpipeEmbellishmentInfo {
    const char* name;
    const char* notes;
};

// One note of the chanter scale: its name, its staff line and the pitch of
// the grace notes made from it.
struct BagpipeNoteInfo {
    const char* name;
    int line;
    int pitch;
};

// A palette element for one bagpipe embellishment, drawn as small grace
// notes; dropped on a note it becomes grace notes before it.
class BagpipeEmbellishment : public Element
{
public:
    explicit BagpipeEmbellishment(Score* s = nullptr);

    ElementType type() const override { return ElementType::BAGPIPE_EMBELLISHMENT; }
    BagpipeEmbellishment* clone() const override { return new BagpipeEmbellishment(*this); }

    static const BagpipeEmbellishmentInfo BagpipeEmbellishmentList[];
    static const BagpipeNoteInfo BagpipeNoteInfoList[];
    static int nEmbellishments();

    int embelType() const { return _embelType; }
    void setEmbelType(int t) { _embelType = t; }
    // Indices into the note list of the own row; empty for a type outside the table.
    std::vector<int> getNoteList() const;

    double mag() const override { return 0.7; }
    void layout() override;
    void draw(QPainter* painter) const override;
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

private:
    int _embelType = 0;
};

}  // namespace Cv

#endif
