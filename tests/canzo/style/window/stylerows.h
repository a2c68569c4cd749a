#ifndef CV_TEST_STYLEROWS_H
#define CV_TEST_STYLEROWS_H

// Rows of the style dialog driven as a user drives them: a value typed,
// picked or clicked on its page, the value the style then holds, and the
// row's reset button following the default.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/align.h"
#include "core/canzo.h"
#include "controls/alignselect.h"
#include "inspector/offsetselect.h"
#include "styleroad.h"

namespace CvTest {

struct StyleRowCase {
    std::string what;
    int page;
    Cv::Sid idx;
    std::function<void(Cv::EditStyle*)> edit;
    QVariant stored;
    QToolButton* Cv::EditStyle::*reset = nullptr;
};

// Whether two values of a style id are the same, by the id's type.
inline bool sameStyleValue(Cv::Sid idx, const QVariant& a, const QVariant& b)
{
    const std::string type = Cv::CvStyle::valueType(idx);
    if (type == "Cv::Spatium" || type == "double") {
        return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
    }
    if (type == "QPointF") {
        const QPointF d = a.toPointF() - b.toPointF();
        return std::abs(d.x()) < 1e-9 && std::abs(d.y()) < 1e-9;
    }
    if (type == "Cv::Align") {
        return a.value<Cv::Align>() == b.value<Cv::Align>();
    }
    if (type == "bool") {
        return a.toBool() == b.toBool();
    }
    return a.toInt() == b.toInt();
}

inline QVariant defaultStyleValue(Cv::Sid idx)
{
    return Cv::Canzo::_defaultStyle.value(idx);
}

inline StyleRowCase lengthCase(int page, QDoubleSpinBox* Cv::EditStyle::*box, QToolButton* Cv::EditStyle::*reset,
                               Cv::Sid idx, const char* text, double stored)
{
    return { Cv::CvStyle::valueName(idx), page, idx, [box, text](Cv::EditStyle* d) { type(d->*box, text); },
             QVariant(stored), reset };
}

inline StyleRowCase percentCase(int page, QSpinBox* Cv::EditStyle::*box, QToolButton* Cv::EditStyle::*reset,
                                Cv::Sid idx, const char* text, double stored)
{
    return { Cv::CvStyle::valueName(idx), page, idx, [box, text](Cv::EditStyle* d) { type(d->*box, text); },
             QVariant(stored), reset };
}

// The y of a position typed; x stays at the default.
inline StyleRowCase positionCase(int page, Cv::OffsetSelect* Cv::EditStyle::*box,
                                 QToolButton* Cv::EditStyle::*reset, Cv::Sid idx, double y)
{
    const QPointF stored(defaultStyleValue(idx).toPointF().x(), y);
    return { Cv::CvStyle::valueName(idx), page, idx,
             [box, y](Cv::EditStyle* d) { type((d->*box)->yVal, QString::number(y)); }, QVariant(stored), reset };
}

// An item picked from the list by its text.
inline StyleRowCase listCase(int page, QComboBox* Cv::EditStyle::*box, QToolButton* Cv::EditStyle::*reset,
                             Cv::Sid idx, const char* item, int stored)
{
    return { Cv::CvStyle::valueName(idx), page, idx,
             [box, item](Cv::EditStyle* d) {
                 QComboBox* cb = d->*box;
                 const int i = cb->findText(item);
                 ASSERT_GE(i, 0) << item;
                 cb->setFocus();
                 cb->setCurrentIndex(i);
             },
             QVariant(stored), reset };
}

inline void clickCheck(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A check box clicked away from its default.
inline StyleRowCase checkCase(int page, QCheckBox* Cv::EditStyle::*box, QToolButton* Cv::EditStyle::*reset,
                              Cv::Sid idx)
{
    return { Cv::CvStyle::valueName(idx), page, idx, [box](Cv::EditStyle* d) { clickCheck(d->*box); },
             QVariant(!defaultStyleValue(idx).toBool()), reset };
}

// Runs the edits of the rows in order on a score at its defaults: each
// stores its own id and turns its reset on; then each reset brings the
// default back into the style and the widget and turns itself off.
inline void checkStyleRows(Cv::EditStyle* d, Cv::Score* s, const std::vector<StyleRowCase>& rows)
{
    for (const StyleRowCase& r : rows) {
        SCOPED_TRACE(r.what);
        d->pageList->setCurrentRow(r.page);
        ASSERT_TRUE(sameStyleValue(r.idx, s->style().value(r.idx), defaultStyleValue(r.idx))) << "starts at default";
        if (r.reset) {
            EXPECT_FALSE((d->*r.reset)->isEnabled());
        }
        r.edit(d);
        EXPECT_TRUE(sameStyleValue(r.idx, s->style().value(r.idx), r.stored))
            << "stored " << s->style().value(r.idx).toString().toStdString();
        if (r.reset) {
            EXPECT_TRUE((d->*r.reset)->isEnabled());
        }
    }
    for (const StyleRowCase& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(sameStyleValue(r.idx, s->style().value(r.idx), r.stored)) << "no later row changed it";
        if (!r.reset) {
            continue;
        }
        d->pageList->setCurrentRow(r.page);
        (d->*r.reset)->click();
        EXPECT_TRUE(sameStyleValue(r.idx, s->style().value(r.idx), defaultStyleValue(r.idx)));
        EXPECT_TRUE(sameStyleValue(r.idx, d->getValue(r.idx), defaultStyleValue(r.idx))) << "the widget shows it";
        EXPECT_FALSE((d->*r.reset)->isEnabled());
    }
}

// The text of the label a user reads in front of a widget.
inline QString labelOf(QWidget* w)
{
    for (QLabel* l : w->window()->findChildren<QLabel*>()) {
        if (l->buddy() == w) {
            return l->text();
        }
    }
    return QString();
}

// Chooses a page by a click on its entry in the page list.
inline void clickPage(Cv::EditStyle* d, const QString& text)
{
    const QList<QListWidgetItem*> items = d->pageList->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    d->pageList->scrollToItem(items.front());
    QTest::mouseClick(d->pageList->viewport(), Qt::LeftButton, {},
                      d->pageList->visualItemRect(items.front()).center());
    ASSERT_EQ(d->pageList->currentItem(), items.front());
}

}  // namespace CvTest

#endif
