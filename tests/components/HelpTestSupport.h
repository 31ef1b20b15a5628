#pragma once

#include "support/QtTestApplication.h"
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unistd.h>

// Helpers of the help tests: the application object, help files written
// for a test, and code that runs while a modal dialog is open.
namespace nuvolar::components::help_testing {

// A directory of the test's own, removed with everything in it.
class ScratchDirectory {
public:
    ScratchDirectory()
        : path_(std::filesystem::temp_directory_path() /
                ("nuvolar_help_" + std::to_string(::getpid()) + "_" + std::to_string(++counter())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string write(const std::string& name, const std::string& content) const
    {
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        return file.string();
    }
    std::filesystem::path path() const { return path_; }

private:
    static int& counter()
    {
        static int count = 0;
        return count;
    }
    std::filesystem::path path_;
};

// Runs `step` once a modal dialog of class T is open and on show (inside
// its exec()), as a user would act on it; `step` must end the dialog.
template <typename T = QWidget>
void whenModalOpens(std::type_identity_t<std::function<void(T& modal)>> step)
{
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step = std::move(step)] {
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            step(*modal);
        }
    });
    poll->start();
}

// The help file as it ships beside the program: the build copies it to
// <build>/src/app, two levels above a test program in <build>/tests/<folder>.
inline std::string shippedHelpFile()
{
    return (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / ".." / "src" / "app" /
            "nuvolar.hlp")
        .lexically_normal()
        .string();
}

}  // namespace nuvolar::components::help_testing
