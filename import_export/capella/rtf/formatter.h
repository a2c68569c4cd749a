#ifndef CV_RTF_FORMATTER_H
#define CV_RTF_FORMATTER_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtf/formatting_options.h"

namespace Cv::Rtf {

// Turns changes of character formatting into nested span elements: one stack
// entry per open span, the innermost on top.
class formatter
{
public:
    // Markup that makes opt the formatting of the text that follows.
    std::string format(const formatting_options& opt);
    // One "</span>" per open span; the stack is kept.
    std::string close() const;
    void clear();
    std::size_t depth() const { return _stack.size(); }

private:
    struct char_hash {
        std::size_t operator()(const formatting_options& o) const;
    };
    struct char_equal {
        bool operator()(const formatting_options& a, const formatting_options& b) const
        {
            return a.same_characters(b);
        }
    };

    void push(const formatting_options& opt);
    void pop();

    std::vector<formatting_options> _stack;
    // stack positions by character properties, ascending, so that the topmost
    // match is found without walking the stack
    std::unordered_map<formatting_options, std::vector<std::size_t>, char_hash, char_equal> _index;
};

}  // namespace Cv::Rtf

#endif
