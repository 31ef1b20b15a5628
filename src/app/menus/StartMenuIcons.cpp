/*
 * Gives the Start menu's items their icons and works them out again when the model, the option or
 * the icon loader reports a change. These paths end in showEntry and showGroup, which read the
 * current state rather than the change itself, so it does not matter which reports first. Items
 * are looked up through StartMenu, which makes them on demand, so constructing this object also
 * makes the menu's items.
 */
#include "app/menus/StartMenuIcons.h"

#include "app/menus/StartMenu.h"
#include "components/icons/ProgramIcons.h"
#include "config/ConfigState.h"

#include <QAction>

namespace nuvolar::app {

using config::MenuModel;

namespace {

// Most of the 285 items hold no entry: they are left alone rather than
// told of a change to the icon they already have.
void setIcon(QAction& item, const QIcon& icon)
{
    // A null icon still goes to an item that has one: that is how switching the option off clears
    // the menu.
    if (icon.isNull() && item.icon().isNull()) return;
    item.setIcon(icon);
}

}  // namespace

StartMenuIcons::StartMenuIcons(StartMenu& menu, config::ConfigState& state, components::ProgramIcons& icons)
    : menu_(menu), state_(state), icons_(icons)
{
    model_ = state_.menu.subscribe([this](const config::MenuChange& change) { modelChanged(change); });
    options_ = state_.options.subscribe([this](const config::OptionChange& change) {
        if (change.option == config::Option::ShowIcons && change.kind == config::OptionChange::Kind::Checked) {
            showAll();
        }
    });
    loaded_ = QObject::connect(&icons_, &components::ProgramIcons::loaded, &icons_, [this] { showAll(); });
    showAll();
}

// The connection's context is icons_, not this object, so without this a later load would call
// showAll on a destroyed object.
StartMenuIcons::~StartMenuIcons() { QObject::disconnect(loaded_); }

bool StartMenuIcons::showsIcons() const { return state_.options[config::Option::ShowIcons] && icons_.isLoaded(); }

void StartMenuIcons::showAll()
{
    for (int group = MenuModel::kDesktop; group <= MenuModel::kLastGroup; ++group) {
        for (int slot = 0; slot < MenuModel::slotCount(group); ++slot) showEntry(group, slot);
        if (group >= MenuModel::kStartUp) showGroup(group);
    }
}

void StartMenuIcons::showEntry(int group, int slot)
{
    const config::MenuEntry& entry = state_.menu.entry(group, slot);
    QIcon icon;
    if (showsIcons() && entry.exists && entry.description != "-") icon = icons_.forCommandLine(entry.commandLine);
    setIcon(*menu_.entryItem(group, slot), icon);
}

void StartMenuIcons::showGroup(int group)
{
    // groupItem throws for StartUp, so its item is found by name.
    QAction* item = group == MenuModel::kStartUp ? menu_.item("startUp") : menu_.groupItem(group);
    setIcon(*item, showsIcons() ? icons_.folder() : QIcon());
}

void StartMenuIcons::modelChanged(const config::MenuChange& change)
{
    using Kind = config::MenuChange::Kind;
    using Field = config::MenuChange::Field;
    switch (change.kind) {
    case Kind::Entry:
        // The description counts because "-" makes the entry a separator, which gets no icon.
        if (change.field == Field::commandLine || change.field == Field::Exists || change.field == Field::Description) {
            showEntry(change.group, change.slot);
        }
        break;
    case Kind::Entries:
        for (int slot = change.slot; slot <= change.last; ++slot) showEntry(change.group, slot);
        break;
    // Folder icons do not depend on the group's contents, so only the entries are redone.
    case Kind::Groups:
        for (int group = change.group; group <= change.last; ++group) {
            for (int slot = 0; slot < MenuModel::slotCount(group); ++slot) showEntry(group, slot);
        }
        break;
    case Kind::GroupCaption:
    case Kind::GroupInUse: break;
    }
}

}  // namespace nuvolar::app
