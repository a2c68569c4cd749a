/*
 * Puts the formatter's markup ahead of each piece of text, so that the text lands inside spans
 * matching the options of that moment.
 */
#include "html_text.h"

namespace Cv::Rtf {

void html_text::write(const std::string& s)
{
    _text += _formatter.format(_options);
    _text += s;
}

void html_text::write(char c)
{
    _text += _formatter.format(_options);
    _text += c;
}

void html_text::clear()
{
    _text.clear();
    _formatter.clear();
}

}  // namespace Cv::Rtf
