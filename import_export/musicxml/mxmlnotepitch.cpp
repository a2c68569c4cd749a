/*
 * Gathers the pitch data of a note from the child elements handed to readProperties, replacing or
 * logging bad values rather than giving up on the note. pitch() and displayStepOctave() walk the
 * children of their element and consume each one whole, so that the loop ends at the parent's end
 * tag. The order of those children counts, since a bad octave is replaced using the step and alter
 * stored so far.
 */
#include "mxmlnotepitch.h"

#include <cmath>

#include "musicxmlsupport.h"
#include "mxmllogger.h"
#include "mxmlreader.h"
#include "core/utils.h"

namespace Cv {

namespace {

const QString steps = "CDEFGAB";

// The index of a one-letter step in "CDEFGAB"; -1 for anything else.
int stepIndex(const QString& text)
{
    // Without the size test, indexOf would find both an empty text and "CD" at 0 and pass them off
    // as C.
    return text.size() == 1 ? steps.indexOf(text) : -1;
}

// An octave 0-9; -1 for anything else.
int octaveOf(const QString& text)
{
    bool ok = false;
    const int o = text.toInt(&ok);
    // A failed toInt gives 0, so without ok a text such as "x" would count as octave 0.
    return (ok && o >= 0 && o <= 9) ? o : -1;
}

// The pitch a note of no pitch plays: middle C.
constexpr int defaultPitch = 60;

// The octave that puts a step (-1 none) with its alter nearest the default pitch.
int octaveNearDefault(int step, int alter)
{
    const int pitchClass = (step >= 0 ? step2pitch(step) : 0) + alter;
    // Adding 6 makes the division round to the nearest octave: B (11) gives 55 / 12 - 1 = 3, so 59
    // rather than 71, and C gives 66 / 12 - 1 = 4, which is 60 itself.
    return (defaultPitch + 6 - pitchClass) / 12 - 1;
}

}  // namespace

bool mxmlNotePitch::readProperties(MxmlReader& e, Score* score)
{
    if (isName(e.name(), QLatin1String("accidental"))) {
        // The attributes belong to the start tag, so they are taken before readElementText moves
        // the reader on.
        const bool cautionary = e.attributes().value(QLatin1String("cautionary")) == QLatin1String("yes");
        const bool editorial = e.attributes().value(QLatin1String("editorial")) == QLatin1String("yes");
        const bool parentheses = e.attributes().value(QLatin1String("parentheses")) == QLatin1String("yes");
        const AccidentalType type = mxmlString2accidentalType(e.readElementText());
        _accidentalAlter = int(Accidental::subtype2value(type));
        if (type == AccidentalType::NONE) {
            _acc.reset();
        } else {
            _acc.reset(new Accidental(score));
            _acc->setAccidentalType(type);
            if (cautionary || editorial || parentheses) {
                _acc->setRole(AccidentalRole::USER);
                _acc->setBracket((cautionary || parentheses) ? AccidentalBracket::PARENTHESIS : AccidentalBracket::NONE);
            }
        }
        return true;
    }
    if (isName(e.name(), QLatin1String("unpitched"))) {
        _unpitched = true;
        displayStepOctave(e);
        return true;
    }
    if (isName(e.name(), QLatin1String("pitch"))) {
        pitch(e);
        return true;
    }
    return false;
}

void mxmlNotePitch::pitch(MxmlReader& e)
{
    // A pitch without a valid step ends with -1, whereas a note with no pitch element keeps the
    // initial step 0.
    _alter = 0;
    _octave = -1;
    _step = -1;
    while (e.readNextStartElement()) {
        if (isName(e.name(), QLatin1String("alter"))) {
            _alterRead = true;
            const QString text = e.readElementText();
            bool ok = false;
            _alter = MxmlSupport::stringToInt(text, &ok);
            if (!ok || _alter < -2 || _alter > 2) {
                _logger->logError(QString("invalid alter '%1'").arg(text), &e);
                bool isDouble = false;
                const double altervalue = text.toDouble(&isDouble);
                // A rejected value strictly between -2 and 2 may still choose an accidental type,
                // unless one is set. The alter becomes 0 but counts as read, so alter() does not
                // turn to the accidental's.
                if (isDouble && std::abs(altervalue) < 2.0 && _accType == AccidentalType::NONE) {
                    _accType = microtonalGuess(altervalue);
                }
                _alter = 0;
            }
        } else if (isName(e.name(), QLatin1String("octave"))) {
            const QString text = e.readElementText();
            _octave = octaveOf(text);
            bool number = false;
            // A number too long for qint64 fails here and is handled below like text that is no
            // number.
            const qint64 o = text.toLongLong(&number);
            if (_octave < 0 && number) {
                // the octave nearest to the number in which the step (read
                // before the octave) sounds
                const int pitchClass = (_step >= 0 ? step2pitch(_step) : 0) + _alter;
                // Keeps the pitch at 127 or below: G (7) gives 120 / 12 - 1 = 9, exactly 127, but
                // A (9) gives 118 / 12 - 1 = 8.
                _octave = o < 0 ? 0 : (127 - pitchClass) / 12 - 1;
                _logger->warn(QString("invalid octave '%1'").arg(text.left(40)), &e,
                              QString("clamped to %1").arg(_octave));
            } else if (_octave < 0) {
                // the step is read before the octave
                _octave = octaveNearDefault(_step, _alter);
                _logger->warn(QString("invalid octave '%1'").arg(text.left(40)), &e,
                              QString("read as %1").arg(_octave));
            }
        } else if (isName(e.name(), QLatin1String("step"))) {
            const QString text = e.readElementText();
            _step = stepIndex(text);
            if (_step < 0) {
                _logger->logError(QString("invalid step '%1'").arg(text), &e);
            }
        } else {
            e.skipCurrentElement();
        }
    }
}

int mxmlNotePitch::alter() const
{
    return _alterRead ? _alter : _accidentalAlter;
}

void mxmlNotePitch::displayStepOctave(MxmlReader& e)
{
    while (e.readNextStartElement()) {
        if (isName(e.name(), QLatin1String("display-step"))) {
            const int step = stepIndex(e.readElementText());
            if (step >= 0) {
                _displayStep = step;
            }
        } else if (isName(e.name(), QLatin1String("display-octave"))) {
            const QString text = e.readElementText();
            _displayOctave = octaveOf(text);
            if (_displayOctave < 0) {
                // A display position has no alter, hence the 0; with no valid display step read
                // yet, this gives octave 4.
                _displayOctave = octaveNearDefault(_displayStep, 0);
                _logger->warn(QString("invalid display-octave '%1'").arg(text.left(40)), &e,
                              QString("read as %1").arg(_displayOctave));
            }
        } else {
            e.skipCurrentElement();
        }
    }
}

}  // namespace Cv
