#ifndef CV_AUDIO_H
#define CV_AUDIO_H

#include <QByteArray>

namespace Cv {

// Audio attached to a score: the file's bytes.
class Audio
{
public:
    const QByteArray& data() const { return _data; }
    void setData(const QByteArray& d) { _data = d; }

private:
    QByteArray _data;
};

}  // namespace Cv

#endif
