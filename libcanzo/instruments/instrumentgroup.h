#ifndef CV_INSTRUMENTGROUP_H
#define CV_INSTRUMENTGROUP_H

#include <QList>
#include <QString>

namespace Cv {

class InstrumentTemplate;

// A group of the instrument list; the templates are owned by the flat
// template list.
struct InstrumentGroup {
    QString id;
    QString name;
    bool extended = false;
    QList<InstrumentTemplate*> instrumentTemplates;
};

}  // namespace Cv

#endif
