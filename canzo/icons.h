#ifndef CV_ICONS_H
#define CV_ICONS_H

class QIcon;

namespace Cv {

// The number of entries of the icon table.
constexpr int ICONS_COUNT = 133;

// The icons of the actions and dialogs, by icon index; an entry is null
// until the table is built.
extern QIcon* icons[ICONS_COUNT];

}  // namespace Cv

#endif
