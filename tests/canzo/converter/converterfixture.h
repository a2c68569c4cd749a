#ifndef CV_TEST_CONVERTERFIXTURE_H
#define CV_TEST_CONVERTERFIXTURE_H

// The converter of the real program in a home of its own, with a score file
// of one flute part to convert; out() names a file in the home. The suite's
// files share the namespace tst_converter.

#include <gtest/gtest.h>

#include <QString>

#include "canzo/apprun.h"
#include "canzo/scorefiles.h"

namespace tst_converter {

using CvTest::AppHome;
using CvTest::AppResult;

class Converter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input = home.path("in.cvcx");
        ASSERT_TRUE(CvTest::writeText(input, CvTest::scoreXml({ "Flute" }, false)));
    }
    QString out(const QString& name) const { return home.path(name); }

    AppHome home;
    QString input;
};

}  // namespace tst_converter

#endif
