#ifndef CV_RTF_HTML_TEXT_H
#define CV_RTF_HTML_TEXT_H

#include <string>

#include "rtf/formatter.h"

namespace Cv::Rtf {

// The HTML of the paragraph being read, formatted by the reader's current options.
class html_text
{
public:
    explicit html_text(const formatting_options& options) : _options(options) {}

    // Formatting markup for the current options, then s.
    void write(const std::string& s);
    void write(char c);

    const std::string& text() const { return _text; }
    std::string close() const { return _formatter.close(); }
    // Empties the text and closes the formatter's spans without markup.
    void clear();

private:
    const formatting_options& _options;
    formatter _formatter;
    std::string _text;
};

}  // namespace Cv::Rtf

#endif
