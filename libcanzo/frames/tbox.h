#ifndef CV_TBOX_H
#define CV_TBOX_H

#include "vbox.h"

namespace Cv {

class Text;

// A vertical frame holding one text across the system. The frame owns its
// text and always has one; a dropped or added plain text gives the frame's
// text its markup instead of becoming a second text.
class TBox : public VBox
{
public:
    explicit TBox(Score* s);
    TBox(const TBox&);
    TBox& operator=(const TBox&) = delete;
    ~TBox() override;

    TBox* clone() const override { return new TBox(*this); }
    ElementType type() const override { return ElementType::TBOX; }

    Text* text() const { return _text; }
    void setScore(Score* s) override;

    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    void add(Element*) override;
    void remove(Element*) override;
    void layout() override;
    Element* drop(EditData&) override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    QString accessibleExtraInfo() const override;

private:
    // A new empty text laid out across the frame.
    void newText();

    Text* _text = nullptr;
};

}  // namespace Cv

#endif
