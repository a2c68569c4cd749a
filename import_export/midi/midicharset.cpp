/*
 * Turns raw bytes into QString text, decoding with the codec of the current import file's charset
 * and falling back to UTF-8 when there is no import data or no such codec.
 */
#include "midicharset.h"

#include <QTextCodec>

#include "midioperationsdata.h"

namespace Cv {
namespace MidiCharset {

QString defaultCharset()
{
    return "UTF-8";
}

QByteArray fromUchar(const unsigned char* text)
{
    return text ? QByteArray(reinterpret_cast<const char*>(text)) : QByteArray();
}

QString convertToCharset(const QByteArray& text)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    QTextCodec* codec = d ? QTextCodec::codecForName(d->charset.toLatin1()) : nullptr;
    if (!codec) {
        return QString::fromUtf8(text);
    }
    // The length ends at the first zero byte, so padding after it stays out of the text.
    return codec->toUnicode(text.constData(), int(qstrnlen(text.constData(), uint(text.size()))));
}

}  // namespace MidiCharset
}  // namespace Cv
