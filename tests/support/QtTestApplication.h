#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace nuvolar::widget_testing {

// The one QApplication of a widget-test program: made before the first test
// and destroyed after the last, before static destruction begins (Qt must
// not outlive main()). Every widget test includes this header; the inline
// variable registers the environment once per program.
class QtApplicationEnvironment : public ::testing::Environment {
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
    char name_[sizeof("nuvolar-widget-tests")] = "nuvolar-widget-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

inline ::testing::Environment* const kQtApplication = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// The application, for code that wants a reference to it.
inline QApplication& qtTestApplication() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

}  // namespace nuvolar::widget_testing
