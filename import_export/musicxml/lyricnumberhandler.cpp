/*
 * Turns the lyric number texts of a part into verse indexes in two passes. Texts are first
 * collected with -1 as a placeholder, then determineLyricNos numbers them from 0, so it must run
 * before getLyricNo is asked.
 */
#include "lyricnumberhandler.h"

#include <QStringList>

namespace Cv {

void LyricNumberHandler::addNumber(const QString& number)
{
    if (!_numberToNo.contains(number)) {
        _numberToNo.insert(number, -1);
    }
}

void LyricNumberHandler::determineLyricNos()
{
    // The map iterates in text order, so "1", "10", "2" become 0, 1, 2.
    int i = 0;
    for (auto it = _numberToNo.begin(); it != _numberToNo.end(); ++it) {
        it.value() = i++;
    }
}

int LyricNumberHandler::getLyricNo(const QString& number) const
{
    return _numberToNo.value(number, 0);
}

QString LyricNumberHandler::toString() const
{
    QStringList entries;
    for (auto it = _numberToNo.cbegin(); it != _numberToNo.cend(); ++it) {
        entries.append(QString("%1:%2").arg(it.key()).arg(it.value()));
    }
    return entries.join(' ');
}

}  // namespace Cv
