/*
 * Decides row by row what a file dialog lists, asking its file system model about each entry and
 * refiltering when switched on or off.
 */
#include "components/ExecutableFilesProxy.h"

#include <QFileSystemModel>

namespace nuvolar::components {

void ExecutableFilesProxy::setActive(bool active)
{
    if (active_ == active) return;
    active_ = active;
    invalidateFilter();
}

bool ExecutableFilesProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!active_ || files == nullptr) return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    // Folders pass before the execute test, so programs inside them stay reachable.
    if (files->isDir(index)) return true;
    const QFileInfo info = files->fileInfo(index);
    return info.isFile() && info.isExecutable();
}

}  // namespace nuvolar::components
