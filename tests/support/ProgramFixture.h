#pragma once

#include "shell/Program.h"
#include "support/TestFolder.h"
#include "support/TestHost.h"

#include <memory>

namespace orvane::test {

// A fresh Program on a fresh, empty program folder for every test.
class ProgramFixture : public TestFolder {
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        prog = std::make_unique<Program>(options);
    }
    void TearDown() override { prog.reset(); }

    TestHost host;
    std::unique_ptr<Program> prog;
};

} // namespace orvane::test
