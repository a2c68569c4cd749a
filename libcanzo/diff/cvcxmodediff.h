#ifndef CV_DIFF_CVCXMODEDIFF_H
#define CV_DIFF_CVCXMODEDIFF_H

#include <QList>
#include <QRegularExpression>
#include <QString>

#include "diff/textdiff.h"

namespace Cv {

// Line comparison of two score texts. The plain line diff can place an
// inserted or deleted block across an element boundary (starting with one
// element's closing line and ending with the next one's opening line) when
// the same lines stand on both sides of it; the adjustment then moves the
// block past identical equal lines until its tags balance.
class CvcxModeDiff {
public:
    enum TagType { Start = 0, End = 1 };
    struct Tag {
        int line = 0;  // index of the line of the read text, from 0
        TagType type = Start;
        QString name;
    };

    CvcxModeDiff();

    QList<TextDiff> cvcxModeDiff(const QString& s1, const QString& s2) const;
    static QList<TextDiff> lineModeDiff(const QString& s1, const QString& s2);
    static DiffType fromDtlDiffType(int dtlType);

    void readCvcx(const QString& text, QList<Tag>& tags) const;
    static void handleTag(int line, TagType type, const QString& name, QList<Tag>& tags);
    static QString getOuterLines(const QString& text, int lines, bool fromStart);
    static int nextDiffOnShiftIndex(const QList<TextDiff>& diffs, int index, bool down);
    bool assessShiftDiff(const QList<TextDiff>& diffs, const QList<Tag>& tags, int index, int shift) const;
    static int performShiftDiff(QList<TextDiff>& diffs, int index, int shift);
    int adjustSemanticsCvcxOneDiff(QList<TextDiff>& diffs, int index) const;
    void adjustSemanticsCvcx(QList<TextDiff>& diffs) const;

    const QRegularExpression& tagRegExp() const { return m_tagRegExp; }

private:
    QRegularExpression m_tagRegExp;
};

} // namespace Cv

#endif
