/*
 * Runs a fresh modal form for each execute(), passing the stored folder, caption and help topic in
 * and taking the folder back out.
 */
#include "components/controls/DirectoryChooser.h"

#include "components/controls/DirectoryChooserForm.h"
#include "components/help/HelpContext.h"

#include <QDir>

namespace nuvolar::components {

namespace {

QString currentDirectoryCutAfterLastSlash()
{
    const QString current = QDir::currentPath();
    return current.left(current.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

DirectoryChooser::DirectoryChooser(QWidget* parent) : parent_(parent), directory_(currentDirectoryCutAfterLastSlash())
{}

bool DirectoryChooser::execute()
{
    DirectoryChooserForm form(parent_);
    form.setDirectory(directory_);
    form.setWindowTitle(caption_);
    components::setHelpContext(&form, helpContext_);
    const bool chosen = form.exec() == QDialog::Accepted;
    // Copied on Cancel too, so the next execute() starts where this one closed unless
    // setDirectory() is called.
    directory_ = form.directory();
    return chosen;
}

}  // namespace nuvolar::components
