#include "rtf2html.h"

#include "rtf/rtf_reader.h"

namespace Cv {

QString rtf2html(const QString& rtf)
{
    try {
        const QByteArray utf8 = rtf.toUtf8();
        // up to the first zero byte
        Rtf::rtf_reader reader(std::string(utf8.constData()));
        return reader.convert();
    } catch (...) {
        return QString();
    }
}

}  // namespace Cv
