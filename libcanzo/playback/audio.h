#ifndef CV_AUDIO_H
#define CV_AUDIO_H

#include <QByteArray>
#include <QString>

namespace Cv {

class XmlReader;
class XmlWriter;

// Audio attached to a score: the file it came from and its encoded bytes,
// stored in the score's container.
class Audio
{
public:
    const QString& path() const { return _path; }
    void setPath(const QString& s) { _path = s; }
    const QByteArray& data() const { return _data; }
    void setData(const QByteArray& d) { _data = d; }

    void read(XmlReader& e);
    void write(XmlWriter& xml) const;

private:
    QString _path;
    QByteArray _data;
};

}  // namespace Cv

#endif
