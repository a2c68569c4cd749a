// Icons: the type and command name in the file, the picture's box.

#include <gtest/gtest.h>

#include "marks/icon.h"
#include "marks/ossia.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_icon {

using namespace Cv;
using namespace CvTest;

class IconTest : public ElementTestBase {};

TEST_F(IconTest, typeAndActionInTheFile)
{
    Icon none(score.get());
    EXPECT_EQ(none.iconType(), Icon::NO_ICON);
    const QString bare = writeElement(none);
    // The type is written even when none was chosen, as 255, while an empty action leaves out its
    // tag.
    EXPECT_TRUE(bare.contains("<subtype>255</subtype>")) << bare.toStdString();
    EXPECT_FALSE(bare.contains("action"));

    Icon i(score.get());
    i.setIconType(22);
    EXPECT_TRUE(i.setProperty(Pid::ACTION, QString("add-brackets")));
    EXPECT_EQ(i.action(), QByteArray("add-brackets"));
    // A real picture is needed here, or the null icon after reading would prove nothing.
    i.setIcon(QIcon(QPixmap(8, 8)));
    Icon r(score.get());
    readElement(r, writeElement(i));
    EXPECT_EQ(r.iconType(), 22);
    EXPECT_EQ(r.getProperty(Pid::ACTION).toString(), "add-brackets");
    EXPECT_TRUE(r.icon().isNull()) << "the picture is not stored";

    r.layout();
    // The box has its size even though this icon has no picture.
    EXPECT_EQ(r.bbox(), QRectF(0, 0, 40, 40));
    std::unique_ptr<Icon> c(i.clone());
    EXPECT_EQ(c->action(), i.action());
    // Unlike the file, a clone takes the picture along.
    EXPECT_FALSE(c->icon().isNull());

    Ossia o(score.get());
    EXPECT_EQ(o.type(), ElementType::OSSIA);
}

}  // namespace tst_icon
