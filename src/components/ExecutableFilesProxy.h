#pragma once

#include <QSortFilterProxyModel>

namespace nuvolar::components {

// A file dialog's filter that shows folders and executable files only: on
// Linux a program is known by its execute bit, not by a name pattern, so
// no name filter can say "programs". It filters the dialog's own file
// system model (QFileDialog::setProxyModel, Qt's non-native dialog) while
// it is active, and lets every row through while it is not.
class ExecutableFilesProxy : public QSortFilterProxyModel {
public:
    explicit ExecutableFilesProxy(QObject* parent = nullptr) : QSortFilterProxyModel(parent) {}

    void setActive(bool active);
    bool isActive() const { return active_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool active_ = false;
};

}  // namespace nuvolar::components
