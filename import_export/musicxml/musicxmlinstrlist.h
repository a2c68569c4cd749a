#ifndef CV_MUSICXMLINSTRLIST_H
#define CV_MUSICXMLINSTRLIST_H

#include <QMap>
#include <QString>

#include "core/fraction.h"

namespace Cv {

// The instrument id of a MusicXML part in effect from a time on.
class MusicXmlInstrList : public QMap<Fraction, QString>
{
public:
    // The id of the last entry at or before the time; empty when none.
    QString instrument(const Fraction f) const;
    // Enters the id unless the time has one already.
    void setInstrument(const QString& instr, const Fraction f);
};

}  // namespace Cv

#endif
