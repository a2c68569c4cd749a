/*
 * Fills a combo box that already holds two items and checks that the three directions, with their
 * texts and typed data, take their place.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "comboboxdirection.h"
#include "core/direction.h"

namespace tst_comboboxdirection {

using namespace Cv;

TEST(ComboBoxDirection, ReplacesItemsWithAutoUpDown)
{
    QComboBox cb;
    cb.addItem("stale", 42);
    cb.addItem("other");

    fillComboBoxDirection(&cb);

    ASSERT_EQ(cb.count(), 3);
    const struct { const char* text; Direction dir; } expected[] = {
        { "Auto", Direction::AUTO },
        { "Up",   Direction::UP },
        { "Down", Direction::DOWN },
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cb.itemText(i), QString(expected[i].text));
        const QVariant data = cb.itemData(i);
        // A failed value<Direction>() returns a default value, which could pass for an enumerator
        // equal to 0, so the type is checked first.
        EXPECT_EQ(data.userType(), qMetaTypeId<Direction>());
        EXPECT_STREQ(data.typeName(), "Cv::Direction");
        EXPECT_EQ(data.value<Direction>(), expected[i].dir);
    }
}

}  // namespace tst_comboboxdirection
