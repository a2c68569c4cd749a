#ifndef CV_SHORTCUT1_H
#define CV_SHORTCUT1_H

#include <QByteArray>
#include <QKeySequence>
#include <QList>

namespace Cv {

// One command's bindings as read from a shortcut file.
struct Shortcut1 {
    QByteArray key;
    QList<QKeySequence> keys;
    int standardKey = 0;
};

}  // namespace Cv

#endif
