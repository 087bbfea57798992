#pragma once
// A fixture for end-to-end tests: a project P made by `tolvane new` from one small header
// in a temporary folder, with a settings folder of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace tolvane::test {

class CliProjectTest : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir.Path() + "/config"};
    std::string tlx = dir / "P/P.tlx";

    RunResult Tolvane(std::vector<std::string> args) {
        args.insert(args.begin(), TOLVANE_CLI);
        return tolvane::test::Run(args, "", env);
    }
    void SetUp() override {
        WriteFile(dir / "a.h", "class A\n{\npublic:\n int f();\n};\n");
        ASSERT_EQ(Tolvane({"new", dir.Path(), "--name", "P", dir / "a.h"}).exitCode, 0);
    }
};

} // namespace tolvane::test
