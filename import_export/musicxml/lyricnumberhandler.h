#ifndef CV_LYRICNUMBERHANDLER_H
#define CV_LYRICNUMBERHANDLER_H

#include <QMap>
#include <QString>

namespace Cv {

// The lyric numbers of a MusicXML part and the verse each becomes, in the
// order of the number texts.
class LyricNumberHandler
{
public:
    void addNumber(const QString& number);
    void determineLyricNos();
    // The verse of a number; 0 for one never added.
    int getLyricNo(const QString& number) const;
    QString toString() const;

private:
    QMap<QString, int> _numberToNo;
};

}  // namespace Cv

#endif
