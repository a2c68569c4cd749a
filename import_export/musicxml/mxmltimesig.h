#ifndef CV_MXMLTIMESIG_H
#define CV_MXMLTIMESIG_H

#include <QString>
#include <QStringList>

#include "core/fraction.h"
#include "signatures/timesig.h"

namespace Cv {

// A MusicXML <time>: its symbol and its beats and beat types, and the time
// signature of the score that shows it as close as the score can: the sum
// of every pair's beats as its signature; the symbol "common" or "cut" over
// whatever numbers; the numbers of a single number ("single-number") or of
// a note for the beat type ("note", "dotted-note") and of several pairs as
// texts in place of the numbers. The texts tell the writer the form again.
class MxmlTimeSig
{
public:
    enum class Status : char {
        OK,
        INVALID,         // a beat count or beat type that no signature has
        TOO_MANY_BEATS,  // more beats than a signature holds
    };

    // The symbol attribute and the texts of the beats and beat-type children, in order.
    static MxmlTimeSig fromXml(const QString& symbol, const QStringList& beats, const QStringList& beatTypes);
    // What a time signature of the score is written as.
    static MxmlTimeSig fromTimeSig(const TimeSig* ts);

    // The text of a note of the beat type (1 whole, 2 half ... 128), dotted
    // for three times its value; empty for another beat type.
    static QString noteText(int beatType, bool dotted);

    Status status = Status::INVALID;
    // the symbol written, empty for numbers
    QString symbol;
    // a pair of texts for each pair of the file
    QStringList beats;
    QStringList beatTypes;
    // the sum of the beats, in beats of beatUnit, when there are too many
    qint64 beatCount = 0;
    int beatUnit = 0;

    Fraction sig;
    TimeSigType type = TimeSigType::NORMAL;
    // shown instead of the numbers, when not empty
    QString numeratorText;
    QString denominatorText;
};

}  // namespace Cv

#endif
