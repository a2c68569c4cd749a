#ifndef CV_COMMITTEDVALUES_H
#define CV_COMMITTEDVALUES_H

class QWidget;

namespace Cv {

// Every number box in the panel (the panel itself included) gives its value
// once it is committed: Return, leaving the box, or a step of its arrows,
// keys or wheel. A value typed key by key passes through numbers nobody
// asked for ("-4" on the way to "-46"), which are not applied.
void applyValuesWhenCommitted(QWidget* panel);

}  // namespace Cv

#endif
