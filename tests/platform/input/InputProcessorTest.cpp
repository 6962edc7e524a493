/*
 * Runs textual processor lists through the parser and checks either the value that comes out or
 * the reason for a refusal. The first table goes through RunList, which parses a list and applies
 * it to one input; the second calls ParseList directly, since it expects failure. Both tables
 * carry a flag that tells the parser whether the list is meant for a 2D value or a single one.
 * Rows don't affect each other, because each parses into its own fresh vector and error string.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/input/InputProcessor.h"


namespace engine {
// Readable vectors in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;

namespace {

// EXPECT_TRUE reports a refused list with the parser's text but doesn't stop, so ProcessAll still
// runs on whatever was parsed.
Vector2 RunList(const std::string& list, bool vector, Vector2 in) {
    std::vector<InputProcessor> processors;
    std::string error;
    EXPECT_TRUE(InputProcessor::ParseList(list, vector, processors, error)) << error;
    return InputProcessor::ProcessAll(processors, in);
}

TEST(InputProcessorTest, ProcessorsTable) {
    const struct {
        const char* list;
        bool vector;
        Vector2 in;
        Vector2 out;
    } cases[] = {
        {"", true, {3, 4}, {3, 4}},
        {"InvertVector2", true, {1, 2}, {-1, -2}},
        {"InvertVector2(invertX=false)", true, {1, 2}, {1, -2}},
        {"InvertVector2(invertY=false)", true, {1, 2}, {-1, 2}},
        {"ScaleVector2(x=0.05,y=0.05)", true, {10, 4}, {0.5f, 0.2f}},
        {"ScaleVector2(x=2)", true, {1, 1}, {2, 1}},
        {"NormalizeVector2", true, {3, 4}, {0.6f, 0.8f}},
        {"NormalizeVector2", true, {0, 0}, {0, 0}},
        // Default stick dead zone: 0.125 .. 0.925, direction kept.
        {"StickDeadzone", true, {0.1f, 0}, {0, 0}},
        {"StickDeadzone", true, {0, 0.125f}, {0, 0}},
        {"StickDeadzone", true, {0.525f, 0}, {0.5f, 0}},
        {"StickDeadzone", true, {0, -0.95f}, {0, -1}},
        {"StickDeadzone", true, {0.6f, 0.8f}, {0.6f, 0.8f}},
        {"StickDeadzone(min=0.2,max=0.6)", true, {0.4f, 0}, {0.5f, 0}},
        {"InvertVector2(invertX=false),StickDeadzone,ScaleVector2(x=300,y=300)", true, {0, 1}, {0, -300}},
        {"Invert", false, {0.5f, 0}, {-0.5f, 0}},
        {"Scale(factor=3)", false, {0.5f, 0}, {1.5f, 0}},
        {"Clamp(min=-0.5,max=0.5)", false, {0.9f, 0}, {0.5f, 0}},
        {"AxisDeadzone", false, {-0.525f, 0}, {-0.5f, 0}},
        {"AxisDeadzone", false, {0.05f, 0}, {0, 0}},
        {"Scale(factor=2),Invert", false, {0.25f, 0}, {-0.5f, 0}},
    };
    // Single values travel in x with y at 0. The default dead zone stretches what lies between its
    // limits: (0.525 - 0.125) / (0.925 - 0.125) = 0.5. Order counts: (0, 1) is inverted to (0,
    // -1), passes the dead zone at full length and is then scaled to (0, -300); scaling first
    // would let the dead zone cut it back to length 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(RunList(c.list, c.vector, c.in), c.out);
    }
}

TEST(InputProcessorTest, BadListsAreRefusedWithAReason) {
    const struct {
        const char* list;
        bool vector;
        const char* reason;
    } cases[] = {
        {"Nope", true, "unknown processor \"Nope\""},
        {"ScaleVector2", false, "works on 2D values"},
        {"Scale", true, "works on single values"},
        {"Scale(factor=)", false, "malformed parameter"},
        {"Scale(factor=x)", false, "not a number"},
        {"InvertVector2(invertX=maybe)", true, "not true or false"},
        {"Scale,", false, "malformed item"},
        {"Scale(factor=1))", false, "unbalanced"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<InputProcessor> processors;
        std::string error;
        EXPECT_FALSE(InputProcessor::ParseList(c.list, c.vector, processors, error));
        // Matching a fragment ties the test to the reason, while the wording around it stays free
        // to change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
