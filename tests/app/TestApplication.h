#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace nuvolar::app::testing {

// One application object for the widget tests of this program, made before
// the first test and destroyed after the last, before static destruction
// begins (Qt must not outlive main()). An application made by another
// test file's environment is used as it is.
class TestApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            application_ = std::make_unique<QApplication>(argc_, argv_);
        }
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[sizeof("nuvolar_app_tests")] = "nuvolar_app_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

// An inline variable: registered once for the whole program, however many
// test files include this header.
inline ::testing::Environment* const kTestApplication =
    ::testing::AddGlobalTestEnvironment(new TestApplicationEnvironment);

}  // namespace nuvolar::app::testing
