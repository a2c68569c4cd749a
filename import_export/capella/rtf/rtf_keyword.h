/*
 * Holds the result of reading one token, which does not change after construction. Callers ask
 * is_symbol() first: for a symbol only symbol() carries information, and for a word name(), type()
 * and parameter() do.
 */
#ifndef CV_RTF_RTF_KEYWORD_H
#define CV_RTF_RTF_KEYWORD_H

#include <map>
#include <string>

namespace Cv::Rtf {

// One token after a backslash: a control word with its parameter, or a control symbol.
class rtf_keyword
{
public:
    // none stands for symbols as well as for words missing from keymap, so a switch over the type
    // needs a default branch.
    enum class keyword_type {
        none,
        b,
        caps,
        i,
        ul,
        ulnone,
        sub,
        super,
        dn,
        up,
        fs,
        highlight,
        cf,
        cb,
        f,
        plain,
        pard,
        li,
        ri,
        sb,
        sa,
        ql,
        qr,
        qc,
        qj,
        intbl,
        par,
        sect,
        cell,
        row,
        line,
        softline,
        tab,
        emspace,
        enspace,
        bullet,
        emdash,
        endash,
        ldblquote,
        rdblquote,
        lquote,
        rquote,
        u,
        trowd,
        trleft,
        trrh,
        cellx,
        clbrdrt,
        clbrdrb,
        clbrdrl,
        clbrdrr,
        brdrnone,
        clvertalt,
        clvertalb,
        clvertalc,
        clvmgf,
        clvmrg,
        margl,
        paperw,
        fonttbl,
        colortbl,
        info,
        filetbl,
        footer,
        footerf,
        header,
        headerf,
        object,
        pict,
        stylesheet,
        bin,
        blue,
        fbidi,
        fcharset,
        fdecor,
        field,
        fldrslt,
        fmodern,
        fnil,
        fprq,
        froman,
        fscript,
        fswiss,
        ftech,
        green,
        red,
        title
    };
    using keyword_map = std::map<std::string, keyword_type>;
    // The control words that the converter knows.
    static const keyword_map keymap;

    // pos stands just after the backslash and is moved past the token; it never passes end.
    rtf_keyword(const char*& pos, const char* end);

    const std::string& name() const { return _name; }
    keyword_type type() const { return _type; }
    int parameter() const { return _parameter; }
    char symbol() const { return _symbol; }
    bool is_symbol() const { return _is_symbol; }

private:
    // Empty for a symbol.
    std::string _name;
    keyword_type _type = keyword_type::none;
    // -1 means that no number was given, and an explicit -1 looks the same. For on/off words any
    // value but 0 is "on", so \b and \b1 switch bold on and \b0 switches it off.
    int _parameter = -1;
    // 0 for a word, and also for a symbol when the input ended right after the backslash.
    char _symbol = 0;
    // Set as well when there was nothing left to read.
    bool _is_symbol = false;
};

}  // namespace Cv::Rtf

#endif
