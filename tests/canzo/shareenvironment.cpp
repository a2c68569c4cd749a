// Every window of these tests finds the build's shared folder, where the
// workspace list starts.

#include <gtest/gtest.h>

#include "appglobals.h"
#include "prefs/preferences.h"

namespace {

class ShareEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (Cv::canzoGlobalShare.isEmpty()) {
            Cv::canzoGlobalShare = Cv::sharePath();
        }
    }
};

const ::testing::Environment* const shareEnvironment = ::testing::AddGlobalTestEnvironment(new ShareEnvironment);

}  // namespace
