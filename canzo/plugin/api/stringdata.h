#ifndef CV_PLUGINAPI_STRINGDATA_H
#define CV_PLUGINAPI_STRINGDATA_H

#include <QObject>
#include <QVariantList>

#include "libcanzo/instruments/stringdata.h"

namespace Cv {
namespace PluginAPI {

// A copy of an instrument's strings and frets.
class StringData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList strings READ strings)
    Q_PROPERTY(int frets READ frets)

public:
    explicit StringData(const Cv::StringData& d) : _data(d) {}

    QVariantList strings() const;
    int frets() const { return _data.frets(); }

private:
    Cv::StringData _data;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
