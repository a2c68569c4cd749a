#ifndef CV_EXTENSIONFILESIZE_H
#define CV_EXTENSIONFILESIZE_H

#include <QTableWidgetItem>

#include "stringutils.h"

namespace Cv {

// A package size in bytes that sorts as a number.
class ExtensionFileSize : public QTableWidgetItem
{
public:
    explicit ExtensionFileSize(int bytes)
        : QTableWidgetItem(stringutils::convertFileSizeToHumanReadable(bytes), UserType), _size(bytes)
    {
    }
    int size() const { return _size; }
    bool operator<(const QTableWidgetItem& other) const override
    {
        return other.type() == type() && _size < static_cast<const ExtensionFileSize&>(other)._size;
    }

private:
    int _size = 0;
};

}  // namespace Cv

#endif
