#pragma once

#include "platform/files/FileTable.h"
#include "shell/DataContext.h"
#include "support/TestFolder.h"

#include <memory>

namespace orvane::test {

// The data modules' running program: a fresh DataContext on a fresh program folder, with
// no window and no widget library.
class DataFixture : public TestFolder {
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        data = std::make_unique<DataContext>(dir.path());
    }
    void TearDown() override { data.reset(); }

    std::unique_ptr<DataContext> data;
};

} // namespace orvane::test
