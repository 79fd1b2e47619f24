#include "appframework/appbase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Records the switches the command line hands over.
class SwitchRecorder : public AppLib::AppBase {
public:
    void HandleCmdLineParam(const std::string& name, const std::string& value) override
    {
        calls.emplace_back(name, value);
    }
    using Calls = std::vector<std::pair<std::string, std::string>>;
    Calls calls;
};

TEST(AppBaseCommandLine, WordsBecomeNamedSwitches)
{
    const struct {
        const char* text;
        SwitchRecorder::Calls expected;
    } cases[] = {
        { "-changedir=\"/home/me/My Games\" -x", { { "-changedir", "/home/me/My Games" }, { "-x", "" } } },
        { "level=3 b", { { "level", "3" }, { "b", "" } } },
        { "-a=\"b c", { { "-a", "b c" } } },   // a missing closing quote runs to the end
        { "a==b", { { "a", "b" } } },          // "=" is never kept
        { "  ", {} },
        { "\"quoted word\"", { { "quoted word", "" } } },
    };
    for (const auto& c : cases) {
        SwitchRecorder app;
        app.ParseCmdLineString(c.text);
        EXPECT_EQ(app.calls, c.expected) << c.text;
    }
}

} // namespace
