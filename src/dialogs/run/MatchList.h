#pragma once

#include <QListWidget>

namespace nuvolar::dialogs {

// The Run dialog's list of matches under its command line: a window of its
// own that never takes the focus, so the typing stays in the field. The
// field's keys move the highlight (step()); nothing is highlighted until
// the user moves there, so Enter runs the typed text by default.
class MatchList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kShownRows = 8;

    explicit MatchList(QWidget* parent);

    // Shows `rows` next to `field` (a rectangle in screen coordinates):
    // below it, or above it where the screen ends below. No rows: hidden.
    // `icons`, one per row or none, stand left of the rows at the text's
    // height; rows without one keep its room when others have one, and
    // without any the text starts where it always did.
    void showRows(const QStringList& rows, const QRect& field, const QList<QIcon>& icons = {});
    // Puts the shown list next to the field again (the dialog moved).
    void follow(const QRect& field);
    // Down (1) and Up (-1): from no highlight Down goes to the first row,
    // Up from the first row back to none. False when the list is hidden.
    bool step(int direction);
    // The highlighted row, -1 for none.
    int highlighted() const;

signals:
    // A row was clicked.
    void rowChosen(int row);

private:
    void showIcons(const QList<QIcon>& icons);
    void place(const QRect& field);
};

}  // namespace nuvolar::dialogs
