#ifndef CV_MIDICHARSET_H
#define CV_MIDICHARSET_H

#include <QByteArray>
#include <QString>

namespace Cv {
namespace MidiCharset {

QString defaultCharset();
// The bytes up to the terminating zero; empty for null.
QByteArray fromUchar(const unsigned char* text);
// Decoded with the charset of the current import file.
QString convertToCharset(const QByteArray& text);

}  // namespace MidiCharset
}  // namespace Cv

#endif
