#ifndef CV_ICONACTION_H
#define CV_ICONACTION_H

namespace Cv {

class Palette;

// An icon type and the command an icon cell stands for; a list ends at
// the icon type 255.
struct IconAction {
    unsigned char icon;
    const char* action;
};

// Appends one icon cell per entry of the list to the palette.
void populateIconPalette(Palette* palette, const IconAction* list);

}  // namespace Cv

#endif
