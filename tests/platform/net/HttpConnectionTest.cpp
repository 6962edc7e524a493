#include "platform/net/HttpConnection.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The module is loaded from beside the executable or from where the build put it.
TEST(HttpConnection, TheModuleOpensServiceAddressesAndRefusesOthers) {
    std::string error;
    EXPECT_NE(OpenHttpConnection("http://127.0.0.1:1", error), nullptr) << error;
    error.clear();
    EXPECT_EQ(OpenHttpConnection("ftp://127.0.0.1", error), nullptr);
    EXPECT_EQ(error, "the service address cannot be used");
}

}  // namespace
