#pragma once

#include <QString>

class QWidget;

namespace nuvolar::components {

// Asks the user for a folder, in the manner of the common file dialogs: set
// the caption and the folder to start at, call execute(), read directory().
//
//     DirectoryChooser chooser(parent);
//     chooser.setDirectory(start);
//     if (chooser.execute()) use(chooser.directory());
//
// Each execute() shows a new DirectoryChooserForm; OK also makes the chosen
// folder the process's current directory.
class DirectoryChooser {
public:
    static constexpr const char* kDefaultCaption = "Browse Directory";

    explicit DirectoryChooser(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    // Before execute(): the folder to start at. Initially the current
    // directory cut after its last "/": the parent of a folder, with a
    // trailing "/", and "/" for the root. After execute(), OK or Cancel: the
    // folder chosen in the tree when the window closed.
    QString directory() const { return directory_; }
    void setDirectory(const QString& directory) { directory_ = directory; }

    // The help topic F1 opens while the window is up; 0: the form's own.
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    // Shows the window modally; true exactly when the user pressed OK.
    bool execute();

private:
    QWidget* parent_;
    QString caption_ = QString::fromLatin1(kDefaultCaption);
    QString directory_;
    int helpContext_ = 0;
};

}  // namespace nuvolar::components
