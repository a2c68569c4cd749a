// Hairpins: type and velocity change in the file, the change method by name.

#include <gtest/gtest.h>

#include <QBuffer>

#include "hairpin.h"
#include "testelement.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace tst_hairpin {

using namespace Cv;
using namespace CvTest;

class HairpinTest : public ElementTestBase {};

TEST_F(HairpinTest, fileFormWithTheMethodByName)
{
    Hairpin h(score.get());
    EXPECT_EQ(h.hairpinType(), HairpinType::CRESC_HAIRPIN);
    // Enum values pass through the generic property interface as int. DECRESC_LINE is the 3
    // expected in the subtype tag below.
    h.setProperty(Pid::HAIRPIN_TYPE, int(HairpinType::DECRESC_LINE));
    h.setProperty(Pid::VELO_CHANGE, 20);
    h.setProperty(Pid::VELO_CHANGE_METHOD, int(ChangeMethod::EASE_IN_OUT));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the buffer is read, so nothing it might
        // hold back is missing from the text.
        XmlWriter xml(score.get(), &buffer);
        h.write(xml);
    }
    const QString out = QString::fromUtf8(buffer.data());
    for (const char* tag : { "<HairPin>", "<subtype>3</subtype>", "<veloChange>20</veloChange>",
                             "<veloChangeMethod>ease-in-out</veloChangeMethod>" }) {
        EXPECT_TRUE(out.contains(tag)) << tag << "\n" << out.toStdString();
    }

    XmlReader e(buffer.data());
    // read() expects the reader to stand on the HairPin start tag already. If there is none, the
    // test stops here.
    ASSERT_TRUE(e.readNextStartElement());
    Hairpin r(score.get());
    r.read(e);
    EXPECT_EQ(r.hairpinType(), HairpinType::DECRESC_LINE);
    EXPECT_EQ(r.veloChange(), 20);
    EXPECT_EQ(r.veloChangeMethod(), ChangeMethod::EASE_IN_OUT);

    // the type is always written, the rest only when set; unknown names are the normal curve
    Hairpin plain(score.get());
    QBuffer b2;
    b2.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score.get(), &b2);
        plain.write(xml);
    }
    const QString p = QString::fromUtf8(b2.data());
    EXPECT_TRUE(p.contains("<subtype>0</subtype>")) << p.toStdString();
    // The search text is also the beginning of veloChangeMethod, so this one check covers both
    // tags.
    EXPECT_FALSE(p.contains("veloChange"));

    XmlReader e2(QByteArray("<HairPin><veloChangeMethod>Exponential</veloChangeMethod></HairPin>"));
    ASSERT_TRUE(e2.readNextStartElement());
    Hairpin r2(score.get());
    // Starts from a curve other than the expected one, so NORMAL can only come from reading the
    // unknown name and not from the initial value.
    r2.setVeloChangeMethod(ChangeMethod::EASE_IN);
    r2.read(e2);
    EXPECT_EQ(r2.veloChangeMethod(), ChangeMethod::NORMAL);
}

}  // namespace tst_hairpin
