#pragma once

#include "config/BarOptions.h"
#include "config/Observers.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QPushButton;

namespace nuvolar::components {
class Prompts;
}

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::dialogs {

// The setup dialog's "O&ptions" page: one check box per option switch, the
// master password and the AutoLoad file. The check boxes are a view of the
// options: a click sets the switch (and marks the configuration changed),
// and whatever else sets one (a load) shows here at once. What a switch
// does is up to its listeners ("Show Time" shows the clock, ...).
class OptionsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 39;

    // `autoLoadProposal`: the AutoLoad name proposed when there is none yet
    // (the default configuration). `changePassword` runs the password dialog
    // that sets the master password.
    OptionsPage(config::ConfigState& state, components::Prompts& prompts, std::string autoLoadProposal,
                std::function<void()> changePassword, QWidget* parent);
    ~OptionsPage() override;

    QCheckBox* box(config::Option option) const;
    void changePassword();
    void browseAutoLoad();

private:
    void createControls();
    void followOption(const config::OptionChange& change);

    config::ConfigState& state_;
    components::Prompts& prompts_;
    std::string autoLoadProposal_;
    std::function<void()> changePassword_;
    std::array<QCheckBox*, config::kOptionCount> boxes_{};
    QPushButton* passwordButton_ = nullptr;
    QPushButton* autoLoadButton_ = nullptr;
    config::Subscription subscription_;
};

}  // namespace nuvolar::dialogs
