#ifndef CV_LANGUAGEFILESIZE_H
#define CV_LANGUAGEFILESIZE_H

#include <QTableWidgetItem>

namespace Cv {

// A package size in kilobytes that sorts as a number.
class LanguageFileSize : public QTableWidgetItem
{
public:
    explicit LanguageFileSize(double kilobytes)
        : QTableWidgetItem(QString("%1 KB").arg(kilobytes, 0, 'g', 6), UserType), _size(kilobytes)
    {
    }
    double size() const { return _size; }
    bool operator<(const QTableWidgetItem& other) const override
    {
        return other.type() == type() && _size < static_cast<const LanguageFileSize&>(other)._size;
    }

private:
    double _size = 0;
};

}  // namespace Cv

#endif
