#ifndef CV_SCOREINFO_H
#define CV_SCOREINFO_H

#include <QFileInfo>
#include <QPixmap>

namespace Cv {

// A score file and its picture, found when first asked for.
class ScoreInfo : public QFileInfo
{
public:
    ScoreInfo() = default;
    explicit ScoreInfo(const QFileInfo& fi) : QFileInfo(fi) {}

    void setPixmap(const QPixmap& pm) { _pixmap = pm; }
    // The file's thumbnail, else a generic document icon; kept once found.
    QPixmap pixmap();

private:
    QPixmap _pixmap;
};

}  // namespace Cv

#endif
