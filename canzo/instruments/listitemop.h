#ifndef CV_LISTITEMOP_H
#define CV_LISTITEMOP_H

namespace Cv {

// What applying the part list does with a row's part or staff.
enum class ListItemOp : char {
    KEEP = 0,
    DELETE = 1,
    ADD = 2,
    UPDATE = 3,
};

}  // namespace Cv

#endif
