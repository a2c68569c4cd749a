#ifndef CV_TEST_CHOOSEENTRY_H
#define CV_TEST_CHOOSEENTRY_H

// Chooses an entry of a combo box in its popup, as a user does.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace CvTest {

inline void chooseEntry(QComboBox* box, int i)
{
    ASSERT_GE(i, 0);
    ASSERT_LT(i, box->count());
    box->showPopup();
    QAbstractItemView* v = box->view();
    const QModelIndex mi = v->model()->index(i, 0);
    v->scrollTo(mi);
    QApplication::processEvents();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(mi).center());
    QApplication::processEvents();
    ASSERT_EQ(box->currentIndex(), i);
}

}  // namespace CvTest

#endif
