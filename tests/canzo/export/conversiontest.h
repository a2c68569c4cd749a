#ifndef CV_TEST_CONVERSIONTEST_H
#define CV_TEST_CONVERSIONTEST_H

// The real main window, opening files as a conversion does: asking nothing.

#include "core/canzo.h"
#include "canzo/windowtest.h"

namespace CvTest {

class ConversionTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Cv::Canzo::noGui = true;
    }
    void TearDown() override
    {
        Cv::Canzo::noGui = false;
        WindowTest::TearDown();
    }
};

}  // namespace CvTest

#endif
