// "Import Apps..." over the real program-groups service with 20,000
// installed applications: a generated set of desktop entries in a private
// data directory, read by the index on its own thread, listed by the
// import dialog and imported into a menu model.
#include "config/MenuModel.h"
#include "dialogs/import/GroupImport.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/DesktopProgramGroups.h"
#include "platform/linux/applications/ApplicationIndex.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace nuvolar::dialogs {
namespace {

namespace fs = std::filesystem;

constexpr int kApplications = 20000;

// Main categories of the freedesktop menu specification, and one that is
// not ("Science": the Other group).
constexpr std::array<const char*, 13> kCategories{"Utility", "Development", "Education",  "Game",  "Graphics",
                                                  "Network", "Office",      "AudioVideo", "Audio", "Video",
                                                  "System",  "Settings",    "Science"};

// Application i. The first one of Office has a title with quotes, which
// sorts it first, and a working directory with a comma.
std::string desktopEntry(int i)
{
    const std::string category = kCategories[static_cast<std::size_t>(i) % kCategories.size()];
    const bool special = i == 6;  // the first Office one
    std::string entry = "[Desktop Entry]\nType=Application\n";
    entry +=
        special ? "Name=\"Best\" Editor\nPath=/srv/notes,drafts\n" : "Name=Application " + std::to_string(i) + "\n";
    entry += "Exec=true --app " + std::to_string(i) + " %U\nCategories=" + category + ";\n";
    return entry;
}

// The entries are made once for the suite; the index of each test reads
// them.
class InstalledImport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data_ = std::make_unique<nuvolar::testing::TempDir>();
        const fs::path applications = data_->path() / "applications";
        fs::create_directories(applications);
        for (int i = 0; i < kApplications; ++i) {
            std::ofstream(applications / ("nuvolar-many-" + std::to_string(i) + ".desktop")) << desktopEntry(i);
        }
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    static void TearDownTestSuite()
    {
        application_.reset();
        data_.reset();
    }

    static QListWidget* list(const QDialog& dialog, const char* name) { return dialog.findChild<QListWidget*>(name); }
    static QStringList lines(const QListWidget* box)
    {
        QStringList texts;
        for (int row = 0; row < box->count(); ++row) texts << box->item(row)->text();
        return texts;
    }
    // The reading of 20,000 entries takes seconds; it is given two minutes.
    static bool waitForReading(ImportDialog& dialog)
    {
        QEventLoop loop;
        QObject::connect(&dialog, &ImportDialog::readingFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::chrono::minutes(2), &loop, &QEventLoop::quit);
        if (dialog.isReading()) loop.exec();
        return !dialog.isReading();
    }

    static platform::ApplicationIndex::Settings generatedDesktop()
    {
        platform::ApplicationIndex::Settings settings;
        settings.folders = {(data_->path() / "no-data-home" / "applications").string(),
                            (data_->path() / "applications").string()};
        settings.desktops = {"NuvolarTest"};
        if (const char* path = std::getenv("PATH")) settings.searchPath = path;
        return settings;
    }

    platform::ApplicationIndex index{generatedDesktop()};
    platform::DesktopProgramGroups programGroups{index};
    fakes::FakePlatform fake;
    fakes::ScriptedPrompts prompts;
    config::MenuModel menu;
    QWidget setupWindow;

private:
    static inline std::unique_ptr<nuvolar::testing::TempDir> data_;
    static inline std::unique_ptr<QApplication> application_;
    static inline int argc_ = 1;
    static inline char name_[] = "nuvolar-installed-import-test";
    static inline char* argv_[] = {name_, nullptr};
};

TEST_F(InstalledImport, TwentyThousandApplicationsAreListedByCategoryAndOneGroupIsImported)
{
    menu.resetToNewBar("nuvolar.hlp");
    int listed = 0;
    prompts.formScripts.push_back([&listed](QDialog& form) {
        auto& dialog = dynamic_cast<ImportDialog&>(form);
        EXPECT_TRUE(waitForReading(dialog)) << "the reading did not end";
        EXPECT_EQ(lines(list(dialog, "groupList")),
                  (QStringList{"Accessories", "Development", "Education", "Games", "Graphics", "Internet", "Office",
                               "Sound & Video", "System Tools", "Settings", "Other"}));
        for (int row = 0; row < list(dialog, "groupList")->count(); ++row) {
            list(dialog, "groupList")->setCurrentRow(row);
            listed += list(dialog, "itemList")->count();
        }
        list(dialog, "groupList")->setCurrentRow(6);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("titleField")->text(), "\"Best\" Editor");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("directoryField")->text(), "/srv/notes,drafts");
        dialog.findChild<QPushButton*>("addButton")->click();
        dialog.findChild<QPushButton*>("okButton")->click();
        return dialog.result();
    });
    GroupImport import(menu, setupWindow, {programGroups, prompts, fake.desktop, fake.help, "nuvolar.hlp"},
                       "Nuvolar 1.10");
    const int office = import.run();

    EXPECT_EQ(listed, kApplications) << "every application is listed once";
    ASSERT_GE(office, 0);
    EXPECT_EQ(menu.groupCaption(office), "Office");
    EXPECT_EQ(menu.entryCount(office), GroupImport::kMaxItems);
    EXPECT_EQ(menu.entry(office, 0).description, "\"Best\" Editor");
    EXPECT_EQ(menu.entry(office, 0).commandLine, "true --app 6");
    EXPECT_EQ(menu.entry(office, 0).workingDirectory, "/srv/notes,drafts");
    EXPECT_EQ(menu.entry(office, 1).description, "Application 10003");  // by title, ignoring case
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace nuvolar::dialogs
