#ifndef CV_TESTS_RTFHTML_H
#define CV_TESTS_RTFHTML_H

#include <string>

#include <QString>

#include "rtf/formatting_options.h"
#include "rtf2html.h"

namespace rtfhtml {

// The class name the process's registry gives a style text.
inline std::string cls(const std::string& style)
{
    return Cv::Rtf::formatting_options::get_style_id(style);
}

inline std::string span(const std::string& style)
{
    return "<span class=\"" + cls(style) + "\">";
}

// What lies between <body> and </body> of a converted document; the whole
// result when it is not a document.
inline std::string body(const QString& html)
{
    const std::string s = html.toStdString();
    const auto b = s.find("<body>");
    const auto e = s.rfind("</body></html>");
    if (b == std::string::npos || e == std::string::npos || e < b) {
        return "NOT A DOCUMENT: " + s;
    }
    return s.substr(b + 6, e - b - 6);
}

inline std::string convertBody(const std::string& rtf)
{
    return body(Cv::rtf2html(QString::fromStdString(rtf)));
}

// One plain paragraph of text, as an unformatted paragraph mark writes it.
inline std::string plainPar(const std::string& text)
{
    return "<p>" + span("") + text + "&nbsp;</span></p>\n";
}

}  // namespace rtfhtml

#endif
